/// \file
/// Declares KvGiWoodTexture.
#pragma once

#include "gi/KvGiMaterialColor.h"
#include "gi/KvGiMaterialTexture.h"

/// A procedural wood pattern of two colours, with radial and axial noise and a
/// grain thickness. New textures have default colours (KvGiMaterialColor()) and numbers 0.0.
class KVROOT_API KvGiWoodTexture : public KvGiProceduralTexture {
  KV_RX_DECLARE_MEMBERS(KvGiWoodTexture);

  /// Same class, then each colour's method, factor and colour word, then the three numbers.
  bool operator==(const KvGiMaterialTexture& other) const override;
  /// kWood.
  Type type() const override;
  ///@{
  /// The color1 property: the setter stores it, the getter returns it.
  virtual void setColor1(const KvGiMaterialColor& color);
  virtual const KvGiMaterialColor& color1() const;
  ///@}
  ///@{
  /// The color2 property: the setter stores it, the getter returns it.
  virtual void setColor2(const KvGiMaterialColor& color);
  virtual const KvGiMaterialColor& color2() const;
  ///@}
  ///@{
  /// The radialNoise property: the setter stores it, the getter returns it.
  virtual void setRadialNoise(double value);
  virtual double radialNoise() const;
  ///@}
  ///@{
  /// The axialNoise property: the setter stores it, the getter returns it.
  virtual void setAxialNoise(double value);
  virtual double axialNoise() const;
  ///@}
  ///@{
  /// The grainThickness property: the setter stores it, the getter returns it.
  virtual void setGrainThickness(double value);
  virtual double grainThickness() const;
  ///@}

  KvGiWoodTexture() = default;
  /// Copies source's properties.
  KvGiWoodTexture& operator=(const KvGiWoodTexture& source);
  /// Through the setters, from the source's getters, in the order above.
  void copyFrom(const KvRxObject* pSource) override;

 private:
  KvGiMaterialColor m_color1;
  KvGiMaterialColor m_color2;
  double m_radialNoise = 0.0;
  double m_axialNoise = 0.0;
  double m_grainThickness = 0.0;
};
