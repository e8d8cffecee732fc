// The containers in which a KvGiVariant keeps what its embedded KvVariant cannot hold: a colour
// and a table. Each belongs to the one variant that made it; copies of a variant get containers
// of their own. They carry the per-class members, but nothing registers them.
#pragma once

#include "color/KvCmEntityColor.h"
#include "gi/KvGiVariant.h"
#include "rx/KvArray.h"
#include "rx/KvRxClassMembers.h"
#include "text/KvString.h"

class KvGiVariantColorContainer : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiVariantColorContainer);

  // By colour, zero components.
  KvCmEntityColor m_color;
};

class KvGiVariantTableContainer : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiVariantTableContainer);

  struct Entry {
    KvString name;
    KvSmartPtr<KvGiVariant> element;
  };
  // In insertion order; names unique.
  KvArray<Entry> m_entries;
};
