// Weak stand-ins for class registration, which lives on its own branch until it lands. Classes
// that use the per-class member macros reference these from rxInit and rxUninit, so every program
// linking the runtime needs them defined. The real definitions replace these without a link
// conflict; delete this file when they arrive.
#include "error/KvError.h"
#include "rx/KvRxClass.h"

__attribute__((weak)) KvRxClass* newKvRxClass(const KvString&, KvRxClass*, KvPseudoConstructor, std::int32_t,
                                              std::int32_t, std::int32_t, const KvString&, const KvString&)
{
  throw KvError(eNotImplemented);
}

__attribute__((weak)) void deleteKvRxClass(KvRxClass*) { throw KvError(eNotImplemented); }
