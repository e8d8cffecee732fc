/*
 * Defines the run-time class members of KvPsPlotStyleServices, an abstract module class.
 */
#include "gi/KvPsPlotStyleServices.h"

KV_RX_DEFINE_ABSTRACT(KvPsPlotStyleServices, KvRxModule, "KvPsPlotStyleServices");
