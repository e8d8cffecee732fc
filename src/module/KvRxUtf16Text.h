// The module layer's bridge between KvString and the platform layer's std::u16string texts.
#pragma once

#include <cstddef>
#include <string>

#include "text/KvString.h"

inline KvString kvrxFromUtf16(const std::u16string& text)
{
  return KvString(text.data(), static_cast<int>(text.size()));
}

inline std::u16string kvrxToUtf16(const KvString& text)
{
  return std::u16string(text.c_str(), static_cast<std::size_t>(text.getLength()));
}
