#include "ed/KvEdCommandStack.h"

#include "ed/KvEdCommandStackImpl.h"
#include "error/KvError.h"
#include "module/KvRxDynamicLinker.h"
#include "rx/KvRxInitialize.h"
#include "rx/KvRxObjectImpl.h"

namespace {

KvRxObjectPtr newCommandStack()
{
  // detach() gives up the reference and kKvRxObjAttach takes it over, so the count stays balanced.
  return KvRxObjectPtr(KvRxObjectImpl<KvEdCommandStackImpl, KvEdCommandStack>::createObject().detach(), kKvRxObjAttach);
}

}  // namespace

KV_RX_DEFINE_CUSTOM(KvEdCommandStack, KvRxObject, "KvEdCommandStack", newCommandStack);

KvEdCommand* KvEdCommandStack::addCommand(const KvString& groupName, const KvString& globalName,
                                          const KvString& localName, std::uint32_t flags, KvEdCommandFunction pFunction,
                                          const KvRxModule* pModule)
{
  if (pModule == nullptr)
    pModule = kvrxLoadingModule();
  KvSmartPtr<KvEdCommand> command =
      KvEdCommand::createObject(groupName, globalName, localName, flags, pFunction, pModule);
  addCommand(command.get());
  return command.get();
}

// Through the system registry, which throws code 254 when there is no runtime: "no runtime" and
// "no entry" are different answers.
KvSmartPtr<KvEdCommandStack> kvedRegCmds()
{
  return KvEdCommandStack::cast(kvrxSysRegistry()->getAt(KvString(kKvedRegisteredCommandsKey)).get());
}

KvSmartPtr<KvEdCommand> kvedFireUnknownCommand(KvEdCommandStack* pStack, const KvString& commandName,
                                               KvEdCommandContext* pContext)
{
  if (pStack == nullptr)
    throw KvError(eNullObjectPointer);
  // The list is read afresh at each position, so that a reactor's change to it counts at once.
  for (KvEdCommandStackReactorArray::size_type i = 0;; ++i) {
    const KvEdCommandStackReactorArray reactors = pStack->getReactors();
    // The length is tested against the fresh list: a reactor appended by the one at position 0 is
    // still asked in its turn, and an empty list yields null at once.
    if (i >= reactors.length())
      return KvSmartPtr<KvEdCommand>();
    // The counted pointer keeps the reactor alive through its call even if it takes itself off the
    // list.
    const KvSmartPtr<KvEdCommandStackReactor> reactor = reactors.getAt(i);
    KvSmartPtr<KvEdCommand> command = reactor->unknownCommand(commandName, pContext);
    if (!command.isNull())
      return command;
  }
}
