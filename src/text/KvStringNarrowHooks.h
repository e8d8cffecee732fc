// The points where KvString meets its narrow form (the KvAnsiString cached in a header's
// ansiString slot). KvString calls only these; the narrow string implementation provides them.
#pragma once

#include "text/KvString.h"

// Fills the wide form of a narrow-only header from its narrow text. Runs inside const operations
// on shared headers: safe when several threads read copies of one header at once.
void kvSyncWideFromNarrow(KvStringData* pData);

// Drops the reference that a header's ansiString slot holds on its narrow data.
void kvReleaseNarrowCache(char* pNarrowBytes);

// The byte length of the narrow data a slot refers to.
int kvNarrowCacheLength(const char* pNarrowBytes);
