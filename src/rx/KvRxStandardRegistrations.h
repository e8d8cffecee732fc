// The standard registrations of the subsystems, at the fixed points of initialisation and
// tear-down (groups I to V). Until the subsystems' registrations are added here, each group does
// nothing.
#pragma once

void kvrxStandardRegistrationsGroupI();   // first step of initialisation
void kvrxStandardRegistrationsGroupII();  // after the registries exist
void kvrxStandardTearDownGroupIII();      // first step of the last tear-down, before modules unload
void kvrxStandardTearDownGroupIV();       // after the modules unloaded
void kvrxStandardTearDownGroupV();        // last step
