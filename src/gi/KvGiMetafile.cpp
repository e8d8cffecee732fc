/*
 * Registers the metafile base, which by default offers no bits.
 */
#include "gi/KvGiMetafile.h"

KV_RX_DEFINE_ABSTRACT(KvGiMetafile, KvRxObject, "KvGiMetafile");

const unsigned char* KvGiMetafile::bitsData() const { return nullptr; }
