#include "rx/KvRxStandardRegistrations.h"

#include "rx/KvRxOverruleInternals.h"

void kvrxStandardRegistrationsGroupI() {}
void kvrxStandardRegistrationsGroupII() {}
// Overrules go before modules unload: a module's overrule objects die with it, and no chain may
// still point at them.
void kvrxStandardTearDownGroupIII() { KvRxOverruleInternals::clear(); }
void kvrxStandardTearDownGroupIV() {}
void kvrxStandardTearDownGroupV() {}
