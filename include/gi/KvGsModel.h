/// \file
/// Declares KvGsModel.
#pragma once

#include <cstdint>

#include "gi/KvGeGeometryTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

class KvGiDrawable;

/// The graphics a rendering module caches for a set of drawables, told about changes to
/// them by the host.
class KVROOT_API KvGsModel : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGsModel);

  /// How much of the cache an invalidation reaches, in the module's numbering.
  enum InvalidationHint : std::int32_t { kInvalidateAll = 0 };

  /// A drawable added under a parent (null for a top-level one), modified or erased.
  virtual void onAdded(KvGiDrawable* pAdded, KvGiDrawable* pParent) = 0;
  /// A drawable was modified.
  virtual void onModified(KvGiDrawable* pModified, KvGiDrawable* pParent) = 0;
  /// A drawable was erased.
  virtual void onErased(KvGiDrawable* pErased, KvGiDrawable* pParent) = 0;
  /// The cached graphics are invalid, as far as hint says.
  virtual void invalidate(InvalidationHint hint) = 0;
  /// The transform from the model's coordinates to the world's.
  virtual void setTransform(const KvGeMatrix3d& transform) = 0;
};
