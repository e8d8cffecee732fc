/// \file
/// Types of the kit's other libraries that the drawing interfaces pass and this library does not
/// define. The database stub, the conveyor geometry, path nodes, clip boundaries, mappers, images,
/// metafiles and plot style data go through as pointers or references and stay incomplete here;
/// the transparency is a value word, and the line weight and plot style name kinds are the values
/// the interfaces' defaults use.
#pragma once

#include <cstdint>

#include "rx/KvRootExport.h"

class KvDbStub;
class KvGiConveyorGeometry;
class KvGiPathNode;
class KvGiClipBoundary;
class KvGiMapper;
class KvGiRasterImage;
class KvGiMetafile;
class KvPsPlotStyleData;

namespace KvDb {
/// Line weights in hundredths of a millimetre; the negative values are the "by" kinds of the
/// drawing format.
enum LineWeight : std::int32_t { kLnWt000 = 0, kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };

/// How a plot style name is given.
enum PlotStyleNameType : std::int32_t {
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3
};
}  // namespace KvDb

/// The transparency of a drawing object as one 32-bit word, as the colour library keeps it; the
/// word 0 is what the traits' defaults give.
class KvCmTransparency {
 public:
  KvCmTransparency() noexcept = default;
  /// The transparency of a stored word.
  explicit KvCmTransparency(std::uint32_t word) noexcept : m_word(word) {}
  /// The word property.
  std::uint32_t word() const noexcept { return m_word; }
  /// Compares the whole word.
  bool operator==(const KvCmTransparency& other) const noexcept { return m_word == other.m_word; }
  /// The negation of ==.
  bool operator!=(const KvCmTransparency& other) const noexcept { return m_word != other.m_word; }

 private:
  std::uint32_t m_word = 0;
};
