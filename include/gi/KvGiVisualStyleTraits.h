/// \file
/// Declares KvGiVisualStyleTraits.
#pragma once

#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiVisualStyle.h"

/// The traits through which a visual style drawable hands its style to a
/// renderer. Its two operations are implemented by the rendering modules.
class KVROOT_API KvGiVisualStyleTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiVisualStyleTraits);

  ///@{
  /// The visualStyle property: the setter stores it, the getter returns it.
  virtual void setVisualStyle(const KvGiVisualStyle& style) = 0;
  virtual const KvGiVisualStyle& visualStyle() const = 0;
  ///@}
};
