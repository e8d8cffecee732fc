/// \file
/// The texture owns its definition: setDefinition copies into it, operator= and copyFrom give the
/// texture a copy of the source's. definition() hands out the held object itself (so a caller may
/// change it in place); definition(out) hands out a copy.
#pragma once

#include "gi/KvGiMaterialTexture.h"
#include "gi/KvGiVariant.h"

/// A procedural texture whose parameters are a tree of named values, its
/// definition (a KvGiVariant, normally a table). A new texture has no definition.
class KVROOT_API KvGiGenericTexture : public KvGiProceduralTexture {
  KV_RX_DECLARE_MEMBERS(KvGiGenericTexture);

  /// Same class, and either neither has a definition or both have equivalent ones.
  bool operator==(const KvGiMaterialTexture& other) const override;
  /// kGeneric.
  Type type() const override;
  /// Deep-copies definition into the definition already held, or makes the definition a new deep
  /// copy when there is none.
  virtual void setDefinition(const KvGiVariant& definition);
  /// A new deep copy of the definition into out, or a new undefined variant when there is none.
  virtual void definition(KvSmartPtr<KvGiVariant>& out) const;
  /// The definition held (shared), or null.
  virtual KvSmartPtr<KvGiVariant> definition() const;

  KvGiGenericTexture() = default;
  /// No definition when the source has none; otherwise a new deep copy of the source's.
  KvGiGenericTexture& operator=(const KvGiGenericTexture& source);
  /// No definition when the source has none; otherwise setDefinition with the source's.
  void copyFrom(const KvRxObject* pSource) override;

 private:
  KvSmartPtr<KvGiVariant> m_pDefinition;
};
