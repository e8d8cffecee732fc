// The module whose initialisation is running at this moment, as class registration sees it.
//
// newKvRxClass records this module in every descriptor it makes, and kvrxLockParent counts
// references to modules through the two functions below. All three live here, and only here, so
// that the class code does not depend on the module class.
//
// For now no module can be loading: the dynamic linker, which runs module initialisation, does not
// exist yet. kvrxLoadingModule returns null, every descriptor's module() is null, and the two
// counting functions are never reached. The dynamic linker replaces these definitions.
#pragma once

class KvRxModule;

KvRxModule* kvrxLoadingModule() noexcept;
void kvrxAddRefModule(KvRxModule* pModule);
void kvrxReleaseModule(KvRxModule* pModule);
