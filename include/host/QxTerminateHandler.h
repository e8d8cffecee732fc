/// \file
/// qxInstallTerminateHandler: a KvError that escapes main says what it was.
///
/// Without a handler, an uncaught KvError ends the program with the name of its class and nothing
/// of its description (KvError is a plain value class, not a std::exception, so the runtime's
/// default message has no text to show). After qxInstallTerminateHandler(), std::terminate first
/// writes to standard error
/// \verbatim
///   terminate: uncaught KvError <code>: <description, UTF-8>
/// \endverbatim
/// then calls the handler that was installed before (by default the one that names the exception,
/// tells a std::exception's what(), and aborts). Opt-in, because the terminate handler is
/// the process's: call it once, early in main. Installing it again changes nothing.
#pragma once

#include "rx/KvRootExport.h"

/// Makes std::terminate describe an uncaught KvError on standard error before the handler installed
/// before runs.
KVHOST_API void qxInstallTerminateHandler();
