/// \file
/// Declares KvPsPlotStyle.
#pragma once

#include "gi/KvGiKitTypes.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

/// One named plot style of a plot style table: how objects of that style plot.
class KVROOT_API KvPsPlotStyle : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvPsPlotStyle);

  ///@{
  /// The name property: the setter stores it, the getter returns it.
  virtual void setName(const KvString& name) = 0;
  virtual KvString name() const = 0;
  ///@}
  ///@{
  /// The description property: the setter stores it, the getter returns it.
  virtual void setDescription(const KvString& description) = 0;
  virtual KvString description() const = 0;
  ///@}
  /// The plotting values (colour, line type, weight, fill...) of the style.
  virtual void getData(KvPsPlotStyleData& data) const = 0;
  /// Stores the data property.
  virtual void setData(const KvPsPlotStyleData& data) = 0;
  /// The name shown to the user, in the user's language.
  virtual void setLocalizedName(const KvString& name) = 0;
  /// The localizedName property.
  virtual KvString localizedName() const = 0;
};
