/// \file
/// Declares KvGiMarbleTexture.
#pragma once

#include "gi/KvGiMaterialColor.h"
#include "gi/KvGiMaterialTexture.h"

/// A procedural marble pattern, a stone colour crossed by veins of another
/// colour at a spacing and width. New textures have default colours (KvGiMaterialColor()) and
/// numbers 0.0.
class KVROOT_API KvGiMarbleTexture : public KvGiProceduralTexture {
  KV_RX_DECLARE_MEMBERS(KvGiMarbleTexture);

  /// Same class, then each colour's method, factor and colour word, then the two numbers.
  bool operator==(const KvGiMaterialTexture& other) const override;
  /// kMarble.
  Type type() const override;
  ///@{
  /// The stoneColor property: the setter stores it, the getter returns it.
  virtual void setStoneColor(const KvGiMaterialColor& color);
  virtual const KvGiMaterialColor& stoneColor() const;
  ///@}
  ///@{
  /// The veinColor property: the setter stores it, the getter returns it.
  virtual void setVeinColor(const KvGiMaterialColor& color);
  virtual const KvGiMaterialColor& veinColor() const;
  ///@}
  ///@{
  /// The veinSpacing property: the setter stores it, the getter returns it.
  virtual void setVeinSpacing(double value);
  virtual double veinSpacing() const;
  ///@}
  ///@{
  /// The veinWidth property: the setter stores it, the getter returns it.
  virtual void setVeinWidth(double value);
  virtual double veinWidth() const;
  ///@}

  KvGiMarbleTexture() = default;
  /// Copies source's properties.
  KvGiMarbleTexture& operator=(const KvGiMarbleTexture& source);
  /// Through the setters, from the source's getters, in the order above.
  void copyFrom(const KvRxObject* pSource) override;

 private:
  KvGiMaterialColor m_stoneColor;
  KvGiMaterialColor m_veinColor;
  double m_veinSpacing = 0.0;
  double m_veinWidth = 0.0;
};
