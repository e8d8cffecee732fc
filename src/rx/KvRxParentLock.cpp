// kvrxLockParent and kvrxUnlockParent: a class registered by a module keeps its parent class, and
// the module that registered the parent, alive. A module object with references cannot be
// unloaded, so a module whose classes derive from another module's classes keeps that one loaded.
#include "rx/KvRxClass.h"
#include "rx/KvRxLoadingModule.h"

namespace {

// Classes registered outside any module lock nothing. A module's class without a parent is not
// supported; it locks nothing rather than failing.
template <class ModuleStep, class ClassStep>
void forParentOf(KvRxClass* pClass, ModuleStep moduleStep, ClassStep classStep)
{
  if (pClass == nullptr || pClass->module() == nullptr)
    return;
  KvRxClass* pParent = pClass->myParent();
  if (pParent == nullptr)
    return;
  KvRxModule* pParentModule = pParent->module();
  if (pParentModule != nullptr && pParentModule != pClass->module())
    moduleStep(pParentModule);
  classStep(pParent);
}

}  // namespace

void kvrxLockParent(KvRxClass* pClass)
{
  forParentOf(pClass, kvrxAddRefModule, [](KvRxClass* pParent) { pParent->addRef(); });
}

void kvrxUnlockParent(KvRxClass* pClass)
{
  forParentOf(pClass, kvrxReleaseModule, [](KvRxClass* pParent) { pParent->release(); });
}
