// The static module table registered by the host (kvrxInitStaticModuleMap), for the loaders.
#pragma once

#include "module/KvRxDynamicLinker.h"

// The table, or null when none is registered.
const STATIC_MODULE_DESC* kvrxStaticModuleTable() noexcept;
