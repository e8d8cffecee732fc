#include "text/KvStringNarrowHooks.h"

// No header holds a narrow form until the narrow constructors of KvString exist, so there is
// nothing to convert or release yet.

void kvSyncWideFromNarrow(KvStringData*) {}

void kvReleaseNarrowCache(char*) {}

int kvNarrowCacheLength(const char*) { return 0; }
