/// \file
/// operator= copies the three styles of another visual style (setFaceStyle, setEdgeStyle,
/// setDisplayStyle, in that order); operator== compares them in the same order. configureForType
/// sets every property but faceColor and displayValueA to one of sixteen presets, always with the
/// same 29 calls in the same order, through the modifiable accessors (colours by giving the colour
/// object its whole colour word).
#pragma once

#include <cstdint>

#include "gi/KvGiDisplayStyle.h"
#include "gi/KvGiEdgeStyle.h"
#include "gi/KvGiFaceStyle.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// A face style, an edge style and a display style that a renderer draws with. An
/// interface: the three styles are held by the classes that implement it (KvGiVisualStyleImpl
/// keeps them in memory).
class KVROOT_API KvGiVisualStyle : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiVisualStyle);

  /// The presets. 10 has no preset: configureForType(10), like any value above 16, changes nothing.
  enum Type : std::int32_t {
    kFlat = 0,
    kFlatWithEdges = 1,
    kGouraud = 2,
    kGouraudWithEdges = 3,
    k2DWireframe = 4,
    k3DWireframe = 5,
    kHidden = 6,
    kBasic = 7,
    kRealistic = 8,
    kConceptual = 9,
    kDim = 11,
    kBrighten = 12,
    kThicken = 13,
    kLinePattern = 14,
    kFacePattern = 15,
    kColorChange = 16,
  };

  ///@{
  /// The faceStyle property, for reading and for changing in place.
  virtual const KvGiFaceStyle& faceStyle() const = 0;
  virtual KvGiFaceStyle& faceStyle() = 0;
  ///@}
  ///@{
  /// The edgeStyle property, for reading and for changing in place.
  virtual const KvGiEdgeStyle& edgeStyle() const = 0;
  virtual KvGiEdgeStyle& edgeStyle() = 0;
  ///@}
  ///@{
  /// The displayStyle property, for reading and for changing in place.
  virtual const KvGiDisplayStyle& displayStyle() const = 0;
  virtual KvGiDisplayStyle& displayStyle() = 0;
  ///@}
  /// Stores the faceStyle property.
  virtual void setFaceStyle(const KvGiFaceStyle& style) = 0;
  /// Stores the edgeStyle property.
  virtual void setEdgeStyle(const KvGiEdgeStyle& style) = 0;
  /// Stores the displayStyle property.
  virtual void setDisplayStyle(const KvGiDisplayStyle& style) = 0;

  /// Copies every property of source, in the order of the file description.
  KvGiVisualStyle& operator=(const KvGiVisualStyle& source);
  /// Compares every property, in the order of the file description.
  bool operator==(const KvGiVisualStyle& other) const;
  /// The negation of ==.
  bool operator!=(const KvGiVisualStyle& other) const { return !(*this == other); }
  /// The preset of type; a value without preset changes nothing.
  void configureForType(Type type);

 protected:
  KvGiVisualStyle() = default;

 private:
  struct Preset;
  void configure(const Preset& preset);
  void configureForFlat();
  void configureForFlatWithEdges();
  void configureForGouraud();
  void configureForGouraudWithEdges();
  void configureForBasic();
  void configureFor2DWireframe();
  void configureFor3DWireframe();
  void configureForHidden();
  void configureForRealistic();
  void configureForConceptual();
  void configureForDim();
  void configureForBrighten();
  void configureForThicken();
  void configureForLinePattern();
  void configureForFacePattern();
  void configureForColorChange();
};
