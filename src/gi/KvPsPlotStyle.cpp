/*
 * Defines the run-time class members of KvPsPlotStyle, an abstract class.
 */
#include "gi/KvPsPlotStyle.h"

KV_RX_DEFINE_ABSTRACT(KvPsPlotStyle, KvRxObject, "KvPsPlotStyle");
