#include "rx/KvRxLoadingModule.h"

#include "error/KvError.h"

KvRxModule* kvrxLoadingModule() noexcept { return nullptr; }

// Unreachable while kvrxLoadingModule gives null; refusing loudly beats miscounting silently.
void kvrxAddRefModule(KvRxModule*) { throw KvError(eNotImplemented); }

void kvrxReleaseModule(KvRxModule*) { throw KvError(eNotImplemented); }
