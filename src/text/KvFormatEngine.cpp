#include "text/KvFormatEngine.h"

#include <atomic>
#include <cfenv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "error/KvError.h"
#include "platform/KvPlatformNumeric.h"
#include "text/KvFormatFloating.h"

namespace kvformat {
namespace {

// The longest text a string can hold, the terminator not counted.
constexpr long long kMaxLength = INT_MAX - 1;

void defaultNarrowToWide(const char* pBytes, int nLength, std::u16string& rOut)
{
  for (int i = 0; i < nLength; ++i)
    rOut.push_back(static_cast<KvChar>(static_cast<unsigned char>(pBytes[i])));
}

void defaultWideToNarrow(const KvChar* pChars, int nLength, std::string& rOut)
{
  for (int i = 0; i < nLength; ++i)
    rOut.push_back(pChars[i] <= 0xFF ? static_cast<char>(pChars[i]) : '?');
}

std::atomic<NarrowToWide> g_narrowToWide{&defaultNarrowToWide};
std::atomic<WideToNarrow> g_wideToNarrow{&defaultWideToNarrow};

// What a conversion character stands for: which argument it takes and how it is written.
enum class Kind { kOther, kCharacter, kText, kSigned, kUnsigned, kFixed, kFloating, kPointer, kCount };

Kind kindOf(char conversion)
{
  switch (conversion) {
    case 'c':
    case 'C': return Kind::kCharacter;
    case 's':
    case 'S': return Kind::kText;
    case 'd':
    case 'i': return Kind::kSigned;
    case 'o':
    case 'u':
    case 'x':
    case 'X': return Kind::kUnsigned;
    case 'f': return Kind::kFixed;
    case 'e':
    case 'E':
    case 'g':
    case 'G': return Kind::kFloating;
    case 'p': return Kind::kPointer;
    case 'n': return Kind::kCount;
    default: return Kind::kOther;
  }
}

// One parsed conversion directive.
struct Directive {
  bool bLeft = false;
  bool bPlus = false;
  bool bSpace = false;
  bool bZero = false;
  int nHashes = 0;
  long long nWidth = 0;
  bool bPrecision = false;
  long long nPrecision = 0;
  int nBits = 32;             // integer argument width: 8, 16, 32 or 64
  bool bForceNarrow = false;  // h: narrow text and characters
  bool bForceWide = false;    // l, w: wide text and characters
  char conversion = 0;
  Kind kind = Kind::kOther;
};

// The argument a conversion consumed.
struct Arg {
  long long nSigned = 0;
  unsigned long long nUnsigned = 0;
  double dValue = 0;
  const void* pPointer = nullptr;
  bool bWide = false;         // for text and characters: the argument is wide
  long long nTextLength = 0;  // for text: its length, measured once and cut to the precision
};

constexpr char kNull[] = "(null)";
constexpr int kNullLength = 6;

long long saturatingDigit(long long n, int digit) { return n > (LLONG_MAX - digit) / 10 ? LLONG_MAX : n * 10 + digit; }

template <class C>
bool isDigit(C c)
{
  return c >= '0' && c <= '9';
}

// Whether a text or character conversion takes the wide form. The format's own width is the
// default of the lower-case letters; the upper-case letters take the other width.
bool wideArgument(const Directive& directive, bool bFormatWide)
{
  if (directive.bForceNarrow)
    return false;
  if (directive.bForceWide)
    return true;
  const bool bUpper = directive.conversion == 'S' || directive.conversion == 'C';
  return bUpper ? !bFormatWide : bFormatWide;
}

// The integer width of the l size prefix: the platform's long (64 bits on Linux, 32 on Windows).
constexpr int kLongBits = static_cast<int>(sizeof(long) * CHAR_BIT);

template <class C>
const C* parseFlags(const C* p, Directive& directive)
{
  for (;; ++p) {
    if (*p == '-')
      directive.bLeft = true;
    else if (*p == '+')
      directive.bPlus = true;
    else if (*p == ' ')
      directive.bSpace = true;
    else if (*p == '#')
      ++directive.nHashes;
    else if (*p == '0')
      directive.bZero = true;
    else
      return p;
  }
}

// The width and the precision, as digits or '*' (whose argument is consumed).
template <class C>
const C* parseWidthAndPrecision(const C* p, Directive& directive, va_list* pArgs)
{
  if (*p == '*') {
    const int n = va_arg(*pArgs, int);
    if (n < 0) {
      directive.bLeft = true;
      directive.nWidth = -static_cast<long long>(n);
    } else {
      directive.nWidth = n;
    }
    ++p;
  } else {
    for (; isDigit(*p); ++p)
      directive.nWidth = saturatingDigit(directive.nWidth, *p - '0');
  }
  if (*p != '.')
    return p;
  ++p;
  directive.bPrecision = true;
  if (*p == '*') {
    const int n = va_arg(*pArgs, int);
    directive.bPrecision = n >= 0;  // a negative precision counts as none
    directive.nPrecision = n >= 0 ? n : 0;
    return p + 1;
  }
  for (; isDigit(*p); ++p)
    directive.nPrecision = saturatingDigit(directive.nPrecision, *p - '0');
  return p;
}

// The size prefixes, in any number and order; the last one of a kind wins.
template <class C>
const C* parseSize(const C* p, Directive& directive)
{
  for (;; ++p) {
    if (*p == 'h') {
      directive.bForceNarrow = true;
      directive.bForceWide = false;
      directive.nBits = 16;
      if (p[1] == 'h') {
        directive.nBits = 8;
        ++p;
      }
    } else if (*p == 'l') {
      if (p[1] == 'l') {
        directive.nBits = 64;
        ++p;
      } else {
        directive.bForceWide = true;
        directive.bForceNarrow = false;
        directive.nBits = kLongBits;
      }
    } else if (*p == 'w') {
      directive.bForceWide = true;
      directive.bForceNarrow = false;
    } else if (*p == 'I') {
      if (p[1] == '6' && p[2] == '4') {
        directive.nBits = 64;
        p += 2;
      } else if (p[1] == '3' && p[2] == '2') {
        directive.nBits = 32;
        p += 2;
      } else {
        directive.nBits = 64;  // pointer width
      }
    } else if (*p == 'z' || *p == 'j' || *p == 't') {
      directive.nBits = 64;
    } else if (*p != 'F' && *p != 'L' && *p != 'N') {
      return p;
    }
  }
}

// Parses the directive after a '%' and consumes its '*' arguments; returns the position of
// the conversion character (a zero when the format ends inside the directive).
template <class C>
const C* parseDirective(const C* p, Directive& directive, va_list* pArgs)
{
  // Most conversions have no flag, width, precision or size: no conversion letter is one of those.
  if (*p > 0 && *p < 0x80) {
    directive.kind = kindOf(static_cast<char>(*p));
    if (directive.kind != Kind::kOther) {
      directive.conversion = static_cast<char>(*p);
      return p;
    }
  }
  p = parseSize(parseWidthAndPrecision(parseFlags(p, directive), directive, pArgs), directive);
  directive.conversion = (*p > 0 && *p < 0x80) ? static_cast<char>(*p) : '?';
  if (*p == 0)
    directive.conversion = 0;
  directive.kind = kindOf(directive.conversion);
  return p;
}

// Length of zero-terminated text, reading at most nLimit units.
template <class T>
long long boundedLength(const T* p, long long nLimit)
{
  long long n = 0;
  while (n < nLimit && p[n] != 0)
    ++n;
  return n;
}

long long textLength(const Arg& arg, const Directive& directive)
{
  const long long nLimit = directive.bPrecision ? directive.nPrecision : LLONG_MAX;
  if (arg.pPointer == nullptr)
    return kNullLength < nLimit ? kNullLength : nLimit;
  return arg.bWide ? boundedLength(static_cast<const KvChar*>(arg.pPointer), nLimit)
                   : boundedLength(static_cast<const char*>(arg.pPointer), nLimit);
}

// Consumes the argument of a conversion.
Arg fetchArg(const Directive& directive, bool bFormatWide, va_list* pArgs)
{
  Arg arg;
  switch (directive.kind) {
    case Kind::kCharacter:
      arg.nSigned = va_arg(*pArgs, int);
      arg.bWide = wideArgument(directive, bFormatWide);
      break;
    case Kind::kText:
      arg.pPointer = va_arg(*pArgs, const void*);
      arg.bWide = wideArgument(directive, bFormatWide);
      arg.nTextLength = textLength(arg, directive);
      break;
    case Kind::kSigned:
      if (directive.nBits == 64)
        arg.nSigned = va_arg(*pArgs, long long);
      else {
        const int n = va_arg(*pArgs, int);
        arg.nSigned = directive.nBits == 8    ? static_cast<signed char>(n)
                      : directive.nBits == 16 ? static_cast<short>(n)
                                              : n;
      }
      break;
    case Kind::kUnsigned:
      if (directive.nBits == 64)
        arg.nUnsigned = va_arg(*pArgs, unsigned long long);
      else {
        const unsigned n = va_arg(*pArgs, unsigned);
        arg.nUnsigned = directive.nBits == 8    ? static_cast<unsigned char>(n)
                        : directive.nBits == 16 ? static_cast<unsigned short>(n)
                                                : n;
      }
      break;
    case Kind::kFixed:
    case Kind::kFloating: arg.dValue = va_arg(*pArgs, double); break;
    case Kind::kPointer:
    case Kind::kCount: arg.pPointer = va_arg(*pArgs, const void*); break;
    case Kind::kOther: break;
  }
  return arg;
}

// Walks the format: ordinary runs, "%%" and each conversion with its argument go to the handler.
template <class C, class Handler>
void walk(const C* pFormat, va_list args, Handler& handler)
{
  constexpr bool bFormatWide = sizeof(C) > 1;
  va_list walking;
  va_copy(walking, args);
  const C* p = pFormat;
  while (*p != 0) {
    if (*p != '%') {
      const C* pRun = p;
      while (*p != 0 && *p != '%')
        ++p;
      handler.literal(pRun, p - pRun);
      continue;
    }
    if (p[1] == '%') {
      handler.percent();
      p += 2;
      continue;
    }
    Directive directive;
    p = parseDirective(p + 1, directive, &walking);
    if (directive.conversion == 0)
      break;  // the format ends inside a directive
    handler.conversion(directive, fetchArg(directive, bFormatWide, &walking), static_cast<C>(*p));
    ++p;
  }
  va_end(walking);
}

// The estimate.
template <class C>
class Estimator {
 public:
  Estimator(const void* pBegin, const void* pEnd) : m_pBegin(pBegin), m_pEnd(pEnd) {}

  void literal(const C*, long long n) { add(n * kUnit); }
  void percent() { add(kUnit); }
  void conversion(const Directive& directive, const Arg& arg, C)
  {
    add(2LL * directive.nHashes);
    const long long w = directive.nWidth;
    const long long p = directive.nPrecision;
    long long nItem = 0;
    switch (directive.kind) {
      case Kind::kCharacter: nItem = cutAndWiden(2, directive); break;
      case Kind::kText: {
        if (arg.pPointer != nullptr && inRange(arg.pPointer))
          m_bAliases = true;
        // Measured no further than the precision: the text need not be terminated beyond it.
        const long long n = arg.nTextLength;
        nItem = cutAndWiden(n < 1 ? 1 : n, directive);
        break;
      }
      case Kind::kSigned:
      case Kind::kUnsigned:
      case Kind::kPointer: nItem = larger(32, sum(w, p)); break;
      case Kind::kFloating: nItem = larger(128, sum(w, p)); break;
      case Kind::kFixed: nItem = larger(128, sum(p, 319)); break;
      case Kind::kCount:
      case Kind::kOther: break;
    }
    add(nItem);
  }

  bool inRange(const void* p) const
  {
    std::less<const void*> less;
    return !less(p, m_pBegin) && less(p, m_pEnd);
  }

  long long total() const { return m_nTotal; }
  bool aliases() const { return m_bAliases; }

 private:
  static constexpr long long kUnit = sizeof(C) > 1 ? 2 : 1;

  static long long larger(long long a, long long b) { return a > b ? a : b; }
  static long long sum(long long a, long long b) { return a > LLONG_MAX - b ? LLONG_MAX : a + b; }
  static long long cutAndWiden(long long n, const Directive& directive)
  {
    if (directive.bPrecision && directive.nPrecision < n)
      n = directive.nPrecision;
    return larger(n, directive.nWidth);
  }
  void add(long long n) { m_nTotal = sum(m_nTotal, n); }

  const void* m_pBegin;
  const void* m_pEnd;
  long long m_nTotal = 0;
  bool m_bAliases = false;
};

// The output: stores what fits into the buffer and counts all of it.
template <class C>
class Sink {
 public:
  Sink(C* pBuffer, long long nCapacity) : m_pBuffer(pBuffer), m_nCapacity(nCapacity) {}

  template <class T>
  void put(const T* p, long long n)
  {
    long long nRoom = m_nCapacity - m_nLength;
    if (nRoom > n)
      nRoom = n;
    for (long long i = 0; i < nRoom; ++i)
      m_pBuffer[m_nLength + i] = widen(p[i]);
    advance(n);
  }
  void fill(C c, long long n)
  {
    if (n <= 0)
      return;
    long long nRoom = m_nCapacity - m_nLength;
    if (nRoom > n)
      nRoom = n;
    for (long long i = 0; i < nRoom; ++i)
      m_pBuffer[m_nLength + i] = c;
    advance(n);
  }
  long long length() const { return m_nLength; }

 private:
  // Narrow text reaching a wide sink is ASCII here (numbers, "(null)", literal conversion
  // characters); converted text arrives already in the sink's width.
  static C widen(char c) { return static_cast<C>(static_cast<unsigned char>(c)); }
  static C widen(KvChar c) { return static_cast<C>(c); }

  void advance(long long n)
  {
    m_nLength += n;
    if (m_nLength > kMaxLength)
      throw KvError(eOutOfMemory);
  }

  C* m_pBuffer;
  long long m_nCapacity;
  long long m_nLength = 0;
};

// A narrow scratch buffer for what snprintf writes: on the stack for ordinary numbers, on the heap
// for long ones (a precision of 300, a width of 5000).
class NumberText {
 public:
  template <class... Args>
  NumberText(const char* pDirective, Args... args)
  {
    int n = std::snprintf(m_local, sizeof m_local, pDirective, args...);
    if (n >= static_cast<int>(sizeof m_local)) {
      m_heap.reset(new (std::nothrow) char[static_cast<std::size_t>(n) + 1]);
      if (!m_heap)
        throw KvError(eOutOfMemory);
      n = std::snprintf(m_heap.get(), static_cast<std::size_t>(n) + 1, pDirective, args...);
    }
    if (n < 0)  // only a length the C library cannot represent fails here
      throw KvError(eOutOfMemory);
    m_nLength = n;
  }
  const char* text() const { return m_heap ? m_heap.get() : m_local; }
  int length() const { return m_nLength; }

 private:
  char m_local[128];
  std::unique_ptr<char[]> m_heap;
  int m_nLength = 0;
};

// The digits of n in the base, right-aligned in pOut[0 .. kMaxDigits); none for 0. Returns their
// number.
constexpr int kMaxDigits = 22;  // a 64-bit value in octal
template <unsigned kBase>
char* digitsIn(unsigned long long n, const char* pAlphabet, char* pEnd)
{
  // A constant base lets the compiler divide by multiplication.
  for (; n != 0; n /= kBase)
    *--pEnd = pAlphabet[n % kBase];
  return pEnd;
}

// Decimal digits two at a time, in 32 bits while the value fits: a chain of half as many
// multiplications, each of them cheaper.
char* decimalDigitsIn(unsigned long long n, char* pEnd)
{
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354"
      "555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
  for (; n > 0xFFFFFFFFULL; n /= 100) {
    const char* const pPair = kPairs + 2 * (n % 100);
    *--pEnd = pPair[1];
    *--pEnd = pPair[0];
  }
  std::uint32_t m = static_cast<std::uint32_t>(n);
  for (; m >= 100; m /= 100) {
    const char* const pPair = kPairs + 2 * (m % 100);
    *--pEnd = pPair[1];
    *--pEnd = pPair[0];
  }
  if (m >= 10) {
    *--pEnd = kPairs[2 * m + 1];
    *--pEnd = kPairs[2 * m];
  } else if (m != 0) {
    *--pEnd = static_cast<char>('0' + m);
  }
  return pEnd;
}

int digitsOf(unsigned long long n, int nBase, bool bUpper, char* pOut)
{
  const char* const pAlphabet = bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
  char* const pEnd = pOut + kMaxDigits;
  const char* const pBegin = nBase == 16  ? digitsIn<16>(n, pAlphabet, pEnd)
                             : nBase == 8 ? digitsIn<8>(n, pAlphabet, pEnd)
                                          : decimalDigitsIn(n, pEnd);
  return static_cast<int>(pEnd - pBegin);
}

// Builds "%<flags>*.*<conversion>" for snprintf.
void buildFloatingDirective(const Directive& directive, char* pOut)
{
  *pOut++ = '%';
  if (directive.bLeft)
    *pOut++ = '-';
  if (directive.bPlus)
    *pOut++ = '+';
  if (directive.bSpace)
    *pOut++ = ' ';
  if (directive.nHashes > 0)
    *pOut++ = '#';
  if (directive.bZero)
    *pOut++ = '0';
  *pOut++ = '*';
  *pOut++ = '.';
  *pOut++ = '*';
  *pOut++ = directive.conversion;
  *pOut = 0;
}

int clampInt(long long n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// The formatting pass.
template <class C>
class Writer {
 public:
  Writer(C* pBuffer, long long nCapacity) : m_sink(pBuffer, nCapacity) {}

  void literal(const C* p, long long n) { m_sink.put(p, n); }
  void percent()
  {
    const C c = '%';
    m_sink.put(&c, 1);
  }
  void conversion(const Directive& directive, const Arg& arg, C conversionChar)
  {
    switch (directive.kind) {
      case Kind::kCharacter: character(directive, arg); break;
      case Kind::kText: text(directive, arg); break;
      case Kind::kSigned:
        integer(directive,
                arg.nSigned < 0 ? 0ULL - static_cast<unsigned long long>(arg.nSigned)
                                : static_cast<unsigned long long>(arg.nSigned),
                arg.nSigned < 0);
        break;
      case Kind::kUnsigned: integer(directive, arg.nUnsigned, false); break;
      case Kind::kFixed:
      case Kind::kFloating: floating(directive, arg.dValue); break;
      case Kind::kPointer: {
        char digits[kMaxDigits];
        const int n =
            digitsOf(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(arg.pPointer)), 16, true, digits);
        char text[16];
        std::memset(text, '0', sizeof text);
        std::memcpy(text + sizeof text - n, digits + kMaxDigits - n, static_cast<std::size_t>(n));
        padded(directive, text, 16);
        break;
      }
      case Kind::kCount: break;  // the pointer was consumed; nothing is written through it
      case Kind::kOther: m_sink.put(&conversionChar, 1); break;
    }
  }

  long long length() const { return m_sink.length(); }
  // Only characters and converted texts can put a zero into the text: the format and the text
  // arguments end at theirs, and numbers hold none.
  bool mayHoldZero() const { return m_bMayHoldZero; }

 private:
  static constexpr bool kWide = sizeof(C) > 1;

  // Integers are written here rather than by the C library: they are most of what the library
  // formats, and the C library's call costs more than the rest of a short format together.
  // The rules are C's, which the original platform shares for integers: the precision is the
  // least number of digits (a precision of 0 writes no digit for 0), the 0 flag pads to the width
  // after sign and prefix unless a precision or - is given, # gives octal a leading 0 and
  // non-zero hexadecimal its 0x or 0X, and + and space only sign the signed conversions.
  void integer(const Directive& directive, unsigned long long nMagnitude, bool bNegative)
  {
    const bool bSigned = directive.kind == Kind::kSigned;
    const int nBase = directive.conversion == 'o'                                    ? 8
                      : (directive.conversion == 'x' || directive.conversion == 'X') ? 16
                                                                                     : 10;
    char digits[kMaxDigits + 1];  // one more for a plain conversion's sign
    const long long nDigits = digitsOf(nMagnitude, nBase, directive.conversion == 'X', digits + 1);
    if (directive.nWidth == 0 && !directive.bPrecision && directive.nHashes == 0 && !directive.bPlus &&
        !directive.bSpace) {
      // No flag, width or precision: the sign and the digits, "0" for zero.
      char* pFirst = digits + 1 + kMaxDigits - nDigits;
      if (nDigits == 0)
        *--pFirst = '0';
      if (bNegative)
        *--pFirst = '-';
      m_sink.put(pFirst, digits + 1 + kMaxDigits - pFirst);
      return;
    }
    char prefix[2];
    int nPrefix = 0;
    if (bSigned && (bNegative || directive.bPlus || directive.bSpace))
      prefix[nPrefix++] = bNegative ? '-' : directive.bPlus ? '+' : ' ';
    if (nBase == 16 && directive.nHashes > 0 && nMagnitude != 0) {
      prefix[nPrefix++] = '0';
      prefix[nPrefix++] = directive.conversion;
    }
    const long long nPrecision = directive.bPrecision ? directive.nPrecision : 1;
    long long nZeros = nDigits < nPrecision ? nPrecision - nDigits : 0;
    if (nBase == 8 && directive.nHashes > 0 && nZeros == 0)
      nZeros = 1;  // the digits themselves never start with a 0
    long long nBody = nPrefix + nZeros + nDigits;
    if (directive.bZero && !directive.bLeft && !directive.bPrecision && directive.nWidth > nBody) {
      nZeros += directive.nWidth - nBody;
      nBody = directive.nWidth;
    }
    if (!directive.bLeft)
      m_sink.fill(C(' '), directive.nWidth - nBody);
    m_sink.put(prefix, nPrefix);
    m_sink.fill(C('0'), nZeros);
    m_sink.put(digits + 1 + kMaxDigits - nDigits, nDigits);
    if (directive.bLeft)
      m_sink.fill(C(' '), directive.nWidth - nBody);
  }

  // Floating numbers are laid out here from the library's own digits, as the C library lays them
  // out, with its locale's decimal point. The digits are correctly rounded in round-to-nearest
  // only; in another rounding mode, which the C library honours, the C library writes them.
  void floating(const Directive& directive, double dValue)
  {
    if (std::fegetround() != FE_TONEAREST) {
      floatingByTheCLibrary(directive, dValue);
      return;
    }
    char scratch[kvtext::kDecimalDigitsScratch];
    const FloatingText t =
        floatingText(dValue, directive.conversion, directive.bPrecision ? clampInt(directive.nPrecision) : -1,
                     directive.nHashes > 0, directive.bPlus, directive.bSpace, scratch);
    const char* const pPoint = kvplatform::decimalPoint();
    const long long nPoint = static_cast<long long>(std::strlen(pPoint));
    // The width counts the point as one character, however many bytes it takes.
    const long long nPad = clampInt(directive.nWidth) - t.length(1);
    // Zeros pad after the sign; infinities and not-a-numbers are padded with spaces.
    const bool bZeros = directive.bZero && !directive.bLeft && t.special == nullptr;
    if (!directive.bLeft && !bZeros)
      m_sink.fill(C(' '), nPad);
    if (t.sign != 0)
      m_sink.put(&t.sign, 1);
    if (bZeros)
      m_sink.fill(C('0'), nPad);
    if (t.special != nullptr) {
      m_sink.put(t.special, 3);
    } else {
      m_sink.put(t.integerDigits, t.nIntegerDigits);
      m_sink.fill(C('0'), t.nIntegerZeros);
      if (t.point)
        m_sink.put(pPoint, nPoint);
      m_sink.fill(C('0'), t.nLeadingZeros);
      m_sink.put(t.fractionDigits, t.nFractionDigits);
      m_sink.fill(C('0'), t.nTrailingZeros);
      m_sink.put(t.exponent, t.nExponent);
    }
    if (directive.bLeft)
      m_sink.fill(C(' '), nPad);
  }

  void floatingByTheCLibrary(const Directive& directive, double dValue)
  {
    char directiveText[16];
    buildFloatingDirective(directive, directiveText);
    const NumberText number(directiveText, clampInt(directive.nWidth),
                            directive.bPrecision ? clampInt(directive.nPrecision) : -1, dValue);
    m_sink.put(number.text(), number.length());
  }

  // Writes n units of text padded to the width (zeros with the 0 flag, as the original did).
  template <class T>
  void padded(const Directive& directive, const T* p, long long n)
  {
    const long long nPad = directive.nWidth - n;
    if (!directive.bLeft)
      m_sink.fill(directive.bZero ? C('0') : C(' '), nPad);
    m_sink.put(p, n);
    if (directive.bLeft)
      m_sink.fill(C(' '), nPad);
  }

  void character(const Directive& directive, const Arg& arg)
  {
    m_bMayHoldZero = true;
    if (arg.bWide == kWide) {
      const C c = static_cast<C>(arg.nSigned);
      padded(directive, &c, 1);
    } else if (arg.bWide) {
      const KvChar c = static_cast<KvChar>(arg.nSigned);
      converted(directive, &c, 1);
    } else {
      const char c = static_cast<char>(arg.nSigned);
      converted(directive, &c, 1);
    }
  }

  void text(const Directive& directive, const Arg& arg)
  {
    const long long n = arg.nTextLength;
    if (arg.pPointer == nullptr)
      padded(directive, kNull, n);
    else if (arg.bWide == kWide)
      padded(directive, static_cast<const C*>(arg.pPointer), n);
    else if (arg.bWide)
      converted(directive, static_cast<const KvChar*>(arg.pPointer), n);
    else
      converted(directive, static_cast<const char*>(arg.pPointer), n);
  }

  // Text of the other width: converted, then cut to the precision (a conversion may lengthen it).
  void converted(const Directive& directive, const char* p, long long n)
  {
    std::u16string out;
    g_narrowToWide.load(std::memory_order_acquire)(p, clampInt(n), out);
    emitConverted(directive, out);
  }
  void converted(const Directive& directive, const KvChar* p, long long n)
  {
    std::string out;
    g_wideToNarrow.load(std::memory_order_acquire)(p, clampInt(n), out);
    emitConverted(directive, out);
  }
  template <class Str>
  void emitConverted(const Directive& directive, const Str& out)
  {
    m_bMayHoldZero = true;
    long long n = static_cast<long long>(out.size());
    if (directive.bPrecision && directive.nPrecision < n)
      n = directive.nPrecision;
    padded(directive, out.data(), n);
  }

  Sink<C> m_sink;
  bool m_bMayHoldZero = false;  // a character or a converted text was written
};

template <class C>
int estimateOf(const C* pFormat, va_list args, const void* pBegin, const void* pEnd, bool* pAliases)
{
  Estimator<C> estimator(pBegin, pEnd);
  if (pFormat != nullptr) {
    walk(pFormat, args, estimator);
    if (estimator.inRange(pFormat))
      *pAliases = true;
  }
  if (estimator.aliases())
    *pAliases = true;
  if (estimator.total() > kMaxLength)
    throw KvError(eOutOfMemory);
  return static_cast<int>(estimator.total());
}

// The estimate and the text in one walk over the format.
template <class C>
class EstimatingWriter {
 public:
  EstimatingWriter(C* pBuffer, long long nCapacity, const void* pBegin, const void* pEnd)
      : m_estimator(pBegin, pEnd), m_writer(pBuffer, nCapacity)
  {
  }
  void literal(const C* p, long long n)
  {
    m_estimator.literal(p, n);
    m_writer.literal(p, n);
  }
  void percent()
  {
    m_estimator.percent();
    m_writer.percent();
  }
  void conversion(const Directive& directive, const Arg& arg, C conversionChar)
  {
    m_estimator.conversion(directive, arg, conversionChar);
    m_writer.conversion(directive, arg, conversionChar);
  }
  const Estimator<C>& estimator() const { return m_estimator; }
  const Writer<C>& writer() const { return m_writer; }

 private:
  Estimator<C> m_estimator;
  Writer<C> m_writer;
};

template <class C>
Formatted estimatedFormatOf(C* pBuffer, int nCapacity, const C* pFormat, va_list args, const void* pBegin,
                            const void* pEnd)
{
  EstimatingWriter<C> both(pBuffer, nCapacity > 0 ? nCapacity : 0, pBegin, pEnd);
  walk(pFormat, args, both);
  const Estimator<C>& estimator = both.estimator();
  if (estimator.total() > kMaxLength)
    throw KvError(eOutOfMemory);
  Formatted result;
  result.nLength = static_cast<int>(both.writer().length());
  result.nEstimate = static_cast<int>(estimator.total());
  result.bAliases = estimator.aliases() || estimator.inRange(pFormat);
  result.bMayHoldZero = both.writer().mayHoldZero();
  return result;
}

template <class C>
int formatOf(C* pBuffer, int nCapacity, const C* pFormat, va_list args)
{
  Writer<C> writer(pBuffer, nCapacity > 0 ? nCapacity : 0);
  if (pFormat != nullptr)
    walk(pFormat, args, writer);
  return static_cast<int>(writer.length());
}

}  // namespace

int estimate(const KvChar* pFormat, va_list args, const void* pRangeBegin, const void* pRangeEnd, bool* pAliases)
{
  return estimateOf(pFormat, args, pRangeBegin, pRangeEnd, pAliases);
}

int estimate(const char* pFormat, va_list args, const void* pRangeBegin, const void* pRangeEnd, bool* pAliases)
{
  return estimateOf(pFormat, args, pRangeBegin, pRangeEnd, pAliases);
}

int format(KvChar* pBuffer, int nCapacity, const KvChar* pFormat, va_list args)
{
  return formatOf(pBuffer, nCapacity, pFormat, args);
}

int format(char* pBuffer, int nCapacity, const char* pFormat, va_list args)
{
  return formatOf(pBuffer, nCapacity, pFormat, args);
}

Formatted estimateAndFormat(KvChar* pBuffer, int nCapacity, const KvChar* pFormat, va_list args,
                            const void* pRangeBegin, const void* pRangeEnd)
{
  return estimatedFormatOf(pBuffer, nCapacity, pFormat, args, pRangeBegin, pRangeEnd);
}

Formatted estimateAndFormat(char* pBuffer, int nCapacity, const char* pFormat, va_list args, const void* pRangeBegin,
                            const void* pRangeEnd)
{
  return estimatedFormatOf(pBuffer, nCapacity, pFormat, args, pRangeBegin, pRangeEnd);
}

void setTextConverters(NarrowToWide pNarrowToWide, WideToNarrow pWideToNarrow)
{
  g_narrowToWide.store(pNarrowToWide != nullptr ? pNarrowToWide : &defaultNarrowToWide, std::memory_order_release);
  g_wideToNarrow.store(pWideToNarrow != nullptr ? pWideToNarrow : &defaultWideToNarrow, std::memory_order_release);
}

}  // namespace kvformat
