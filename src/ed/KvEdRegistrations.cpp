/*
 * Registers and unregisters the command and Lisp runtime classes, and keeps a command stack in the
 * system registry. The stack needs its classes, so it is stored after they are registered and
 * removed before they are unregistered.
 */
#include "ed/KvEdRegistrations.h"

#include "ed/GroupHolder.h"
#include "ed/KvEdCommandContext.h"
#include "ed/KvEdCommandStack.h"
#include "ed/KvEdLispEngine.h"
#include "ed/KvEdUserIO.h"
#include "rx/KvRxInitialize.h"

void kvedRegisterCommandClasses()
{
  KvEdCommandContext::rxInit();
  KvEdCommand::rxInit();
  KvEdCommandStackReactor::rxInit();
  GroupHolder::rxInit();
  KvEdCommandStack::rxInit();
  KvEdUserIO::rxInit();
}

void kvedUnregisterCommandClasses()
{
  KvEdCommandContext::rxUninit();
  KvEdCommand::rxUninit();
  KvEdCommandStackReactor::rxUninit();
  GroupHolder::rxUninit();
  KvEdCommandStack::rxUninit();
  KvEdUserIO::rxUninit();
}

void kvedStoreRegisteredCommands()
{
  // The temporary smart pointer drops its reference when the statement ends; from then on the
  // registry entry keeps the stack alive.
  kvrxSysRegistry()->setAt(KvString(kKvedRegisteredCommandsKey), KvEdCommandStack::createObject().get());
}

void kvedRemoveRegisteredCommands() { kvrxSysRegistry()->remove(KvString(kKvedRegisteredCommandsKey)); }

void kvedRegisterLispClasses()
{
  KvEdLispEngineReactor::rxInit();
  KvEdLispEngine::rxInit();
  KvEdLispModule::rxInit();
}

void kvedUnregisterLispClasses()
{
  KvEdLispEngineReactor::rxUninit();
  KvEdLispEngine::rxUninit();
  KvEdLispModule::rxUninit();
}
