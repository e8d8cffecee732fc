#include "gi/KvPsPlotStyle.h"

#include "gi/KvPsPlotStyleServices.h"
#include "gi/KvPsPlotStyleTable.h"

KV_RX_DEFINE_ABSTRACT(KvPsPlotStyle, KvRxObject, "KvPsPlotStyle");
KV_RX_DEFINE_ABSTRACT(KvPsPlotStyleTable, KvRxObject, "KvPsPlotStyleTable");
KV_RX_DEFINE_ABSTRACT(KvPsPlotStyleServices, KvRxModule, "KvPsPlotStyleServices");
