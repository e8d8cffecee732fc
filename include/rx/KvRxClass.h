/// \file
/// Every class of the object model has one descriptor. It names the class, links it to its parent
/// and to the module that registered it, creates instances through the class's pseudo-constructor,
/// carries protocol extensions (objects attached to the class for an interface class, found by
/// queryX) and the class information that the drawing file formats need. Registered descriptors are
/// listed by name in the class dictionary, so that kvrxCreateObject(name) can create objects of
/// classes the caller does not know at compile time.
///
/// Descriptors are made by newKvRxClass and retired by deleteKvRxClass; classes normally do both
/// through their rxInit and rxUninit (KvRxClassMembers.h).
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvRxModule;

namespace KvDb {
/// Versions of the drawing file format, as the kit's database module numbers them. The runtime only
/// stores and returns them; 0 means "not set".
enum DwgVersion : std::int32_t { kDwgVersionNotSet = 0 };
/// Maintenance releases of a drawing file format version; 0 means "not set".
enum MaintReleaseVer : std::int32_t { kMaintReleaseNotSet = 0 };
}  // namespace KvDb

/// A pseudo-constructor: makes a new instance of a class, holding one reference.
typedef KvRxObjectPtr (*KvPseudoConstructor)();

/// The run-time descriptor of a class.
class KVROOT_API KvRxClass : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvRxClass);

  /// Attaches pExtension for pProtocol; returns the extension it replaces. A null extension
  /// detaches (as delX). The bare class throws code 4 (eNotImplemented).
  virtual KvRxObjectPtr addX(KvRxClass* pProtocol, KvRxObject* pExtension);
  /// This class's own extension for pProtocol (its own list only), or null.
  virtual KvRxObjectPtr getX(const KvRxClass* pProtocol);
  /// Detaches and returns the extension for pProtocol, or null.
  virtual KvRxObjectPtr delX(KvRxClass* pProtocol);
  /// A new instance through the pseudo-constructor; code 4 (eNotImplemented) when there is none.
  virtual KvRxObjectPtr create() const = 0;
  /// The name of the application that registered the class, as newKvRxClass was given it.
  virtual KvString appName() const = 0;
  /// The class's name in drawing exchange files, as newKvRxClass was given it.
  virtual KvString dxfName() const = 0;
  /// The name the class is registered under.
  virtual KvString name() const = 0;
  /// The DWG version; writes the maintenance version when pMaintVer is not null.
  virtual KvDb::DwgVersion getClassVersion(KvDb::MaintReleaseVer* pMaintVer = nullptr) const = 0;
  /// The proxy flags newKvRxClass was given.
  virtual std::uint32_t proxyFlags() const = 0;
  /// Whether this class is pClass or descends from it (walking myParent).
  virtual bool isDerivedFrom(const KvRxClass* pClass) const;
  /// The parent class; null for the root class.
  virtual KvRxClass* myParent() const = 0;
  /// The module that registered the class; null for classes of the library or of the host.
  virtual KvRxModule* module() const = 0;
  ///@{
  /// The pseudo-constructor, null when there is none, and its replacement.
  virtual KvPseudoConstructor constructor();
  virtual void setConstructor(KvPseudoConstructor pConstructor) = 0;
  ///@}

 protected:
  constexpr KvRxClass() noexcept = default;
};

/// Makes a counted descriptor and, while the class dictionary exists, enters it under its name
/// (replacing any descriptor of the same name). The module is the one being initialised, if any.
/// The caller owns the returned creation reference (normally kept in the class's g_pDesc).
KVROOT_API KvRxClass* newKvRxClass(const KvString& name, KvRxClass* pParent, KvPseudoConstructor pConstructor = nullptr,
                                   std::int32_t dwgVersion = 0, std::int32_t maintVersion = 0,
                                   std::int32_t proxyFlags = 0, const KvString& dxfName = KvString::kEmpty,
                                   const KvString& appName = KvString::kEmpty);
/// Removes the entry under the descriptor's name from the class dictionary, whatever it is (even a
/// descriptor that replaced this one under the same name: that one lives on through its own
/// creation reference, unregistered), unlocks the parent and drops the creation reference. Null
/// does nothing.
KVROOT_API void deleteKvRxClass(KvRxClass* pClass);
///@{
/// Take and drop the references by which a class registered by a module keeps its parent (and the
/// parent's module) alive.
KVROOT_API void kvrxLockParent(KvRxClass* pClass);
KVROOT_API void kvrxUnlockParent(KvRxClass* pClass);
///@}
