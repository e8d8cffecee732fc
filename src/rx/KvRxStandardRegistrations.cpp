#include "rx/KvRxStandardRegistrations.h"

void kvrxStandardRegistrationsGroupI() {}
void kvrxStandardRegistrationsGroupII() {}
void kvrxStandardTearDownGroupIII() {}
void kvrxStandardTearDownGroupIV() {}
void kvrxStandardTearDownGroupV() {}
