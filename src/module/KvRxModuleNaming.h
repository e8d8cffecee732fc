// The fixed texts of module file naming.
#pragma once

#include "text/KvChar.h"

// Carried by the file name of every module library and of the runtime itself.
constexpr const KvChar* kKvRxModuleVersionSuffix = u"_3.05_9";
// The extension of a module library when the name gives none.
constexpr const KvChar* kKvRxModuleExtension = u".kvm";
