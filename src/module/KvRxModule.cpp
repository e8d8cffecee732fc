#include "module/KvRxModule.h"

namespace {

// Modules are made by their libraries' entry points, never by class name.
KvRxObjectPtr noModule() { return KvRxObjectPtr(); }

}  // namespace

KV_RX_DEFINE_CUSTOM(KvRxModule, KvRxObject, "KvRxModule", noModule);
