/// \file
/// The material textures: value objects that say what a material's surface looks like.
///
///   KvGiMaterialTexture               the root (abstract)
///     KvGiImageTexture                textures made of an image (abstract)
///       KvGiImageFileTexture          an image read from a file
///     KvGiProceduralTexture           textures computed by the renderer (abstract)
///       KvGiWoodTexture, KvGiMarbleTexture, KvGiGenericTexture
///
/// Textures compare with operator==, which is true only between textures of the same class (isA())
/// whose fields are all equal; doubles compare exactly. The concrete ones copy with operator= and
/// with copyFrom, which accepts only an object of the texture's own class (anything else, null
/// included, throws code 4, eNotImplemented, and changes nothing).
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// The base of the material textures.
class KVROOT_API KvGiMaterialTexture : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiMaterialTexture);

  ///@{
  /// Whether other is of the same class.
  virtual bool operator==(const KvGiMaterialTexture& other) const;
  bool operator!=(const KvGiMaterialTexture& other) const { return !(*this == other); }
  ///@}

 protected:
  KvGiMaterialTexture() = default;
  /// Whether other is of this object's class (isA()) and a T, so that its fields can be read.
  template <class T>
  bool sameClassAs(const KvGiMaterialTexture& other, const T*& pOther) const
  {
    pOther = dynamic_cast<const T*>(&other);
    return pOther != nullptr && KvGiMaterialTexture::operator==(other);
  }
  /// The source of copyFrom as a T: code 4 (eNotImplemented) for null or any other object.
  template <class T>
  static KvSmartPtr<T> copySource(const KvRxObject* pSource)
  {
    KvSmartPtr<T> pTexture = T::cast(pSource);
    if (pTexture.isNull())
      throw KvError(eNotImplemented);
    return pTexture;
  }
};

/// A texture from an image.
class KVROOT_API KvGiImageTexture : public KvGiMaterialTexture {
  KV_RX_DECLARE_MEMBERS(KvGiImageTexture);

 protected:
  KvGiImageTexture() = default;
};

/// A texture computed from parameters.
class KVROOT_API KvGiProceduralTexture : public KvGiMaterialTexture {
  KV_RX_DECLARE_MEMBERS(KvGiProceduralTexture);

  /// The kinds of procedural texture.
  enum Type : std::int32_t { kWood = 0, kMarble = 1, kGeneric = 2 };

  /// The type property.
  virtual Type type() const = 0;

 protected:
  KvGiProceduralTexture() = default;
};
