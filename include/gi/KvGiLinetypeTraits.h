/// \file
/// Declares KvGiLinetypeTraits.
#pragma once

#include "gi/KvGiDrawableTraits.h"
#include "gi/KvGiKitTypes.h"

/// What a renderer asks a line type for: its dashes and the shapes in them.
class KVROOT_API KvGiLinetypeTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiLinetypeTraits);

  /// The numDashes property.
  virtual int numDashes() const = 0;
  /// The length of dash nIndex; negative for a gap.
  virtual double dashLength(int nIndex) const = 0;
  /// The patternLength property.
  virtual double patternLength() const = 0;
  /// Whether it is scaled to fit.
  virtual bool isScaledToFit() const = 0;
  /// The shape style and shape number drawn in dash nIndex (null and 0 for none).
  virtual KvDbStub* shapeStyle(int nIndex) const = 0;
  /// The shape number of the dash at nIndex.
  virtual int shapeNumber(int nIndex) const = 0;
};
