/// \file
/// The two standard 256-entry Color Index (ACI) palettes and the conversions between indices and
/// colours.
///
/// Entries are colour references: red in bits 0-7, green in 8-15, blue in 16-23, bits 24-31 zero
/// (note: the reverse of KvCmEntityColor's byte order). Entry i is the colour of ACI index i; entry
/// 0 is the palette's background colour and is never the answer of a lookup. The palettes are
/// constant tables that live as long as the library; their pointers may be kept.
#pragma once

#include <cstdint>

#include "rx/KvRootExport.h"

/// The palette for dark backgrounds (the one KvCmEntityColor::mLUT holds).
KVROOT_API const std::uint32_t* kvcmDwgDarkPalette() noexcept;
/// The palette for light backgrounds.
KVROOT_API const std::uint32_t* kvcmDwgLightPalette() noexcept;
/// The light palette when any component of the background colour reference is 128 or more, else
/// the dark palette.
KVROOT_API const std::uint32_t* kvcmDwgPalette(std::uint32_t background) noexcept;

/// Entry index of pPalette for index 1 to 255; any other index throws KvError_InvalidIndex (code
/// 28). A null palette throws code 5 (eInvalidInput).
KVROOT_API std::uint32_t kvcmLookupRGB(int index, const std::uint32_t* pPalette);

/// The index 1 to 255 of the palette entry nearest to colour (a colour reference), by the
/// perceptual weights 30, 59 and 11 on the squared red, green and blue differences. Of equally
/// near entries the lowest index wins. pPalette must hold 256 entries; null throws code 5.
KVROOT_API std::uint8_t kvcmLookupACI(std::uint32_t colour, const std::uint32_t* pPalette);
