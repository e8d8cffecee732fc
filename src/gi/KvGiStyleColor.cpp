/*
 * Wraps an entity colour, m_color, and hands nearly every query and change straight to it, so its
 * rules for methods, components and indexes apply unchanged. Names are the exception: none are
 * stored, and the display text is worked out from the colour on each call.
 */
#include "gi/KvGiStyleColor.h"

#include <string>

KvCmEntityColor::ColorMethod KvGiStyleColor::colorMethod() const { return m_color.colorMethod(); }
void KvGiStyleColor::setColorMethod(KvCmEntityColor::ColorMethod method) { m_color.setColorMethod(method); }
bool KvGiStyleColor::isByColor() const { return m_color.isByColor(); }
bool KvGiStyleColor::isByLayer() const { return m_color.isByLayer(); }
bool KvGiStyleColor::isByBlock() const { return m_color.isByBlock(); }
bool KvGiStyleColor::isByACI() const { return m_color.isByACI(); }
bool KvGiStyleColor::isForeground() const { return m_color.isForeground(); }
bool KvGiStyleColor::isByDgnIndex() const { return m_color.isByDgnIndex(); }
std::uint32_t KvGiStyleColor::color() const { return m_color.color(); }
void KvGiStyleColor::setColor(std::uint32_t color) { m_color.setColor(color); }
void KvGiStyleColor::setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  m_color.setRGB(red, green, blue);
}
void KvGiStyleColor::setRed(std::uint8_t red) { m_color.setRed(red); }
void KvGiStyleColor::setGreen(std::uint8_t green) { m_color.setGreen(green); }
void KvGiStyleColor::setBlue(std::uint8_t blue) { m_color.setBlue(blue); }
std::uint8_t KvGiStyleColor::red() const { return m_color.red(); }
std::uint8_t KvGiStyleColor::green() const { return m_color.green(); }
std::uint8_t KvGiStyleColor::blue() const { return m_color.blue(); }
std::int16_t KvGiStyleColor::colorIndex() const { return m_color.colorIndex(); }
void KvGiStyleColor::setColorIndex(std::int16_t index) { m_color.setColorIndex(index); }
// Names are refused, and false tells the caller so; colorName and bookName accordingly return
// empty strings.
bool KvGiStyleColor::setNames(const KvString&, const KvString&) { return false; }
KvString KvGiStyleColor::colorName() const { return KvString(); }
KvString KvGiStyleColor::bookName() const { return KvString(); }

KvString KvGiStyleColor::colorNameForDisplay()
{
  // The methods with a fixed word are tested first, so that the numeric forms below are left for
  // colours that have no word.
  if (m_color.isByLayer())
    return KvString(u"ByLayer");
  if (m_color.isByBlock())
    return KvString(u"ByBlock");
  if (m_color.isNone())
    return KvString(u"None");
  if (m_color.isForeground())
    return KvString(u"Foreground");
  std::string text;
  // Components are written in decimal, so red 255, green 128, blue 0 gives "255,128,0". Whatever
  // is left is shown by its index, such as "7".
  if (m_color.isByColor())
    text = std::to_string(m_color.red()) + "," + std::to_string(m_color.green()) + "," + std::to_string(m_color.blue());
  else
    text = std::to_string(m_color.colorIndex());
  // The text holds only digits, commas and perhaps a minus sign, all ASCII, so widening each char
  // yields valid UTF-16.
  return KvString(std::u16string(text.begin(), text.end()).c_str());
}
