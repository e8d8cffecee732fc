/// \file
/// Each descriptor made by newKvRxClass holds one chain per overrule kind. Registration walks the
/// class dictionary, so descriptors that are not in it (the root class and the core classes
/// registered before the dictionary exists) never receive overrules. Kinds are worked out when an
/// overrule is added or removed; a dispatch reads the chain head of the object's class and nothing
/// else.
#pragma once

#include "rx/KvRxOverrule.h"

class KvRxBaseClassImpl;

/// The overrule chains kept in the class descriptors, for the dispatching
/// operations of overrulable classes and for the registration functions of KvRxOverrule.
class KVROOT_API KvRxOverruleInternals {
 public:
  /// The kind of pOverrule (its class's ancestor directly under KvRxOverrule, by name), or
  /// kNotAnOverrulingType.
  static KvRxOverrule::OverrulingType kindOf(const KvRxOverrule* pOverrule);
  /// The kind of overrules of pOverruleClass, as for an overrule of that class.
  static KvRxOverrule::OverrulingType kindOf(const KvRxClass* pOverruleClass);

  /// Adds pOverrule to the chain of its kind in every registered class derived from pClass (pClass
  /// included): appended when addAtLast is true and the chain is not empty, else at the head. Adding
  /// it twice puts it in twice. An overrule of no known kind is not added anywhere.
  static void addOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule, bool addAtLast);
  /// Unlinks the first node holding pOverrule from the chain of its kind in every registered class
  /// derived from pClass; true when any node went.
  static bool removeOverrule(KvRxClass* pClass, KvRxOverrule* pOverrule);
  /// As KvRxOverrule::hasOverrule.
  static bool hasOverrule(const KvRxObject* pObject, KvRxClass* pOverruleClass);

  /// The first overrule of the chain of nKind in pObject's class, its cursor set to the rest of the
  /// chain; null when overruling is off, the chain is empty or pObject is null.
  static KvRxOverrule* getFirstOverrule(const KvRxObject* pObject, KvRxOverrule::OverrulingType nKind);
  /// The overrule after pOverrule in the dispatch under way, its own cursor moved on; null at the
  /// end of the chain.
  static KvRxOverrule* getNextOverrule(KvRxOverrule* pOverrule);

  /// Empties the chains of one descriptor (null: nothing).
  static void clear(KvRxBaseClassImpl* pClass);
  /// Empties the chains of every descriptor in the class dictionary.
  static void clear();

 private:
  static void addOverruleDirect(KvRxBaseClassImpl* pClass, KvRxOverrule* pOverrule, bool addAtLast,
                                KvRxOverrule::OverrulingType nKind);
  static bool removeOverruleDirect(KvRxBaseClassImpl* pClass, KvRxOverrule* pOverrule,
                                   KvRxOverrule::OverrulingType nKind);
};
