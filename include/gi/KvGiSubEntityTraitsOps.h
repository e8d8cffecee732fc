/// \file
/// The 44 operations of the sub-entity traits (colour, layer, line type, fill, visual style and the
/// rest of what a drawable sets for the geometry that follows), with their defaults.
///
/// Two traits classes carry them: KvGiSubEntityTraits, and KvGiViewportTraits, which is not a
/// sub-entity traits class but begins with the same operations. Both derive from this template
/// over KvGiDrawableTraits, so that the operations and their defaults are written once. The
/// operations are in a fixed order; a rendering module implements the pure ones.
#pragma once

#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiKitTypes.h"
#include "rx/KvRootExport.h"

class KvGiSubEntityTraits;

namespace KvGi {
/// Whether filled geometry is filled.
enum FillType : std::int32_t { kFillAlways = 1, kFillNever = 2 };
/// Shadow behaviour of the geometry that follows.
enum ShadowFlags : std::int32_t {
  kShadowsCastAndReceive = 0,
  kShadowsDoesNotCast = 1,
  kShadowsDoesNotReceive = 2,
  kShadowsIgnore = 3
};
/// Selection behaviour of the geometry that follows.
enum SelectionFlags : std::int32_t { kNoSelectionFlags = 0, kSelectionIgnore = 1 };
}  // namespace KvGi

/// The sub-entity traits operations over a traits base class Base.
template <class Base>
class KVROOT_API KvGiSubEntityTraitsOps : public Base {
 public:
  ///@{
  /// The flag types of the traits.
  typedef KvGi::ShadowFlags ShadowFlags;
  /// The selection flags type.
  typedef KvGi::SelectionFlags SelectionFlags;
  ///@}

  /// Setters: they apply to the geometry emitted after them.
  virtual void setColor(std::uint16_t nColorIndex) = 0;
  /// Stores the trueColor property.
  virtual void setTrueColor(const KvCmEntityColor& color) = 0;
  /// Stores the layer property.
  virtual void setLayer(KvDbStub* pLayerId) = 0;
  /// Stores the lineType property.
  virtual void setLineType(KvDbStub* pLineTypeId) = 0;
  /// Stores the selectionMarker property.
  virtual void setSelectionMarker(long nMarker) = 0;
  /// Stores the fillType property.
  virtual void setFillType(KvGi::FillType fillType) = 0;
  /// Nothing here.
  virtual void setFillPlane(const KvGeVector3d* /*pNormal*/ = nullptr) {}
  /// Stores the lineWeight property.
  virtual void setLineWeight(KvDb::LineWeight lineWeight) = 0;
  /// Stores the lineTypeScale property.
  virtual void setLineTypeScale(double scale = 1.0) = 0;
  /// Nothing here.
  virtual void setLineTypeScaleToFit(bool /*bScaleToFit*/) {}
  /// Stores the thickness property.
  virtual void setThickness(double thickness) = 0;
  /// Stores the plotStyleName property.
  virtual void setPlotStyleName(KvDb::PlotStyleNameType type, KvDbStub* pPlotStyleNameId = nullptr) = 0;
  /// Stores the material property.
  virtual void setMaterial(KvDbStub* pMaterialId) = 0;
  /// Stores the mapper property.
  virtual void setMapper(const KvGiMapper* pMapper) = 0;
  /// Nothing here, each of the seven.
  virtual void setVisualStyle(const KvDbStub* /*pVisualStyleId*/) {}
  /// Stores the transparency property.
  virtual void setTransparency(const KvCmTransparency& /*transparency*/) {}
  /// Stores the drawFlags property.
  virtual void setDrawFlags(unsigned long /*flags*/) {}
  /// Stores the selectionGeom property.
  virtual void setSelectionGeom(bool /*bSelectionGeom*/) {}
  /// Stores the shadowFlags property.
  virtual void setShadowFlags(ShadowFlags /*flags*/) {}
  /// Stores the sectionable property.
  virtual void setSectionable(bool /*bSectionable*/) {}
  /// Stores the selectionFlags property.
  virtual void setSelectionFlags(SelectionFlags /*flags*/) {}

  /// Getters: the values set so far.
  virtual std::uint16_t color() const = 0;
  /// The trueColor property.
  virtual KvCmEntityColor trueColor() const = 0;
  /// The layer property.
  virtual KvDbStub* layer() const = 0;
  /// The lineType property.
  virtual KvDbStub* lineType() const = 0;
  /// The fillType property.
  virtual KvGi::FillType fillType() const = 0;
  /// The fill plane's normal into normal and true when one is set; false here, normal unchanged.
  virtual bool fillPlane(KvGeVector3d& /*normal*/) { return false; }
  /// The lineWeight property.
  virtual KvDb::LineWeight lineWeight() const = 0;
  /// The lineTypeScale property.
  virtual double lineTypeScale() const = 0;
  /// The thickness property.
  virtual double thickness() const = 0;
  /// The plotStyleNameType property.
  virtual KvDb::PlotStyleNameType plotStyleNameType() const = 0;
  /// The plotStyleNameId property.
  virtual KvDbStub* plotStyleNameId() const = 0;
  /// The material property.
  virtual KvDbStub* material() const = 0;
  /// The mapper property.
  virtual const KvGiMapper* mapper() const = 0;
  /// The defaults, here and below: null, a transparency word of 0, 0, false, 0, false, 0.
  virtual KvDbStub* visualStyle() const { return nullptr; }
  /// The transparency; a word of 0 here.
  virtual KvCmTransparency transparency() const { return KvCmTransparency(); }
  /// The renderer's draw flags; 0 here.
  virtual unsigned long drawFlags() const { return 0; }
  /// Whether the geometry is for selection only; false here.
  virtual bool selectionGeom() const { return false; }
  /// How the geometry casts and receives shadows; kShadowsCastAndReceive (0) here.
  virtual ShadowFlags shadowFlags() const { return KvGi::kShadowsCastAndReceive; }
  /// Whether the geometry may be sectioned; false here.
  virtual bool sectionable() const { return false; }
  /// How selection treats the geometry; kNoSelectionFlags (0) here.
  virtual SelectionFlags selectionFlags() const { return KvGi::kNoSelectionFlags; }
  /// A second colour for the geometry that follows; nothing here.
  virtual void setSecondaryTrueColor(const KvCmEntityColor& /*color*/) {}
  /// By colour, black (the word 0xC2000000).
  virtual KvCmEntityColor secondaryTrueColor() const { return KvCmEntityColor(); }
  /// Adds a light to the drawing; nothing here.
  virtual void addLight(const KvDbStub* /*pLightId*/) {}

 protected:
  KvGiSubEntityTraitsOps() = default;
};
