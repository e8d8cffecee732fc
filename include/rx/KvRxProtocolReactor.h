/// \file
/// Protocol reactors: observers that modules attach to a class of objects, sorted by observer kind.
///
/// Every class with reactors has one manager, attached to its descriptor as the protocol extension
/// for KvRxProtocolReactorManager. The manager keeps one list per reactor class (an interface a
/// module derives from KvRxProtocolReactor); the code that raises events walks the list of the
/// reactor class whose operations it calls:
///
///   KvRxProtocolReactorManager* pManager = pFactory->createReactorManager(MyEntity::desc());
///   KvRxProtocolReactorList* pList = pManager->getReactorList(MyEntityReactor::desc());
///   for (auto it = pList->newIterator(); !it->done(); it->next())
///     static_cast<MyEntityReactor*>(it->object())->changed(entity);
///
/// The factory is the service "ProtocolReactorManager" of the service dictionary while the runtime
/// is initialised. Reactors are held by plain pointers: whoever adds one keeps it alive and removes
/// it before destroying it. Nothing is synchronised; lists must not change while an iterator walks
/// them.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "rx/KvSmartPtr.h"

/// The base of every reactor class.
class KVROOT_API KvRxProtocolReactor : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxProtocolReactor);
};

/// Walks one reactor list, in the order the reactors were added.
class KVROOT_API KvRxProtocolReactorIterator : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxProtocolReactorIterator);

  /// The reactor class of the list walked.
  virtual KvRxClass* reactorClass() const = 0;
  /// Back to the first reactor.
  virtual void start() = 0;
  /// Advances; true when a reactor is current afterwards.
  virtual bool next() = 0;
  /// Whether the walk is past the last reactor.
  virtual bool done() const = 0;
  /// The current reactor, not counted; null when done.
  virtual KvRxProtocolReactor* object() const = 0;
};

/// The reactors of one reactor class attached to one class.
class KVROOT_API KvRxProtocolReactorList : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxProtocolReactorList);

  /// The class every reactor of the list is of.
  virtual KvRxClass* reactorClass() const = 0;
  /// Appends pReactor (again, if it is there already); false and nothing added when it is not of
  /// the list's reactor class.
  virtual bool addReactor(KvRxProtocolReactor* pReactor) = 0;
  /// Removes the first entry equal to pReactor; an absent reactor is ignored.
  virtual void removeReactor(KvRxProtocolReactor* pReactor) = 0;
  /// An iterator over the list, started.
  virtual KvSmartPtr<KvRxProtocolReactorIterator> newIterator() = 0;
};

/// Walks a manager's lists in the order of their reactor classes' addresses.
class KVROOT_API KvRxProtocolReactorListIterator : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxProtocolReactorListIterator);

  /// Back to the first list.
  virtual void start() = 0;
  /// Advances; true when a list is current afterwards.
  virtual bool next() = 0;
  /// Whether the walk is past the last list.
  virtual bool done() const = 0;
  /// The current list, not counted; null when done.
  virtual KvRxProtocolReactorList* object() const = 0;
};

/// The reactor lists of one class.
class KVROOT_API KvRxProtocolReactorManager : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxProtocolReactorManager);

  /// The list for pReactorClass, created on first request; not counted (the manager keeps it).
  virtual KvRxProtocolReactorList* getReactorList(KvRxClass* pReactorClass) = 0;
  /// An iterator over the lists, started.
  virtual KvSmartPtr<KvRxProtocolReactorListIterator> newListIterator() = 0;
};

/// Finds or creates the manager of a class.
class KVROOT_API KvRxProtocolReactorManagerFactory : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxProtocolReactorManagerFactory);

  /// The manager of pClass, created and attached on first request; not counted (the class's
  /// extension list keeps it). KvError_NotThatKindOfClass when the class's extension for the
  /// manager protocol is something else; code 5 for a null class.
  virtual KvRxProtocolReactorManager* createReactorManager(KvRxClass* pClass) = 0;
};

/// A new factory (the one initialisation stores as "ProtocolReactorManager").
KVROOT_API KvSmartPtr<KvRxProtocolReactorManagerFactory> kvrxCreateProtocolReactorManagerFactory();
