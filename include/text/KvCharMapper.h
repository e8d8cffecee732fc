/// \file
/// Each KvCodePageId names a descriptor with a name ("ansi_1252") and a platform code page
/// (1252). Conversions ask the platform first and fall back on the mapper's own tables: built-in
/// tables for the single-byte code pages, and tables loaded on demand from an optional code page
/// map file (initialize). Texts convert with escapes, so that nothing is lost:
///   - a character the code page cannot hold becomes the Unicode escape `\U+XXXX` (upper-case hex);
///   - a double-byte code of an East Asian code page that has no Unicode character becomes the
///     multibyte escape `\M+NXXXX`, N being the code page's mark digit (1 ansi_932, 2 ansi_950,
///     3 ansi_949, 4 ansi_1361, 5 ansi_936);
///   - narrow text holding either escape converts back to the character it stands for.
/// Results of type KvResult are eOk or eUndefinedCodePage (298); initialize also gives
/// eMapFileNotFound (299).
///
/// Threads. All mapper state (the added big fonts, the map file and its tables, the platform's
/// converters and the conversion tables built from them) sits in one process-wide object behind
/// one lock; every operation may be called from any thread. A whole-text conversion takes the lock
/// once, when its first non-ASCII unit needs the tables, and holds it to the end of the text.
///
/// Whole texts. The four text conversions write into a caller's buffer of outSize units and never
/// beyond it: they convert while the next unit of output (a character, a byte pair, an escape) and
/// the terminating zero still fit, then write the zero, and return the units written without it.
/// The ...Bound functions give a size that always holds the whole result. Input is read up to
/// length units or the first zero unit, whichever comes first, and never beyond length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "error/KvResult.h"
#include "rx/KvArray.h"
#include "rx/KvMemoryAllocator.h"
#include "rx/KvRootExport.h"
#include "text/KvChar.h"
#include "text/KvCodePageId.h"
#include "text/KvString.h"

// kvCleanupCodepageMapper is declared, exported, after the class: its friend declaration must come
// first, or the export mark of an earlier declaration would be lost on Windows.

/// Conversion between Unicode and the code pages of the drawing format.
class KVROOT_API KvCharMapper {
 public:
  /// 45.
  static int numValidCodepages();

  /// The descriptor's name (ids above 44 give descriptor 0); eUndefinedCodePage for a descriptor
  /// whose id is 0 ("undefined"), the name being set all the same.
  [[nodiscard]] static KvResult codepageIdToDesc(KvCodePageId id, KvString& name);
  /// The id of the descriptor named name, ignoring case (searched from 44 down); id 0 and
  /// eUndefinedCodePage when that is 0.
  [[nodiscard]] static KvResult codepageDescToId(const KvString& name, KvCodePageId& id);
  /// The highest-numbered descriptor with that platform code page; 0 when none.
  static KvCodePageId ansiCpToDwgCp(std::uint32_t platformCodePage);
  /// The platform code page of the id (aliases replaced); 3, the thread's ANSI code page, for
  /// CP_ASCII and for the descriptors without a code page of their own.
  static std::uint32_t dwgCpToAnsiCp(KvCodePageId id);
  /// The id for a font character set of the platform (0 ANSI gives CP_ANSI_1252, 128 Shift-JIS
  /// CP_ANSI_932, ...); 0 for others.
  static KvCodePageId getCodepageByCharset(int charset);

  ///@{
  /// Big fonts: the mark digit (1 to 5) of a big font file, or -1, and the id of that digit, or
  /// 0. The directory part of fileName is ignored and ".shx" is assumed when the name holds no
  /// dot; names compare ignoring case, the built-in list first, then the added fonts in order.
  static int getCpIndexByBigFont(const KvString& fileName);
  static KvCodePageId getCpByBigFont(const KvString& fileName);
  static void addBigFontWithIndex(const KvString& fileName, int digit);
  ///@}
  /// Adds with the mark digit of id; an id without one (not East Asian) adds nothing.
  static void addBigFontWithCodepage(const KvString& fileName, KvCodePageId id);

  /// Makes mapFile the code page map file and reads its directory; the tables of a code page are
  /// read from it when a conversion first needs them. eMapFileNotFound when the path is empty,
  /// the file cannot be opened, or it has no marker or no complete directory (then there are no
  /// map file tables until the next call).
  [[nodiscard]] static KvResult initialize(const KvString& mapFile);
  /// The path last given to initialize.
  static KvString mapFile();

  /// Whether text in the id converts: the platform knows its code page, or it is CP_ASCII, or its
  /// map file tables load.
  static bool isConversionSupported(KvCodePageId id);
  /// Whether byte starts a double-byte code in the id's code page: the platform's answer, or a
  /// lead byte of the id's map file tables.
  static bool isLeadByte(unsigned char byte, KvCodePageId id);

  /// One character to its code (one byte, or lead byte * 256 + trail byte). eUndefinedCodePage
  /// when there is none; a character below 128 then still gets itself as code. The platform's
  /// answer counts only when it converts back to ch; then come the built-in table and the map file
  /// pairs. Text of an id converts in the id's own code page only: the ANSI code page stands in
  /// for it just when the platform lacks it, so a text never mixes the bytes of two code pages.
  [[nodiscard]] static KvResult unicodeToCodepage(KvChar ch, KvCodePageId id, KvChar& code);
  /// One code (a byte, or lead byte * 256 + trail byte) to its character.
  [[nodiscard]] static KvResult codepageToUnicode(KvChar code, KvCodePageId id, KvChar& ch);

  /// Unicode to the id's code page with escapes. length <= 0 converts nothing.
  static int wideCharToMultiByte(KvCodePageId id, const KvChar* pText, int length, char* pOut, int outSize);
  /// The id's code page with escapes to Unicode. A lead byte that is the last byte of the text
  /// converts on its own. length <= 0 converts nothing.
  static int multiByteToWideChar(KvCodePageId id, const char* pText, int length, KvChar* pOut, int outSize);
  /// UTF-16 code units to UTF-8, a surrogate being written as a character of its own (three
  /// bytes). length <= 0 converts nothing.
  static int unicodeToUtf8(const KvChar* pText, int length, char* pOut, int outSize);
  /// UTF-8 to UTF-16. A byte that starts no complete sequence is a character of its own (invalid
  /// input is never rejected); a four-byte sequence gives a surrogate pair. length <= 0 reads up
  /// to the zero byte.
  static int utf8ToUnicode(const char* pText, int length, KvChar* pOut, int outSize);

  ///@{
  /// The same conversions into arrays: out holds the converted units and a final zero (its length is
  /// the return value + 1).
  typedef KvArray<char, KvMemoryAllocator<char>> ByteArray;
  typedef KvArray<KvChar, KvMemoryAllocator<KvChar>> CharArray;
  static int wideCharToMultiByte(KvCodePageId id, const KvChar* pText, int length, ByteArray& out)
  {
    return intoArray(out, wideCharToMultiByteBound(length),
                     [&](char* p, int n) { return wideCharToMultiByte(id, pText, length, p, n); });
  }
  static int multiByteToWideChar(KvCodePageId id, const char* pText, int length, CharArray& out)
  {
    return intoArray(out, multiByteToWideCharBound(length),
                     [&](KvChar* p, int n) { return multiByteToWideChar(id, pText, length, p, n); });
  }
  static int unicodeToUtf8(const KvChar* pText, int length, ByteArray& out)
  {
    return intoArray(out, unicodeToUtf8Bound(length),
                     [&](char* p, int n) { return unicodeToUtf8(pText, length, p, n); });
  }
  ///@}
  /// length <= 0 reads up to the zero byte.
  static int utf8ToUnicode(const char* pText, int length, CharArray& out)
  {
    const int measured =
        length > 0 || pText == nullptr ? length : static_cast<int>(std::char_traits<char>::length(pText));
    return intoArray(out, utf8ToUnicodeBound(measured),
                     [&](KvChar* p, int n) { return utf8ToUnicode(pText, measured, p, n); });
  }

  ///@{
  /// Output sizes (terminator included) that always suffice for length input units.
  static constexpr std::size_t wideCharToMultiByteBound(int length) { return bound(length, 7); }
  static constexpr std::size_t multiByteToWideCharBound(int length) { return bound(length, 4); }
  static constexpr std::size_t unicodeToUtf8Bound(int length) { return bound(length, 3); }
  ///@}
  /// For utf8ToUnicode with length <= 0, pass the byte count up to the zero byte.
  static constexpr std::size_t utf8ToUnicodeBound(int length) { return bound(length, 1); }

 private:
  template <class T, class F>
  static int intoArray(KvArray<T, KvMemoryAllocator<T>>& out, std::size_t size, F convert)
  {
    out.resize(static_cast<typename KvArray<T, KvMemoryAllocator<T>>::size_type>(size));
    const int n = convert(out.asArrayPtr(), static_cast<int>(size));
    out.resize(static_cast<typename KvArray<T, KvMemoryAllocator<T>>::size_type>(n) + 1);
    return n;
  }
  static constexpr std::size_t bound(int length, std::size_t perUnit)
  {
    return length > 0 ? static_cast<std::size_t>(length) * perUnit + 1 : 1;
  }

  friend void kvCleanupCodepageMapper();

  /// The map file path; read and written under the mapper's lock.
  static KvString m_MapFile;
};

/// Builds the mapper's state (done by runtime initialisation; every operation also builds it on
/// first use).
KVROOT_API void kvInitCodepageMapper();
/// Releases the map file tables, the added big fonts, the platform converters and the conversion
/// caches, and forgets the map file. The ANSI code page setting stays.
KVROOT_API void kvCleanupCodepageMapper();

///@{
/// The platform's ANSI code page: the code page of ids above 44 and of the "undefined" descriptors
/// (1252 unless set). Setting fails (false, unchanged) for a code page the platform cannot convert.
KVROOT_API std::uint32_t kvAnsiCodePage();
KVROOT_API bool kvSetAnsiCodePage(std::uint32_t platformCodePage);
///@}
