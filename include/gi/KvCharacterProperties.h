// KvCharacterProperties: two 32-bit values that a font module keeps per character; their meaning
// is the module's.
#pragma once

#include <cstdint>

struct KvCharacterProperties {
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = 0;
};
