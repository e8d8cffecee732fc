// Styles that record every property call they get, in order, into one shared log: the in-memory
// styles with each operation wrapped. Setters log "name(value)" or "name(value,flag)", getters
// "name", the modifiable colour accessors "name&", and a colour given a word "name.setColor(word)".
// Doubles are written with %g, colour words in hexadecimal.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "gi/KvGiVisualStyleImpl.h"

namespace qxtest {

typedef std::vector<std::string> CallLog;

// The %g format keeps six significant digits: 0.5 gives "0.5", 2.0 gives "2" and 1234567.0 gives
// "1.23457e+06". Values that differ only beyond that log the same text. The longest such output,
// with sign and three-digit exponent, is well inside 32 characters.
inline std::string text(double v)
{
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}
inline std::string text(std::uint32_t v) { return std::to_string(v); }
inline std::string text(std::int32_t v) { return std::to_string(v); }
inline std::string text(std::uint16_t v) { return std::to_string(v); }
// std::to_string promotes the byte to int, so 65 is logged as 65 and not as the letter A.
inline std::string text(std::uint8_t v) { return std::to_string(v); }
inline std::string text(bool v) { return v ? "true" : "false"; }
// Pads to eight upper-case digits, so 0xFF becomes 000000FF and entries can be compared as plain
// strings. Eight digits and the terminator fit the 16 characters.
inline std::string colorText(std::uint32_t word)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08X", word);
  return buffer;
}

class RecordingColor : public KvGiStyleColor {
 public:
  RecordingColor(CallLog& log, const char* pName) : m_log(log), m_name(pName) {}
  RecordingColor& operator=(const RecordingColor&) = delete;
  void setColor(std::uint32_t word) override
  {
    // Logged before the value is stored. For a colour named faceColor, the word 0x12 gives
    // faceColor.setColor(00000012).
    m_log.push_back(m_name + ".setColor(" + colorText(word) + ")");
    KvGiStyleColor::setColor(word);
  }

 private:
  CallLog& m_log;
  std::string m_name;
};

// Wrappers of the operation kinds; Base is the in-memory style being wrapped.
#define QX_REC_SET(Name, Type)                      \
  void Name(Type value) override                    \
  {                                                 \
    m_log.push_back(#Name "(" + text(value) + ")"); \
    Base::Name(value);                              \
  }
#define QX_REC_SET_ENUM(Name, Type)                                            \
  void Name(Type value) override                                               \
  {                                                                            \
    m_log.push_back(#Name "(" + text(static_cast<std::int32_t>(value)) + ")"); \
    Base::Name(value);                                                         \
  }
#define QX_REC_SET_FLAG(Name, Type)                                    \
  void Name(Type value, bool flag) override                            \
  {                                                                    \
    m_log.push_back(#Name "(" + text(value) + "," + text(flag) + ")"); \
    Base::Name(value, flag);                                           \
  }
#define QX_REC_GET(Name, Type) \
  Type Name() const override   \
  {                            \
    m_log.push_back(#Name);    \
    return Base::Name();       \
  }
#define QX_REC_COLOR(Name)                   \
  KvCmColorBase& Name() override             \
  {                                          \
    m_log.push_back(#Name "&");              \
    return m_##Name;                         \
  }                                          \
  const KvCmColorBase& Name() const override \
  {                                          \
    m_log.push_back(#Name);                  \
    return m_##Name;                         \
  }                                          \
  RecordingColor m_##Name{m_log, #Name};
#define QX_REC_COLOR_SET(Name, Member)                           \
  void Name(const KvCmColorBase& color) override                 \
  {                                                              \
    m_log.push_back(#Name "(" + colorText(color.color()) + ")"); \
    m_##Member.KvGiStyleColor::setColor(color.color());          \
  }
#define QX_REC_COLOR_SET_FLAG(Name, Member)                                         \
  void Name(const KvCmColorBase& color, bool flag) override                         \
  {                                                                                 \
    m_log.push_back(#Name "(" + colorText(color.color()) + "," + text(flag) + ")"); \
    m_##Member.KvGiStyleColor::setColor(color.color());                             \
  }

// Numbers and enumerations are stored by Base, the two colours by members of this class. The using
// declaration is needed because the class's own implicit assignment would hide the inherited ones.
class RecordingFaceStyle : public KvGiFaceStyleImpl {
  // The macros refer to Base by that name, so each recording class has to define it as its own
  // in-memory style.
  typedef KvGiFaceStyleImpl Base;

 public:
  explicit RecordingFaceStyle(CallLog& log) : m_log(log) {}
  using KvGiFaceStyle::operator=;
  QX_REC_SET_ENUM(setFaceMode, FaceMode)
  QX_REC_GET(faceMode, FaceMode)
  QX_REC_SET_ENUM(setShading, Shading)
  QX_REC_GET(shading, Shading)
  QX_REC_SET_ENUM(setColorSource, ColorSource)
  QX_REC_GET(colorSource, ColorSource)
  QX_REC_SET(setFaceFlags, std::uint32_t)
  QX_REC_GET(faceFlags, std::uint32_t)
  QX_REC_SET_FLAG(setFaceLevel, double)
  QX_REC_GET(faceLevel, double)
  QX_REC_SET_FLAG(setFaceAmount, double)
  QX_REC_GET(faceAmount, double)
  QX_REC_COLOR_SET_FLAG(setFaceColor, faceColor)
  QX_REC_COLOR_SET_FLAG(setFixedColor, fixedColor)

  CallLog& m_log;
  // Placed after m_log because members are initialised in declaration order and each colour binds
  // to the log through that reference.
  QX_REC_COLOR(faceColor)
  QX_REC_COLOR(fixedColor)
};

class RecordingEdgeStyle : public KvGiEdgeStyleImpl {
  typedef KvGiEdgeStyleImpl Base;

 public:
  explicit RecordingEdgeStyle(CallLog& log) : m_log(log) {}
  using KvGiEdgeStyle::operator=;
  QX_REC_SET_ENUM(setEdgeMode, EdgeMode)
  QX_REC_GET(edgeMode, EdgeMode)
  QX_REC_SET(setEdgeKinds, std::uint32_t)
  QX_REC_GET(edgeKinds, std::uint32_t)
  QX_REC_COLOR_SET(setEdgeColorA, edgeColorA)
  QX_REC_COLOR_SET(setEdgeColorB, edgeColorB)
  QX_REC_SET_ENUM(setPatternA, LinePattern)
  QX_REC_GET(patternA, LinePattern)
  QX_REC_SET_ENUM(setPatternB, LinePattern)
  QX_REC_GET(patternB, LinePattern)
  QX_REC_SET(setEdgeThreshold, double)
  QX_REC_GET(edgeThreshold, double)
  QX_REC_SET(setEdgeFlags, std::uint32_t)
  QX_REC_GET(edgeFlags, std::uint32_t)
  QX_REC_COLOR_SET_FLAG(setEdgeColor, edgeColor)
  QX_REC_SET_FLAG(setEdgeLevel, double)
  QX_REC_GET(edgeLevel, double)
  QX_REC_SET_FLAG(setEdgeValueA, std::int32_t)
  QX_REC_GET(edgeValueA, std::int32_t)
  QX_REC_SET_FLAG(setEdgeValueB, std::int32_t)
  QX_REC_GET(edgeValueB, std::int32_t)
  QX_REC_SET_FLAG(setEdgeValueC, std::int32_t)
  QX_REC_GET(edgeValueC, std::int32_t)
  QX_REC_COLOR_SET(setEdgeColorC, edgeColorC)
  QX_REC_SET(setEdgeValueD, std::uint16_t)
  QX_REC_GET(edgeValueD, std::uint16_t)
  QX_REC_SET_FLAG(setEdgeValueE, std::int32_t)
  QX_REC_GET(edgeValueE, std::int32_t)
  QX_REC_SET(setEdgeValueF, std::uint16_t)
  QX_REC_GET(edgeValueF, std::uint16_t)
  QX_REC_SET(setEdgeValueG, std::uint8_t)
  QX_REC_GET(edgeValueG, std::uint8_t)
  QX_REC_SET(setEdgeValueH, std::int32_t)
  QX_REC_GET(edgeValueH, std::int32_t)

  CallLog& m_log;
  QX_REC_COLOR(edgeColorA)
  QX_REC_COLOR(edgeColorB)
  QX_REC_COLOR(edgeColor)
  QX_REC_COLOR(edgeColorC)
};

// Has no colours, so Base holds all the property values and no member here depends on the position
// of m_log.
class RecordingDisplayStyle : public KvGiDisplayStyleImpl {
  typedef KvGiDisplayStyleImpl Base;

 public:
  explicit RecordingDisplayStyle(CallLog& log) : m_log(log) {}
  using KvGiDisplayStyle::operator=;
  QX_REC_SET(setDisplayFlags, std::uint32_t)
  QX_REC_GET(displayFlags, std::uint32_t)
  QX_REC_SET(setDisplayValueA, std::int32_t)
  QX_REC_GET(displayValueA, std::int32_t)
  QX_REC_SET(setBrightness, double)
  QX_REC_GET(brightness, double)
  QX_REC_SET(setDisplayValueB, std::int32_t)
  QX_REC_GET(displayValueB, std::int32_t)

  CallLog& m_log;
};

// Holds recording styles of its own; its accessor calls go into a log of their own, so that the
// property log shows only what reached the three styles.
class RecordingVisualStyle : public KvGiVisualStyle {
 public:
  RecordingVisualStyle() = default;
  using KvGiVisualStyle::operator=;
  // Counting is switched off, so release does not delete the object. It can be a local variable,
  // but has to outlive the pointers and references a test hands out.
  void addRef() override {}
  void release() override {}

  // Inside a const function face is const, which selects the const overload of note and goes with
  // the entry without &.
  const KvGiFaceStyle& faceStyle() const override { return note("faceStyle", face); }
  KvGiFaceStyle& faceStyle() override { return note("faceStyle&", face); }
  const KvGiEdgeStyle& edgeStyle() const override { return note("edgeStyle", edge); }
  KvGiEdgeStyle& edgeStyle() override { return note("edgeStyle&", edge); }
  const KvGiDisplayStyle& displayStyle() const override { return note("displayStyle", display); }
  KvGiDisplayStyle& displayStyle() override { return note("displayStyle&", display); }
  void setFaceStyle(const KvGiFaceStyle& style) override
  {
    accessors.push_back("setFaceStyle");
    // Whatever setters this call makes on face are logged in properties, while accessors shows
    // just the one setFaceStyle entry.
    face.set(style);
  }
  void setEdgeStyle(const KvGiEdgeStyle& style) override
  {
    accessors.push_back("setEdgeStyle");
    edge.set(style);
  }
  void setDisplayStyle(const KvGiDisplayStyle& style) override
  {
    accessors.push_back("setDisplayStyle");
    display.set(style);
  }

  // Mutable because the const accessors log too.
  mutable CallLog accessors;
  // Declared before the three styles, which hold references to it, so that it is constructed
  // before them and destroyed after them.
  CallLog properties;
  RecordingFaceStyle face{properties};
  RecordingEdgeStyle edge{properties};
  RecordingDisplayStyle display{properties};

 private:
  template <class Style>
  Style& note(const char* pName, Style& style) const
  {
    accessors.push_back(pName);
    return style;
  }
  template <class Style>
  const Style& note(const char* pName, const Style& style) const
  {
    accessors.push_back(pName);
    return style;
  }
};

#undef QX_REC_SET
#undef QX_REC_SET_ENUM
#undef QX_REC_SET_FLAG
#undef QX_REC_GET
#undef QX_REC_COLOR
#undef QX_REC_COLOR_SET
#undef QX_REC_COLOR_SET_FLAG

}  // namespace qxtest
