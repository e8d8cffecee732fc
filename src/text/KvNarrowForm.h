// The narrow form of a KvString: the KvAnsiString cached in (or, for narrow-only data, holding the
// text of) its header's ansiString slot, and the whole-text conversions between the two widths.
//
// The slot holds the byte pointer of a KvAnsiString and owns one reference to its data. Both
// string classes grant this struct access to their internals; nothing else reaches them.
#pragma once

#include <string>

#include "platform/KvInternalExport.h"
#include "text/KvAnsiString.h"
#include "text/KvChar.h"
#include "text/KvCodePageId.h"
#include "text/KvString.h"

namespace kvtext {

struct KV_INTERNAL_API NarrowForm {
  // Takes the reference that s holds; s becomes empty. The result is the bytes of kEmptyData for
  // an empty s (releasing those does nothing).
  static char* detach(KvAnsiString& s);
  // A string sharing the data that pBytes belongs to.
  static KvAnsiString share(const char* pBytes);
  // Drops the reference held through pBytes.
  static void release(char* pBytes);
  static int length(const char* pBytes);
  static KvCodePageId codePage(const char* pBytes);

  // The bytes cached in the header of s, or null.
  static const char* cacheOf(const KvString& s);
  // Makes dest narrow-only data holding s (dest must refer to kEmptyData); an empty s leaves
  // dest empty.
  static void adopt(KvString& dest, KvAnsiString&& s);

  // nLength units of wide text (up to the first zero unit) in the code page id, unconvertible
  // characters as escapes; code page 0.
  static KvAnsiString toNarrow(KvCodePageId id, const KvChar* pText, int nLength);
  // nLength bytes (up to the first zero byte) in the code page id, escapes decoded, into a
  // terminated buffer from kvrxAlloc of exactly the result's length plus the terminator.
  static KvChar* toWide(KvCodePageId id, const char* pBytes, int nLength, int& rWideLength);

  // Append exactly nLength units converted with the platform's ANSI code page (CP_CNT); zero
  // units come through as zero units. The converters of the formatting engine.
  static void appendToNarrow(const KvChar* pText, int nLength, std::string& rOut);
  static void appendToWide(const char* pBytes, int nLength, std::u16string& rOut);
};

}  // namespace kvtext
