// What the standard registrations of the runtime call for the commands and user input classes:
// the command classes and the runtime's command stack at initialisation, the Lisp classes later
// in the same group, and the reverse at the last tear-down.
//
// Until the standard registrations call them, the tests do; they are exported for that reason
// only and are not part of the public interface.
#pragma once

#include "rx/KvRootExport.h"
#include "text/KvChar.h"

// The system registry key of the runtime's command stack.
constexpr const KvChar* kKvedRegisteredCommandsKey = u"KVRX_REGISTERED_COMMANDS";

// Registers KvEdCommandContext, KvEdCommand, KvEdCommandStackReactor, GroupHolder,
// KvEdCommandStack and KvEdUserIO, in this order; unregistering goes in the same order.
KVROOT_API void kvedRegisterCommandClasses();
KVROOT_API void kvedUnregisterCommandClasses();
// Stores a new stack (KvEdCommandStack::createObject) under kKvedRegisteredCommandsKey, and
// removes it again. The command classes must be registered.
KVROOT_API void kvedStoreRegisteredCommands();
KVROOT_API void kvedRemoveRegisteredCommands();
// Registers KvEdLispEngineReactor, KvEdLispEngine and KvEdLispModule, in this order;
// unregistering goes in the same order.
KVROOT_API void kvedRegisterLispClasses();
KVROOT_API void kvedUnregisterLispClasses();
