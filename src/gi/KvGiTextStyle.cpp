#include "gi/KvGiTextStyle.h"

#include <cmath>

#include "dict/KvRxDictionary.h"
#include "error/KvError.h"
#include "gi/KvFontServices.h"
#include "rx/KvRxInitialize.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// 85 and 275 degrees: the slants a text may have.
constexpr double kMaxForwardOblique = 1.4835298641951802;
constexpr double kMinBackwardOblique = 4.799655442984406;
constexpr const KvChar* kFontServicesName = u"KvDbFontServices";

// The services registered under key, for the length of one call. Null when nothing is registered
// there; KvError_NotThatKindOfClass when what is registered is not font services.
KvSmartPtr<KvFontServices> findFontServices(const KvString& key)
{
  return KvSmartPtr<KvFontServices>(kvrxSysRegistry()->getAt(key));
}

// As findFontServices with the registry key, but an operation that needs the services cannot go on
// without them.
KvSmartPtr<KvFontServices> requireFontServices()
{
  KvSmartPtr<KvFontServices> services = findFontServices(KvString(kFontServicesName));
  if (!services)
    throw KvError(KvString(u"No font services are registered under \"KvDbFontServices\""));
  return services;
}

}  // namespace

KvGiTextStyle::KvGiTextStyle()
{
  // The key is empty while the runtime is not initialised: no registry to look in.
  const KvString key = kvrxFontServicesKey();
  if (key.isEmpty())
    return;
  if (KvSmartPtr<KvFontServices> services = findFontServices(key))
    m_pFont = services->defaultFont();
}

KvGiTextStyle::KvGiTextStyle(const KvGiTextStyle& source) = default;
KvGiTextStyle& KvGiTextStyle::operator=(const KvGiTextStyle& source) = default;
KvGiTextStyle::~KvGiTextStyle() = default;

void KvGiTextStyle::set(const KvString& fileName, const KvString& bigFontFileName, double textSize, double xScale,
                        double obliquingAngle, double trackingPercent, bool bBackward, bool bUpsideDown, bool bVertical,
                        bool bOverlined, bool bUnderlined)
{
  setFileName(fileName);
  setBigFontFileName(bigFontFileName);
  setTextSize(textSize);
  setXScale(xScale);
  setObliquingAngle(obliquingAngle);
  setTrackingPercent(trackingPercent);
  setBackward(bBackward);
  setUpsideDown(bUpsideDown);
  setVertical(bVertical);
  setOverlined(bOverlined);
  setUnderlined(bUnderlined);
  setPreLoaded(false);
}

void KvGiTextStyle::setFont(const KvString& typeface, bool bBold, bool bItalic, int nCharSet, int nPitchAndFamily)
{
  m_ttfDescriptor.setTypeFace(typeface);
  setShxFont(false);
  m_bigFontFileName.empty();
  m_ttfDescriptor.clearFileName();
  m_ttfDescriptor.setTtfFlags(bBold, bItalic, nCharSet, nPitchAndFamily);
  setPreLoaded(false);
}

void KvGiTextStyle::font(KvString& typeface, bool& bBold, bool& bItalic, int& nCharSet, int& nPitchAndFamily) const
{
  typeface = m_ttfDescriptor.typeface();
  m_ttfDescriptor.getTtfFlags(bBold, bItalic, nCharSet, nPitchAndFamily);
}

void KvGiTextStyle::setFileName(const KvString& fileName)
{
  m_ttfDescriptor.setFileName(fileName);
  m_ttfDescriptor.clearTypeface();
  setShxFont(true);
  setPreLoaded(false);
}

void KvGiTextStyle::setBigFontFileName(const KvString& bigFontFileName)
{
  m_bigFontFileName = bigFontFileName;
  setShxFont(true);
  setPreLoaded(false);
}

KvString KvGiTextStyle::getFontFilePath(KvRxObject* pDatabase) const
{
  if (!isPreLoaded())
    m_fontFilePath = requireFontServices()->getFontFilePath(const_cast<KvGiTextStyle&>(*this), pDatabase);
  return m_fontFilePath;
}

KvString KvGiTextStyle::getBigFontFilePath(KvRxObject* pDatabase) const
{
  if (!isPreLoaded())
    m_bigFontFilePath = requireFontServices()->getBigFontFilePath(const_cast<KvGiTextStyle&>(*this), pDatabase);
  return m_bigFontFilePath;
}

void KvGiTextStyle::setXScale(double xScale) { m_xScale = xScale > 0.0 ? xScale : 1.0; }

void KvGiTextStyle::setObliquingAngle(double angle)
{
  double reduced = std::fmod(angle, kTwoPi);
  if (reduced < 0.0)
    reduced += kTwoPi;
  // Written so that NaN (from an infinite or NaN angle) becomes 0 as well.
  m_obliquingAngle = (reduced <= kMaxForwardOblique || reduced >= kMinBackwardOblique) ? reduced : 0.0;
}

void KvGiTextStyle::setTrackingPercent(double percent)
{
  if (percent < 0.75)
    m_trackingPercent = 1.0;
  else if (percent > 4.0)
    m_trackingPercent = 4.0;
  else
    m_trackingPercent = percent;
}

void KvGiTextStyle::loadStyleRec(KvRxObject* pDatabase) const
{
  if (isPreLoaded())
    return;
  requireFontServices()->loadStyleRec(const_cast<KvGiTextStyle&>(*this), pDatabase);
  // The style stays unloaded, so that a later call may try again.
  if (!m_pFont)
    throw KvError(KvString(u"The font services loaded no font into the text style"));
  setShxFont(m_pFont->isShxFont());
  setPreLoaded(true);
}
