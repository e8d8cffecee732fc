// qxroot units format|parse: distances, areas and angles as drawing text.
#include <iostream>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "QxUtf8.h"
#include "error/KvError.h"
#include "units/KvUnitsFormatter.h"

namespace qxtool {
namespace {

// Keys must be lower case, because styleOf lowers the name before it searches. The map's sorted
// order is also the order of the names in its error message.
const std::map<std::string, int> kLinearStyles = {{"scientific", KvUnitsFormatter::kScientific},
                                                  {"decimal", KvUnitsFormatter::kDecimal},
                                                  {"engineering", KvUnitsFormatter::kEngineering},
                                                  {"architectural", KvUnitsFormatter::kArchitectural},
                                                  {"fractional", KvUnitsFormatter::kFractional}};
const std::map<std::string, int> kAngularStyles = {{"degrees", KvUnitsFormatter::kDegrees},
                                                   {"dms", KvUnitsFormatter::kDegMinSec},
                                                   {"grads", KvUnitsFormatter::kGrads},
                                                   {"radians", KvUnitsFormatter::kRadians},
                                                   {"surveyor", KvUnitsFormatter::kSurveyors}};

// Finds a style in any letter case. The result is a plain int, so the caller must cast it to the
// enumeration that belongs to the map it passed.
int styleOf(const std::map<std::string, int>& styles, const std::string& name)
{
  std::string lower = name;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto it = styles.find(lower);
  if (it == styles.end()) {
    std::string names;
    for (const auto& entry : styles)
      names += (names.empty() ? "" : ", ") + entry.first;
    throw UsageError{"--style: unknown style '" + name + "' (one of: " + names + ")"};
  }
  return it->second;
}

// The formatter would clamp a larger precision silently: 14 places for distances, 13 for angles.
void checkPrecision(int precision, bool angle)
{
  // Both limits are accepted: 13 passes for an angle, 14 does not.
  const int most = angle ? 13 : 14;
  if (precision < 0 || precision > most)
    throw UsageError{"--precision: " + std::to_string(precision) + " is out of range 0 to " + std::to_string(most) +
                     (angle ? " for an angle" : " for a distance or an area")};
}

// One character of the Basic Multilingual Plane (a single UTF-16 unit), or 0 for none.
KvChar separatorOf(const std::string& text)
{
  if (text.empty())
    return 0;
  const std::u16string units = utf16Of(text);
  // A character outside the Basic Multilingual Plane takes two units and is refused like a
  // two-letter text. Invalid UTF-8 decodes to the replacement character, so that is refused too,
  // even when it was typed as such.
  if (units.size() != 1 || units[0] == kReplacementCharacter)
    throw UsageError{"--decimal-separator: '" + text + "' is not one character"};
  return units[0];
}

}  // namespace

void runUnitsFormat(const UnitsFormatOptions& o)
{
  const double value = numberArgument(o.value);
  // Any kind other than "angle" takes the linear path, with its styles and its precision limit;
  // there, any kind other than "area" is formatted as a distance.
  const bool angle = o.kind == "angle";
  checkPrecision(o.precision, angle);
  const int unitMode = o.inputForm ? 1 : 0;
  const KvChar separator = separatorOf(o.decimalSeparator);
  KvString text;
  if (angle) {
    // The default names are looked up like typed ones, so "degrees" and "decimal" must stay keys
    // of their maps.
    const auto units =
        static_cast<KvUnitsFormatter::AUnits>(styleOf(kAngularStyles, o.style.empty() ? "degrees" : o.style));
    text = KvUnitsFormatter::formatA(value, units, o.precision, o.dimzin, unitMode, separator);
  } else {
    const auto units =
        static_cast<KvUnitsFormatter::LUnits>(styleOf(kLinearStyles, o.style.empty() ? "decimal" : o.style));
    text = o.kind == "area" ? KvUnitsFormatter::formatArea(value, units, o.precision, o.dimzin, unitMode, separator, 0)
                            : KvUnitsFormatter::formatL(value, units, o.precision, o.dimzin, unitMode, separator, 0);
  }
  std::cout << toUtf8(text) << '\n';
}

void runUnitsParse(const UnitsParseOptions& o)
{
  const KvString text = fromUtf8(o.text);
  const bool angle = o.kind == "angle";
  double value = 0;
  try {
    value = angle ? KvUnitsFormatter::unformatA(text) : KvUnitsFormatter::unformatL(text);
  } catch (const KvError& error) {
    // The library's error goes along as the second argument, so its reason is kept beneath the
    // message that quotes the text.
    throw KvError(KvString(u"Cannot read \"") + text + u"\" as " + (angle ? u"an angle" : u"a distance"), error);
  }
  // Tested before the change to degrees, so that the message concerns the number as it was read.
  if (!std::isfinite(value))
    throw RunError{"'" + o.text + "' is out of range: the " + (angle ? "angle" : "distance") +
                   " is larger than a double holds (about 1.8e308)"};
  // unformatA gives radians, which are printed as they are unless degrees were asked for: a value
  // of pi / 2 becomes 90.
  if (angle && o.degrees)
    value = value * 180.0 / 3.14159265358979323846;
  std::cout << shortestText(value) << '\n';
}

}  // namespace qxtool
