// What the standard registrations of the runtime call for the commands and user input classes:
// the command classes and the runtime's command stack at initialisation, the Lisp classes later
// in the same group, and the reverse at the last tear-down.
#pragma once

#include "text/KvChar.h"

// The system registry key of the runtime's command stack.
constexpr const KvChar* kKvedRegisteredCommandsKey = u"KVRX_REGISTERED_COMMANDS";

// Registers KvEdCommandContext, KvEdCommand, KvEdCommandStackReactor, GroupHolder,
// KvEdCommandStack and KvEdUserIO, in this order; unregistering goes in the same order.
void kvedRegisterCommandClasses();
void kvedUnregisterCommandClasses();
// Stores a new stack (KvEdCommandStack::createObject) under kKvedRegisteredCommandsKey, and
// removes it again. The command classes must be registered.
void kvedStoreRegisteredCommands();
void kvedRemoveRegisteredCommands();
// Registers KvEdLispEngineReactor, KvEdLispEngine and KvEdLispModule, in this order;
// unregistering goes in the same order.
void kvedRegisterLispClasses();
void kvedUnregisterLispClasses();
