/// \file
/// Declares KvGsModule.
#pragma once

#include "gi/KvGsDevice.h"
#include "module/KvRxModule.h"

class KvGsReactor;

/// A module that provides graphics devices. It creates devices, optionally bitmap
/// devices (none here), and tells reactors about its views.
class KVROOT_API KvGsModule : public KvRxModule {
  KV_RX_DECLARE_MEMBERS(KvGsModule);

  /// The createDevice property.
  virtual KvSmartPtr<KvGsDevice> createDevice() = 0;
  /// A device that draws into a bitmap; null here, for modules without one.
  virtual KvSmartPtr<KvGsDevice> createBitmapDevice();
  /// The reactors are not counted; remove one before it goes.
  virtual void addReactor(KvGsReactor* pReactor) = 0;
  /// Removes a reactor added with addReactor.
  virtual void removeReactor(KvGsReactor* pReactor) = 0;
};
