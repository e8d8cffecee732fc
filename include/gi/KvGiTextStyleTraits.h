/// \file
/// Declares KvGiTextStyleTraits.
#pragma once

#include "gi/KvGiDrawableTraits.h"

class KvGiTextStyle;

/// What a renderer asks a text style record for: the text style value it
/// stands for.
class KVROOT_API KvGiTextStyleTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiTextStyleTraits);

  ///@{
  /// The textStyleConfig property: the setter stores it, the getter returns it.
  virtual KvGiTextStyle& textStyleConfig() = 0;
  virtual void setTextStyleConfig(const KvGiTextStyle& textStyle) = 0;
  ///@}
};
