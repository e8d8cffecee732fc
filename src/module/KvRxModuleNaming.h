// The fixed texts of module file naming.
#pragma once

#include "QxRootVersion.h"
#include "text/KvChar.h"

// Carried by the file name of every module library and of the runtime itself.
constexpr const KvChar* kKvRxModuleVersionSuffix = u"" QXROOT_VERSION_SUFFIX;
// The extension of a module library when the name gives none.
constexpr const KvChar* kKvRxModuleExtension = u".kvm";
