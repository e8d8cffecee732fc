/// \file
/// Declares KvGiImageFileTexture.
#pragma once

#include "gi/KvGiMaterialTexture.h"
#include "text/KvString.h"

/// A texture whose image is read from a file, named by its source file name.
class KVROOT_API KvGiImageFileTexture : public KvGiImageTexture {
  KV_RX_DECLARE_MEMBERS(KvGiImageFileTexture);

  /// Same class and source file names equal with the string's case-sensitive comparison.
  bool operator==(const KvGiMaterialTexture& other) const override;
  ///@{
  /// The sourceFileName property: the setter stores it, the getter returns it.
  virtual void setSourceFileName(const KvString& fileName);
  virtual KvString sourceFileName() const;
  ///@}

  KvGiImageFileTexture() = default;
  /// Copies source's properties.
  KvGiImageFileTexture& operator=(const KvGiImageFileTexture& source);
  /// Through setSourceFileName from the source's sourceFileName.
  void copyFrom(const KvRxObject* pSource) override;

 private:
  KvString m_sourceFileName;
};
