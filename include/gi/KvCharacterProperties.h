/// \file
/// Declares KvCharacterProperties.
#pragma once

#include <cstdint>

/// Two 32-bit values that a font module keeps per character; their meaning
/// is the module's.
struct KvCharacterProperties {
  std::int32_t m_nValue1 = 0;  ///< the first value
  std::int32_t m_nValue2 = 0;  ///< the second value
};
