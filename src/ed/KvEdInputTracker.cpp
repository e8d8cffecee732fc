/*
 * Defines the abstract runtime classes of the input trackers. The integer, real, string, point and
 * color trackers derive from KvEdInputTracker, while KvEdPointDefTracker derives from
 * KvEdPointTracker.
 */
#include "ed/KvEdInputTracker.h"

KV_RX_DEFINE_ABSTRACT(KvEdInputTracker, KvRxObject, "KvEdInputTracker");
KV_RX_DEFINE_ABSTRACT(KvEdIntegerTracker, KvEdInputTracker, "KvEdIntegerTracker");
KV_RX_DEFINE_ABSTRACT(KvEdRealTracker, KvEdInputTracker, "KvEdRealTracker");
KV_RX_DEFINE_ABSTRACT(KvEdStringTracker, KvEdInputTracker, "KvEdStringTracker");
KV_RX_DEFINE_ABSTRACT(KvEdPointTracker, KvEdInputTracker, "KvEdPointTracker");
KV_RX_DEFINE_ABSTRACT(KvEdPointDefTracker, KvEdPointTracker, "KvEdPointDefTracker");
KV_RX_DEFINE_ABSTRACT(KvEdColorTracker, KvEdInputTracker, "KvEdColorTracker");
