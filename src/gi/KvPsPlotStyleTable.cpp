/*
 * Defines the run-time class members of KvPsPlotStyleTable, an abstract class.
 */
#include "gi/KvPsPlotStyleTable.h"

KV_RX_DEFINE_ABSTRACT(KvPsPlotStyleTable, KvRxObject, "KvPsPlotStyleTable");
