/// \file
/// A plain value: method, factor and colour, copied and compared field by field. What the method
/// values and the factor mean is the renderer's.
#pragma once

#include <cstdint>

#include "alloc/KvAllocOperators.h"
#include "color/KvCmEntityColor.h"
#include "rx/KvRootExport.h"

/// A colour of a material texture, with how it is to be applied.
class KVROOT_API KvGiMaterialColor {
 public:
  /// How the colour is combined with the object's.
  enum Method : std::int32_t {
    kInherit = 0,   ///< the colour of the object the material is on
    kOverride = 1,  ///< this colour
  };

  ///@{
  /// kInherit, factor 1.0, by colour with zero components.
  KvGiMaterialColor() noexcept = default;
  KvGiMaterialColor(Method method, double factor, const KvCmEntityColor& color) noexcept
      : m_method(method), m_factor(factor), m_color(color)
  {
  }
  ///@}

  KV_ALLOC_OPERATORS

  ///@{
  /// The method property: the setter stores it, the getter returns it.
  Method method() const noexcept { return m_method; }
  void setMethod(Method method) noexcept { m_method = method; }
  ///@}
  ///@{
  /// The factor property: the setter stores it, the getter returns it.
  double factor() const noexcept { return m_factor; }
  void setFactor(double factor) noexcept { m_factor = factor; }
  ///@}
  ///@{
  /// The color property: the setter stores it, the getter returns it.
  const KvCmEntityColor& color() const noexcept { return m_color; }
  void setColor(const KvCmEntityColor& color) noexcept { m_color = color; }
  ///@}

  /// Method, factor (exactly) and colour word.
  bool operator==(const KvGiMaterialColor& other) const noexcept
  {
    return m_method == other.m_method && m_factor == other.m_factor && m_color == other.m_color;
  }
  /// The negation of ==.
  bool operator!=(const KvGiMaterialColor& other) const noexcept { return !(*this == other); }

 private:
  Method m_method = kInherit;
  double m_factor = 1.0;
  KvCmEntityColor m_color;
};
