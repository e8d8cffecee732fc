#include "error/KvAssert.h"

#include <cstdarg>

#include "rx/KvScopeExit.h"
#include "text/KvString.h"

namespace {

void builtInAssert(const char*, const char*, std::int32_t) {}

// Lets through just a null or empty group, so an assertion made without a group, which passes "",
// is reported by default.
bool builtInCheckGroup(const char* pGroup) { return pGroup == nullptr || *pGroup == 0; }

KvAssertFunc g_pAssert = &builtInAssert;
KvCheckAssertGroupFunc g_pCheckGroup = &builtInCheckGroup;
KvTraceFunc g_pTrace = nullptr;

// The platform's wide text as UTF-16. Where wchar_t is 16 bits (Windows) it already is; where it
// is 32 bits (Linux) it is UTF-32, and what is no Unicode scalar value (a surrogate, or above
// U+10FFFF) becomes U+FFFD.
KvString utf16Of(const wchar_t* pText)
{
  KvString result;
  if (pText == nullptr)
    return result;
  if constexpr (sizeof(wchar_t) == sizeof(KvChar)) {
    for (; *pText != 0; ++pText)
      result += static_cast<KvChar>(*pText);
    return result;
  }
  for (; *pText != 0; ++pText) {
    // A 32-bit unit: a negative one becomes a value above U+10FFFF, replaced below. The check
    // takes wchar_t for a narrow character.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse)
    std::uint32_t c = static_cast<std::uint32_t>(*pText);
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
      c = 0xFFFD;
    if (c < 0x10000) {
      result += static_cast<KvChar>(c);
    } else {
      c -= 0x10000;
      result += static_cast<KvChar>(0xD800 + (c >> 10));
      result += static_cast<KvChar>(0xDC00 + (c & 0x3FF));
    }
  }
  return result;
}

void traceV(KvTraceFunc pTrace, const KvChar* pFormat, va_list args)
{
  KvString message;
  message.formatV(pFormat, args);
  pTrace(message.c_str());
}

}  // namespace

KvAssertFunc kvSetAssertFunc(KvAssertFunc pHandler)
{
  const KvAssertFunc pPrevious = g_pAssert;
  // Null brings back the built-in handler, so KvAssert() can call through the pointer without a
  // test.
  g_pAssert = pHandler != nullptr ? pHandler : &builtInAssert;
  return pPrevious;
}

KvCheckAssertGroupFunc kvSetCheckAssertGroupFunc(KvCheckAssertGroupFunc pFilter)
{
  const KvCheckAssertGroupFunc pPrevious = g_pCheckGroup;
  g_pCheckGroup = pFilter != nullptr ? pFilter : &builtInCheckGroup;
  return pPrevious;
}

KvTraceFunc kvSetTraceFunc(KvTraceFunc pTrace)
{
  const KvTraceFunc pPrevious = g_pTrace;
  // Null is stored as it is here and turns tracing off.
  g_pTrace = pTrace;
  return pPrevious;
}

void KvAssert(const char* pExpression, const char* pFileName, std::int32_t nLine)
{
  KvAssert("", pExpression, pFileName, nLine);
}

void KvAssert(const char* pGroup, const char* pExpression, const char* pFileName, std::int32_t nLine)
{
  if (g_pCheckGroup(pGroup))
    g_pAssert(pExpression, pFileName, nLine);
}

void KvTrace(const KvChar* pFormat, ...)
{
  const KvTraceFunc pTrace = g_pTrace;
  if (pTrace == nullptr)
    return;
  va_list args;
  va_start(args, pFormat);
  const auto end = kvrxScopeExit([&args] { va_end(args); });
  traceV(pTrace, pFormat, args);
}

void KvTrace(const wchar_t* pFormat, ...)
{
  const KvTraceFunc pTrace = g_pTrace;
  if (pTrace == nullptr)
    return;
  const KvString format = utf16Of(pFormat);
  va_list args;
  va_start(args, pFormat);
  const auto end = kvrxScopeExit([&args] { va_end(args); });
  traceV(pTrace, format.c_str(), args);
}
