#include "platform/KvPlatformCodePage.h"

#include <atomic>

#include "platform/win32/KvWin32.h"

namespace kvplatform {
namespace {

// 0 until the host sets one: then the system's own ANSI code page serves.
std::atomic<std::uint32_t> g_ansiCodePage{0};

std::uint32_t resolve(std::uint32_t codePage) { return (codePage == 0 || codePage == 3) ? ansiCodePage() : codePage; }

}  // namespace

std::uint32_t ansiCodePage() noexcept
{
  const std::uint32_t codePage = g_ansiCodePage.load(std::memory_order_relaxed);
  return codePage != 0 ? codePage : static_cast<std::uint32_t>(GetACP());
}

void storeAnsiCodePage(std::uint32_t codePage) noexcept { g_ansiCodePage.store(codePage, std::memory_order_relaxed); }

// The system converts without any state of ours: nothing is opened or kept.
struct CodePageConverters::Converter {};
struct CodePageConverters::Impl {};

CodePageConverters::CodePageConverters() : m_pImpl(new Impl()) {}

CodePageConverters::~CodePageConverters() = default;

void CodePageConverters::reset() {}

CodePageConverters::Converter* CodePageConverters::find(std::uint32_t) { return nullptr; }

bool CodePageConverters::isValid(std::uint32_t codePage) { return IsValidCodePage(resolve(codePage)) != FALSE; }

// No best fit: a character the code page lacks is no character of it, rather than a look-alike.
int CodePageConverters::encodeUnit(std::uint32_t codePage, KvChar ch, unsigned char bytes[2])
{
  codePage = resolve(codePage);
  const wchar_t unit = static_cast<wchar_t>(ch);
  char out[8];
  BOOL bDefaultUsed = FALSE;
  const int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &unit, 1, out, sizeof out, nullptr, &bDefaultUsed);
  if (n < 1 || n > 2 || bDefaultUsed)
    return 0;
  bytes[0] = static_cast<unsigned char>(out[0]);
  bytes[1] = n == 2 ? static_cast<unsigned char>(out[1]) : 0;
  return n;
}

bool CodePageConverters::decodeBytes(std::uint32_t codePage, const unsigned char* bytes, int count, KvChar& ch)
{
  if (count < 1 || count > 2)
    return false;
  wchar_t out[4];
  const int n =
      MultiByteToWideChar(resolve(codePage), MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes), count, out, 4);
  if (n != 1)
    return false;
  ch = static_cast<KvChar>(out[0]);
  return true;
}

bool CodePageConverters::isLeadByte(std::uint32_t codePage, unsigned char byte)
{
  return IsDBCSLeadByteEx(resolve(codePage), byte) != FALSE;
}

}  // namespace kvplatform
