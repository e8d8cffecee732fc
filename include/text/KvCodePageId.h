/// \file
/// KvCodePageId: the code page identifiers of the drawing format.
///
/// Text stored in drawings is marked with one of these 45 ids (0 to 44); each names one code page
/// descriptor of KvCharMapper (its name is the enumerator's suffix in lower case). Ids above 44,
/// and CP_CNT (45) in particular, stand for the undefined descriptor: text in them converts with
/// the platform's current ANSI code page. The id 43 is a second descriptor named "undefined",
/// whose own id is 0. The five ids CP_DOS932, CP_BIG5, CP_KSC5601, CP_JOHAB and CP_GB2312 are
/// aliases of the platform double-byte code pages and convert as those.
#pragma once

#include <cstdint>

/// The code page identifiers of the drawing format (see the file description).
enum KvCodePageId : std::int32_t {
  CP_UNDEFINED = 0,
  CP_ASCII = 1,
  CP_ISO8859_1 = 2,
  CP_ISO8859_2 = 3,
  CP_ISO8859_3 = 4,
  CP_ISO8859_4 = 5,
  CP_ISO8859_5 = 6,
  CP_ISO8859_6 = 7,
  CP_ISO8859_7 = 8,
  CP_ISO8859_8 = 9,
  CP_ISO8859_9 = 10,
  CP_DOS437 = 11,
  CP_DOS850 = 12,
  CP_DOS852 = 13,
  CP_DOS855 = 14,
  CP_DOS857 = 15,
  CP_DOS860 = 16,
  CP_DOS861 = 17,
  CP_DOS863 = 18,
  CP_DOS864 = 19,
  CP_DOS865 = 20,
  CP_DOS869 = 21,
  CP_DOS932 = 22,  ///< alias of CP_ANSI_932
  CP_MAC_ROMAN = 23,
  CP_BIG5 = 24,     ///< alias of CP_ANSI_950
  CP_KSC5601 = 25,  ///< alias of CP_ANSI_949
  CP_JOHAB = 26,    ///< alias of CP_ANSI_1361
  CP_DOS866 = 27,
  CP_ANSI_1250 = 28,
  CP_ANSI_1251 = 29,
  CP_ANSI_1252 = 30,
  CP_GB2312 = 31,  ///< alias of CP_ANSI_936
  CP_ANSI_1253 = 32,
  CP_ANSI_1254 = 33,
  CP_ANSI_1255 = 34,
  CP_ANSI_1256 = 35,
  CP_ANSI_1257 = 36,
  CP_ANSI_874 = 37,
  CP_ANSI_932 = 38,
  CP_ANSI_936 = 39,
  CP_ANSI_949 = 40,
  CP_ANSI_950 = 41,
  CP_ANSI_1361 = 42,
  CP_UNDEFINED_2 = 43,  ///< the second "undefined" descriptor
  CP_ANSI_1258 = 44,
  CP_CNT = 45  ///< the number of ids; as an id: the platform's current ANSI code page
};
