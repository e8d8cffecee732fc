// The module whose initialisation is running at this moment, as class registration sees it.
//
// newKvRxClass records this module in every descriptor it makes, and kvrxLockParent counts
// references to modules through the two functions below. All three live here, and only here, so
// that the class code does not depend on the module class.
//
// The dynamic linker defines them: kvrxLoadingModule is the module whose initApp it is running
// (null outside a module's initialisation, so classes the host registers have no module), and
// the two counting functions take and drop references to a module object.
#pragma once

class KvRxModule;

KvRxModule* kvrxLoadingModule() noexcept;
void kvrxAddRefModule(KvRxModule* pModule);
void kvrxReleaseModule(KvRxModule* pModule);
