// The built-in tables of the single-byte code pages (generated data, KvCodePageTables.cpp).
#pragma once

#include "platform/KvInternalExport.h"
#include "text/KvChar.h"

namespace kvcodepage {

// The 128 Unicode values of the bytes 0x80 to 0xFF of descriptor id's code page (0 where the
// code page assigns nothing), or null when the descriptor has no built-in table.
KV_INTERNAL_API const KvChar* builtinTable(int id);

}  // namespace kvcodepage
