// The case tables of the layer: one flat table per mapping over the whole 16-bit range (384 KiB,
// filled on first use). A flat table keeps the mapping of a code unit to one load, which is what
// every case-insensitive dictionary lookup ends up doing. Private to the layer.
#pragma once

#include "text/KvChar.h"

namespace kvplatform {

struct CaseTables {
  KvChar upper[0x10000];
  KvChar lower[0x10000];
  KvChar fold[0x10000];
};

// The tables, built on first use and kept until exit.
const CaseTables& caseTables();

// Each system's own mappings: fills upper and lower for every unit (surrogates unchanged); the
// folding is derived from them.
void fillCaseMappings(CaseTables& tables);

}  // namespace kvplatform
