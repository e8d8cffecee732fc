/// \file
/// An overrule is registered for a class (addOverrule) and reaches that class and every descendant
/// class registered at that moment; classes registered later do not receive it. The class's
/// dispatching operations then call the first overrule of the chain instead of doing their own
/// work; each overrule may pass the call on (its base class's default operation) to the next one
/// and finally to the object's own implementation, or stop there.
///
/// Nothing takes effect until the host turns overruling on (setIsOverruling(true)); hasOverrule
/// reports registrations either way. The overrule objects are owned by whoever registered them and
/// must stay alive while registered; the chains do not count references.
///
/// Nothing here is synchronised: a dispatch writes the chain cursor into the shared overrule
/// objects, so dispatch through overrules and changes to the chains are kept to one thread at a
/// time by the host.
#pragma once

#include "error/KvResult.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvRxOverruleInternals;
class KvRxOverruleChains;

/// Behaviour that a host or module puts in place of a class's own, for every object of
/// the class, without deriving from it.
class KVROOT_API KvRxOverrule : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxOverrule);

  /// The kind of an overrule is fixed by the class directly derived from KvRxOverrule in its
  /// class's ancestry, found by that class's registered name. Only the drawable overrules are
  /// defined in this library; modules define the others.
  enum OverrulingType {
    kDrawableOverrule = 0,    ///< "KvGiDrawableOverrule"
    kObjectOverrule = 1,      ///< "KvDbObjectOverrule"
    kPropertiesOverrule = 2,  ///< "KvDbPropertiesOverrule"
    kGeometryOverrule = 3,    ///< "KvDbGeometryOverrule"
    kHighlightOverrule = 4,   ///< "KvDbHighlightOverrule"
    kSubentityOverrule = 5,   ///< "KvDbSubentityOverrule"
    kGripOverrule = 6,        ///< "KvDbGripOverrule"
    kTransformOverrule = 7,   ///< "KvDbTransformOverrule"
    kOsnapOverrule = 8,       ///< "KvDbOsnapOverrule"
    kNotAnOverrulingType = 9  ///< a class under KvRxOverrule whose name is none of the above
  };

  /// Whether this overrule wants to act on pSubject. Concrete overrules implement it for their own
  /// use; the dispatch of the library never asks.
  virtual bool appliesTo(const KvRxObject* pSubject) const = 0;

  /// Adds pOverrule to the chains of pClass and of every class registered under it: at the end of
  /// each chain when addAtLast is true, else at its head (so the latest runs first). Code 5
  /// (eInvalidInput) when either pointer is null or the overrule's class is of no known kind.
  [[nodiscard]] static KvResult addOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule, bool addAtLast = false);
  /// Takes pOverrule out of the chains of pClass and its descendants (once from each chain). Code 5
  /// for a null pointer, code 26 (eKeyNotFound) when it was in none of them.
  [[nodiscard]] static KvResult removeOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule);
  /// Whether objects of pObject's class have an overrule of pOverruleClass's kind. Registrations
  /// count whether overruling is on or off. False for a null pointer.
  static bool hasOverrule(const KvRxObject* pObject, KvRxClass* pOverruleClass);
  /// The global switch, off at library load.
  static bool isOverruling();
  /// Turns the global switch on or off.
  static void setIsOverruling(bool bOverrule);

 protected:
  KvRxOverrule() = default;

 private:
  friend class KvRxOverruleInternals;
  friend class KvRxOverruleChains;
  class KvRxOverruleChains;
  /// The chain node after this overrule in the dispatch under way (a node of the class
  /// descriptors' chains, opaque here): written by each dispatch step just before this overrule is
  /// called, read when it passes the call on.
  const void* m_pCursor = nullptr;
};
