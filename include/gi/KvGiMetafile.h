/// \file
/// Declares KvGiMetafile.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"

/// A recorded picture (a metafile) that a renderer can play back.
class KVROOT_API KvGiMetafile : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiMetafile);

  /// Replaces the recorded bytes with a copy of nBytes bytes from pBytes.
  virtual void setBitsData(const unsigned char* pBytes, std::uint32_t nBytes) = 0;
  /// The recorded bytes, or null when the metafile does not hand them out. Default: null.
  virtual const unsigned char* bitsData() const;
  /// The number of recorded bytes.
  virtual std::uint32_t bitsSize() const = 0;

 protected:
  KvGiMetafile() = default;
};
