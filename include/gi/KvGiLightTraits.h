/// \file
/// The light traits: the interfaces through which a light drawable describes itself to a renderer.
///
///   KvGiLightTraits                  on or off
///     KvGiStandardLightTraits        intensity, colour, shadows
///       KvGiPointLightTraits         position and attenuation
///         KvGiPointLightTraits2      photometric values and a target
///         KvGiWebLightTraits         a light distributed by a photometric web file
///       KvGiSpotLightTraits          position, target, cone and attenuation
///         KvGiSpotLightTraits2       photometric values and the glyph shown
///       KvGiDistantLightTraits       direction, and whether it is the sun
///         KvGiDistantLightTraits2    photometric values, glyph and sun date
///
/// Every operation is pure: the renderers implement the interfaces, and this library only registers
/// them. Colours are entity colours; photometric intensities are in candela, lumen or lux as the
/// renderer's units say.
#pragma once

#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "gi/KvGeGeometryTypes.h"
#include "gi/KvGiDrawableTraits.h"
#include "text/KvString.h"

/// The traits every light has: on or off.
class KVROOT_API KvGiLightTraits : public KvGiDrawableTraits {
  KV_RX_DECLARE_MEMBERS(KvGiLightTraits);

  /// Whether it is on.
  virtual bool isOn() const = 0;
  /// Stores the on property.
  virtual void setOn(bool on) = 0;
};

/// The traits of a standard light: intensity, colour, shadows.
class KVROOT_API KvGiStandardLightTraits : public KvGiLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiStandardLightTraits);

  ///@{
  /// The intensity property: the setter stores it, the getter returns it.
  virtual double intensity() const = 0;
  virtual void setIntensity(double intensity) = 0;
  ///@}
  ///@{
  /// The lightColor property: the setter stores it, the getter returns it.
  virtual KvCmEntityColor lightColor() const = 0;
  virtual void setLightColor(const KvCmEntityColor& color) = 0;
  ///@}
  ///@{
  /// The castsShadows property: the setter stores it, the getter returns it.
  virtual bool castsShadows() const = 0;
  virtual void setCastsShadows(bool castsShadows) = 0;
  ///@}
};

/// The traits of a point light: position and attenuation.
class KVROOT_API KvGiPointLightTraits : public KvGiStandardLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiPointLightTraits);

  ///@{
  /// The position property: the setter stores it, the getter returns it.
  virtual KvGePoint3d position() const = 0;
  virtual void setPosition(const KvGePoint3d& position) = 0;
  ///@}
  /// The distances between which the light fades out.
  virtual void attenuationLimits(double& start, double& end) const = 0;
  /// Stores the attenuationLimits property.
  virtual void setAttenuationLimits(double start, double end) = 0;
};

/// The traits of a spot light: position, target, cone and attenuation.
class KVROOT_API KvGiSpotLightTraits : public KvGiStandardLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiSpotLightTraits);

  ///@{
  /// The position property: the setter stores it, the getter returns it.
  virtual KvGePoint3d position() const = 0;
  virtual void setPosition(const KvGePoint3d& position) = 0;
  ///@}
  ///@{
  /// The targetLocation property: the setter stores it, the getter returns it.
  virtual KvGePoint3d targetLocation() const = 0;
  virtual void setTargetLocation(const KvGePoint3d& target) = 0;
  ///@}
  /// The cone's bright core and outer edge, as full angles in radians; false when refused (the
  /// core wider than the edge).
  virtual bool setConeAngles(double hotspot, double falloff) = 0;
  /// The hotspot property.
  virtual double hotspot() const = 0;
  /// The falloff property.
  virtual double falloff() const = 0;
  /// The distances at which attenuation starts and ends.
  virtual void attenuationLimits(double& start, double& end) const = 0;
  /// Stores the attenuationLimits property.
  virtual void setAttenuationLimits(double start, double end) = 0;
};

/// The traits of a distant light: direction, and whether it is the sun.
class KVROOT_API KvGiDistantLightTraits : public KvGiStandardLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiDistantLightTraits);

  ///@{
  /// The lightDirection property: the setter stores it, the getter returns it.
  virtual KvGeVector3d lightDirection() const = 0;
  virtual void setLightDirection(const KvGeVector3d& direction) = 0;
  ///@}
  /// Whether it is sunlight.
  virtual bool isSunlight() const = 0;
  /// Stores the sunlight property.
  virtual void setSunlight(bool sunlight) = 0;
};

/// The photometric values and the target of a point light.
class KVROOT_API KvGiPointLightTraits2 : public KvGiPointLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiPointLightTraits2);

  ///@{
  /// The photometricIntensity property: the setter stores it, the getter returns it.
  virtual double photometricIntensity() const = 0;
  virtual void setPhotometricIntensity(double intensity) = 0;
  ///@}
  ///@{
  /// The lampColor property: the setter stores it, the getter returns it.
  virtual KvCmEntityColor lampColor() const = 0;
  virtual void setLampColor(const KvCmEntityColor& color) = 0;
  ///@}
  ///@{
  /// Whether the light has a target point.
  virtual bool hasTarget() const = 0;
  virtual void setHasTarget(bool hasTarget) = 0;
  ///@}
  ///@{
  /// The targetLocation property: the setter stores it, the getter returns it.
  virtual KvGePoint3d targetLocation() const = 0;
  virtual void setTargetLocation(const KvGePoint3d& target) = 0;
  ///@}
  /// Whether the light shines only into the half space below it.
  virtual bool isHemispherical() const = 0;
  /// Stores the hemispherical property.
  virtual void setHemispherical(bool hemispherical) = 0;
};

/// The photometric values and the glyph of a spot light.
class KVROOT_API KvGiSpotLightTraits2 : public KvGiSpotLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiSpotLightTraits2);

  ///@{
  /// The photometricIntensity property: the setter stores it, the getter returns it.
  virtual double photometricIntensity() const = 0;
  virtual void setPhotometricIntensity(double intensity) = 0;
  ///@}
  ///@{
  /// The lampColor property: the setter stores it, the getter returns it.
  virtual KvCmEntityColor lampColor() const = 0;
  virtual void setLampColor(const KvCmEntityColor& color) = 0;
  ///@}
  /// How the light's glyph is shown; the values are the renderer's.
  virtual std::int32_t glyphDisplay() const = 0;
  /// Stores the glyphDisplay property.
  virtual void setGlyphDisplay(std::int32_t mode) = 0;
};

/// The photometric values, glyph and sun date of a distant light.
class KVROOT_API KvGiDistantLightTraits2 : public KvGiDistantLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiDistantLightTraits2);

  ///@{
  /// The photometricIntensity property: the setter stores it, the getter returns it.
  virtual double photometricIntensity() const = 0;
  virtual void setPhotometricIntensity(double intensity) = 0;
  ///@}
  ///@{
  /// The lampColor property: the setter stores it, the getter returns it.
  virtual KvCmEntityColor lampColor() const = 0;
  virtual void setLampColor(const KvCmEntityColor& color) = 0;
  ///@}
  ///@{
  /// The glyphDisplay property: the setter stores it, the getter returns it.
  virtual std::int32_t glyphDisplay() const = 0;
  virtual void setGlyphDisplay(std::int32_t mode) = 0;
  ///@}
  /// The moment whose sun position the light stands for, as a Julian day with its fraction.
  virtual double sunDate() const = 0;
  /// Stores the sunDate property.
  virtual void setSunDate(double julianDate) = 0;
};

/// The traits of a light distributed by a photometric web file.
class KVROOT_API KvGiWebLightTraits : public KvGiPointLightTraits {
  KV_RX_DECLARE_MEMBERS(KvGiWebLightTraits);

  /// The photometric web file and how it is read.
  virtual KvString webFile() const = 0;
  /// Stores the webFile property.
  virtual void setWebFile(const KvString& fileName) = 0;
  ///@{
  /// The webFileFormat property: the setter stores it, the getter returns it.
  virtual std::int32_t webFileFormat() const = 0;
  virtual void setWebFileFormat(std::int32_t format) = 0;
  ///@}
  /// The web's orientation, as rotations about the three axes in radians.
  virtual KvGeVector3d webRotation() const = 0;
  /// Stores the webRotation property.
  virtual void setWebRotation(const KvGeVector3d& rotation) = 0;
  /// The luminous flux of the web, in lumen.
  virtual double webFlux() const = 0;
  /// Stores the webFlux property.
  virtual void setWebFlux(double flux) = 0;
  /// The symmetry the file declares; the values are the renderer's.
  virtual std::int32_t webSymmetry() const = 0;
  /// Stores the webSymmetry property.
  virtual void setWebSymmetry(std::int32_t symmetry) = 0;
  /// Whether the horizontal angles of the file run from 90 to 270 degrees.
  virtual bool horizontalAnglesFrom90() const = 0;
  /// Stores the horizontalAnglesFrom90 property.
  virtual void setHorizontalAnglesFrom90(bool from90) = 0;
  ///@{
  /// The vertical and horizontal angles of the file, in degrees, and the candela values at them.
  virtual std::uint32_t verticalAngleCount() const = 0;
  virtual void verticalAngles(double* pAngles) const = 0;
  ///@}
  /// The horizontalAngleCount property.
  virtual std::uint32_t horizontalAngleCount() const = 0;
  /// Writes the horizontal angles into pAngles, which must hold horizontalAngleCount() values.
  virtual void horizontalAngles(double* pAngles) const = 0;
  /// Writes the candela values into pValues.
  virtual void candelaValues(double* pValues) const = 0;
  /// Stores the webData property.
  virtual void setWebData(std::uint32_t verticalCount, const double* pVerticalAngles, std::uint32_t horizontalCount,
                          const double* pHorizontalAngles, const double* pCandelaValues) = 0;
  /// The photometric values of the lamp behind the web.
  virtual double photometricIntensity() const = 0;
  /// Stores the photometricIntensity property.
  virtual void setPhotometricIntensity(double intensity) = 0;
  ///@{
  /// The lampColor property: the setter stores it, the getter returns it.
  virtual KvCmEntityColor lampColor() const = 0;
  virtual void setLampColor(const KvCmEntityColor& color) = 0;
  ///@}
};
