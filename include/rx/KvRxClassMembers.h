/// \file
/// The per-class members: one declaration macro in the class, one definition macro in its source.
///
/// Every class with a descriptor of its own carries the same static members and overrides. Write
/// KV_RX_DECLARE_MEMBERS(MyClass) inside the class and one of the definition macros in exactly one
/// source file:
///
///   class MyShape : public KvRxObject {
///     KV_RX_DECLARE_MEMBERS(MyShape);
///     ...
///   };
///
///   KV_RX_DEFINE_CONCRETE(MyShape, KvRxObject, "MyShape")   // in MyShape.cpp
///
/// The parent given to a definition macro is the class's direct base class: it is both the
/// descriptor's parent and the next step of queryX. The macro refuses, at compile time, a parent
/// that is not a base class of T. The name is the one registered in the class dictionary and must
/// be a string literal.
///
///   KV_RX_DEFINE_ABSTRACT(T, Parent, "Name")        no pseudo-constructor: create() throws code 4
///   KV_RX_DEFINE_CONCRETE(T, Parent, "Name")        pseudo-constructor: a new KvRxObjectImpl<T>
///   KV_RX_DEFINE_CUSTOM(T, Parent, "Name", Maker)   pseudo-constructor: Maker(), a function
///                                                   returning KvRxObjectPtr
///
/// The members, for a class T:
///   g_pDesc            the descriptor, null until rxInit; owns the descriptor's creation reference
///   desc()             g_pDesc
///   isA()              g_pDesc
///   queryX(c)          this object when c is T's descriptor, else T's protocol extension for c,
///                      else Parent::queryX(c)
///   cast(obj)          KvSmartPtr<T>: obj->queryX(desc()), null when obj is null or not a T
///   createObject()     a new instance through the descriptor: code 254 when T is not registered,
///                      code 4 for a class without pseudo-constructor
///   pseudoConstructor  the function the descriptor creates instances with
///   rxInit()           registers T (newKvRxClass); code 313 when already registered
///   rxUninit()         unregisters T (deleteKvRxClass); code 254 when not registered
///
/// KV_RX_DECLARE_MEMBERS leaves the class in public access. Write the definition macro at namespace
/// scope, in the class's own namespace; for a class in an unnamed namespace the compiler flags the
/// members that the file never calls as unused.
///
/// A descriptor points at its parent's descriptor without keeping it alive (except across modules,
/// kvrxLockParent): a parent class must stay registered while its children are. So register a
/// module's classes in its initApp, parents first, and unregister them in its uninitApp, children
/// first.
#pragma once

/// Defined before the includes: KvRxClass.h, included below, declares KvRxClass's own members
/// with it.
#define KV_RX_DECLARE_MEMBERS(ClassName)                      \
 public:                                                      \
  static KvRxClass* g_pDesc;                                  \
  static KvRxClass* desc() { return g_pDesc; }                \
  KvRxClass* isA() const override;                            \
  KvRxObject* queryX(const KvRxClass* pClass) const override; \
  static KvSmartPtr<ClassName> cast(const KvRxObject* pObj);  \
  static KvSmartPtr<ClassName> createObject();                \
  static KvRxObjectPtr pseudoConstructor();                   \
  static void rxInit();                                       \
  static void rxUninit()

#include <type_traits>

#include "error/KvError.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxObjectImpl.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

/// The shared part of the definition macros. RegisteredConstructor is what rxInit hands to
/// newKvRxClass: the pseudo-constructor, or null for abstract classes.
// The class names are scope and template arguments, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KV_RX_DEFINE_MEMBERS_IMPL(ClassName, ParentName, RegisteredName, MakeExpression, RegisteredConstructor) \
  static_assert(std::is_base_of<ParentName, ClassName>::value && !std::is_same<ParentName, ClassName>::value,   \
                #ClassName " must derive from " #ParentName);                                                   \
  KvRxClass* ClassName::g_pDesc = nullptr;                                                                      \
  KvRxClass* ClassName::isA() const { return g_pDesc; }                                                         \
  KvRxObject* ClassName::queryX(const KvRxClass* pClass) const                                                  \
  {                                                                                                             \
    if (pClass == g_pDesc && pClass != nullptr) {                                                               \
      const_cast<ClassName*>(this)->addRef();                                                                   \
      return const_cast<ClassName*>(this);                                                                      \
    }                                                                                                           \
    if (g_pDesc != nullptr) {                                                                                   \
      KvRxObjectPtr extension = g_pDesc->getX(pClass);                                                          \
      if (!extension.isNull())                                                                                  \
        return extension.detach();                                                                              \
    }                                                                                                           \
    return ParentName::queryX(pClass);                                                                          \
  }                                                                                                             \
  KvSmartPtr<ClassName> ClassName::cast(const KvRxObject* pObj)                                                 \
  {                                                                                                             \
    if (pObj == nullptr || g_pDesc == nullptr)                                                                  \
      return KvSmartPtr<ClassName>();                                                                           \
    return KvSmartPtr<ClassName>(static_cast<ClassName*>(pObj->queryX(g_pDesc)), kKvRxObjAttach);               \
  }                                                                                                             \
  KvSmartPtr<ClassName> ClassName::createObject()                                                               \
  {                                                                                                             \
    if (g_pDesc == nullptr)                                                                                     \
      throw KvError(eRuntimeNotInitialized);                                                                    \
    return KvSmartPtr<ClassName>(g_pDesc->create());                                                            \
  }                                                                                                             \
  KvRxObjectPtr ClassName::pseudoConstructor() { return MakeExpression; }                                       \
  void ClassName::rxInit()                                                                                      \
  {                                                                                                             \
    if (g_pDesc != nullptr)                                                                                     \
      throw KvError(eGeneralError);                                                                             \
    g_pDesc = newKvRxClass(KvString(u"" RegisteredName), ParentName::desc(), RegisteredConstructor);            \
  }                                                                                                             \
  void ClassName::rxUninit()                                                                                    \
  {                                                                                                             \
    if (g_pDesc == nullptr)                                                                                     \
      throw KvError(eRuntimeNotInitialized);                                                                    \
    KvRxClass* pDesc = g_pDesc;                                                                                 \
    g_pDesc = nullptr;                                                                                          \
    deleteKvRxClass(pDesc);                                                                                     \
  }                                                                                                             \
  static_assert(true, "")
// NOLINTEND(bugprone-macro-parentheses)

/// The members of a class without pseudo-constructor: its create() throws code 4.
#define KV_RX_DEFINE_ABSTRACT(ClassName, ParentName, RegisteredName) \
  KV_RX_DEFINE_MEMBERS_IMPL(ClassName, ParentName, RegisteredName, KvRxObjectPtr(), nullptr)

/// The members of a class whose pseudo-constructor makes a new KvRxObjectImpl<ClassName>.
#define KV_RX_DEFINE_CONCRETE(ClassName, ParentName, RegisteredName)                                           \
  KV_RX_DEFINE_MEMBERS_IMPL(ClassName, ParentName, RegisteredName,                                             \
                            KvRxObjectPtr(KvRxObjectImpl<ClassName>::createObject().detach(), kKvRxObjAttach), \
                            &ClassName::pseudoConstructor)

/// The members of a class whose pseudo-constructor is MakerFunction(), a function returning KvRxObjectPtr.
#define KV_RX_DEFINE_CUSTOM(ClassName, ParentName, RegisteredName, MakerFunction) \
  KV_RX_DEFINE_MEMBERS_IMPL(ClassName, ParentName, RegisteredName, MakerFunction(), &ClassName::pseudoConstructor)
