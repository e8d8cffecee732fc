/*
 * Maps code page ids to fixed descriptors and translates between ids, East Asian mark digits, font
 * character sets and big font names. An id becomes a table index through descriptorIndex, after
 * replaceAlias when it is meant for a conversion, and that index then selects the descriptor or
 * the platform code page. The mark digits link three places that must agree: markDigit,
 * idOfMarkDigit and the big font list. The functions only read constant data, so they need no call
 * order or set-up.
 */
#include "text/KvCodePageDescriptors.h"

#include "platform/KvPlatformText.h"

namespace kvcodepage {
namespace {

// The position is the id's numeric value, since descriptorIndex casts the id straight to an index:
// a new entry must keep the order. Index 43 repeats the undefined entry to hold its place, so that
// ansi_1258 stays at 44.
const Descriptor kDescriptors[kDescriptorCount] = {
    {"undefined", 0, CP_UNDEFINED},     {"ascii", 20127, CP_ASCII},         {"iso8859_1", 28591, CP_ISO8859_1},
    {"iso8859_2", 28592, CP_ISO8859_2}, {"iso8859_3", 28593, CP_ISO8859_3}, {"iso8859_4", 28594, CP_ISO8859_4},
    {"iso8859_5", 28595, CP_ISO8859_5}, {"iso8859_6", 28596, CP_ISO8859_6}, {"iso8859_7", 28597, CP_ISO8859_7},
    {"iso8859_8", 28598, CP_ISO8859_8}, {"iso8859_9", 28599, CP_ISO8859_9}, {"dos437", 437, CP_DOS437},
    {"dos850", 850, CP_DOS850},         {"dos852", 852, CP_DOS852},         {"dos855", 855, CP_DOS855},
    {"dos857", 857, CP_DOS857},         {"dos860", 860, CP_DOS860},         {"dos861", 861, CP_DOS861},
    {"dos863", 863, CP_DOS863},         {"dos864", 864, CP_DOS864},         {"dos865", 865, CP_DOS865},
    {"dos869", 869, CP_DOS869},         {"dos932", 932, CP_DOS932},         {"mac_roman", 10000, CP_MAC_ROMAN},
    {"big5", 10002, CP_BIG5},           {"ksc5601", 949, CP_KSC5601},       {"johab", 1361, CP_JOHAB},
    {"dos866", 866, CP_DOS866},         {"ansi_1250", 1250, CP_ANSI_1250},  {"ansi_1251", 1251, CP_ANSI_1251},
    {"ansi_1252", 1252, CP_ANSI_1252},  {"gb2312", 20936, CP_GB2312},       {"ansi_1253", 1253, CP_ANSI_1253},
    {"ansi_1254", 1254, CP_ANSI_1254},  {"ansi_1255", 1255, CP_ANSI_1255},  {"ansi_1256", 1256, CP_ANSI_1256},
    {"ansi_1257", 1257, CP_ANSI_1257},  {"ansi_874", 874, CP_ANSI_874},     {"ansi_932", 932, CP_ANSI_932},
    {"ansi_936", 936, CP_ANSI_936},     {"ansi_949", 949, CP_ANSI_949},     {"ansi_950", 950, CP_ANSI_950},
    {"ansi_1361", 1361, CP_ANSI_1361},  {"undefined", 0, CP_UNDEFINED},     {"ansi_1258", 1258, CP_ANSI_1258},
};

struct BigFont {
  const char16_t* name;
  int digit;
};

// Names are compared whole, so the form with a leading @ needs its own entry. The digits are those
// of markDigit: gbcbig.shx has 5, which idOfMarkDigit turns into CP_ANSI_936.
const BigFont kBigFonts[] = {
    {u"@extfont2.shx", 1}, {u"bigfont.shx", 1}, {u"chineset.shx", 2}, {u"extfont.shx", 1}, {u"extfont2.shx", 1},
    {u"gbcbig.shx", 5},    {u"whgdtxt.shx", 3}, {u"whgtxt.shx", 3},   {u"whtgtxt.shx", 3}, {u"whtmtxt.shx", 3},
};

}  // namespace

int descriptorIndex(KvCodePageId id) { return (id >= 0 && id < kDescriptorCount) ? static_cast<int>(id) : 0; }

// The index is not checked: it must be 0 to 44, as descriptorIndex returns it.
const Descriptor& descriptor(int index) { return kDescriptors[index]; }

KvCodePageId replaceAlias(KvCodePageId id)
{
  switch (id) {
    case CP_DOS932: return CP_ANSI_932;
    case CP_BIG5: return CP_ANSI_950;
    case CP_KSC5601: return CP_ANSI_949;
    case CP_JOHAB: return CP_ANSI_1361;
    case CP_GB2312: return CP_ANSI_936;
    default: return id;
  }
}

// Also unchecked. Aliases are not replaced here: the index of CP_BIG5 gives 10002, while
// conversionIndex leads to CP_ANSI_950 and so to 950.
std::uint32_t platformCodePageOf(int index)
{
  const std::uint32_t codePage = kDescriptors[index].platformCodePage;
  return (index == CP_ASCII || codePage == 0) ? 3 : codePage;
}

int markDigit(KvCodePageId id)
{
  // Replacing the alias first lets one case serve both ids: CP_BIG5 and CP_ANSI_950 both give 2.
  switch (replaceAlias(id)) {
    case CP_ANSI_932: return 1;
    case CP_ANSI_950: return 2;
    case CP_ANSI_949: return 3;
    case CP_ANSI_1361: return 4;
    case CP_ANSI_936: return 5;
    default: return 0;
  }
}

KvCodePageId idOfMarkDigit(int digit)
{
  // Slot 0 is a filler that lets the digit index directly. The order mirrors markDigit, but an
  // alias does not survive the round trip: CP_BIG5 gives 2, which gives CP_ANSI_950.
  static const KvCodePageId kIds[] = {CP_UNDEFINED, CP_ANSI_932, CP_ANSI_950, CP_ANSI_949, CP_ANSI_1361, CP_ANSI_936};
  return (digit >= 1 && digit <= 5) ? kIds[digit] : CP_UNDEFINED;
}

KvCodePageId idOfCharset(int charset)
{
  switch (charset) {
    case 0: return CP_ANSI_1252;
    case 128: return CP_ANSI_932;
    case 129: return CP_ANSI_949;
    case 134: return CP_ANSI_936;
    case 136: return CP_ANSI_950;
    case 161: return CP_ANSI_1253;
    case 162: return CP_ANSI_1254;
    case 177: return CP_ANSI_1255;
    case 178: return CP_ANSI_1256;
    case 186: return CP_ANSI_1257;
    case 204: return CP_ANSI_1251;
    case 222: return CP_ANSI_874;
    case 238: return CP_ANSI_1250;
    default: return CP_UNDEFINED;
  }
}

int builtinBigFontDigit(const KvChar* fileName)
{
  for (const BigFont& font : kBigFonts) {
    if (kvplatform::compareIgnoreCase(fileName, font.name) == 0)
      return font.digit;
  }
  // Not 0, which markDigit uses for ids that are not East Asian.
  return -1;
}

}  // namespace kvcodepage
