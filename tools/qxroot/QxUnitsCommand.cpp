// qxroot units format|parse: distances, areas and angles as drawing text.
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "error/KvError.h"
#include "text/KvNumberText.h"
#include "units/KvUnitsFormatter.h"

namespace qxtool {
namespace {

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

struct FormatOptions {
  std::string kind = "distance";
  std::string style;
  std::string value;
  int precision = 4;
  int dimzin = 0;
  bool inputForm = false;
  std::string decimalSeparator;
};

struct ParseOptions {
  std::string kind = "distance";
  std::string text;
  bool degrees = false;
};

int styleOf(const std::map<std::string, int>& styles, const std::string& name)
{
  const auto it = styles.find(name);
  if (it == styles.end()) {
    std::string names;
    for (const auto& entry : styles)
      names += (names.empty() ? "" : ", ") + entry.first;
    throw UsageError{"unknown style '" + name + "' (one of: " + names + ")"};
  }
  return it->second;
}

double numberArgument(const std::string& text)
{
  char* end = nullptr;
  const double value = kvStrToD(text.c_str(), &end);
  if (end == text.c_str() || *end != 0)
    throw UsageError{"'" + text + "' is not a number"};
  return value;
}

void runFormat(const FormatOptions& o)
{
  const double value = numberArgument(o.value);
  const int unitMode = o.inputForm ? 1 : 0;
  if (o.decimalSeparator.size() > 1)
    throw UsageError{"the decimal separator is one character"};
  const KvChar separator = o.decimalSeparator.empty() ? 0 : static_cast<KvChar>(o.decimalSeparator[0]);
  KvString text;
  if (o.kind == "angle") {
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

void runParse(const ParseOptions& o)
{
  const KvString text = fromUtf8(o.text);
  double value = 0;
  try {
    value = o.kind == "angle" ? KvUnitsFormatter::unformatA(text) : KvUnitsFormatter::unformatL(text);
  } catch (const KvError& error) {
    throw KvError(KvString(u"Cannot read \"") + text + u"\" as " + (o.kind == "angle" ? u"an angle" : u"a distance"),
                  error);
  }
  if (o.kind == "angle" && o.degrees)
    value = value * 180.0 / 3.14159265358979323846;
  // The shortest text that reads back as the value.
  std::cout << toUtf8(kvDToStr(value, 'g', 17, 0)) << '\n';
}

}  // namespace

void addUnitsCommand(CLI::App& app)
{
  CLI::App* units = app.add_subcommand("units", "Format and parse distances, areas and angles");
  units->require_subcommand(1);

  auto format = std::make_shared<FormatOptions>();
  CLI::App* f = units->add_subcommand("format", "Write a value in a unit style");
  f->add_option("value", format->value, "The distance in drawing units, the area, or the angle in radians")->required();
  f->add_option("--kind", format->kind, "What the value is")->check(CLI::IsMember({"distance", "area", "angle"}));
  f->add_option("--style", format->style,
                "Linear: scientific, decimal, engineering, architectural, fractional (default decimal); "
                "angular: degrees, dms, grads, radians, surveyor (default degrees)");
  f->add_option("--precision", format->precision, "Decimal places, or the fraction's power of two")
      ->check(CLI::Range(0, 16));
  f->add_option("--dimzin", format->dimzin,
                "Zero suppression: bits 0-1 feet and inches, 4 no leading zero, 8 no trailing zeros")
      ->check(CLI::Range(0, 15));
  f->add_flag("--input-form", format->inputForm, "Write the input form (1'3-1/2\") instead of the display form");
  f->add_option("--decimal-separator", format->decimalSeparator, "The character written for the decimal point");
  f->callback([format] { runFormat(*format); });

  auto parse = std::make_shared<ParseOptions>();
  CLI::App* p = units->add_subcommand("parse", "Read a distance or an angle from drawing text");
  p->add_option("text", parse->text, "The text, for example 1'-6 1/2\" or N45dE")->required();
  p->add_option("--kind", parse->kind, "What the text is")->check(CLI::IsMember({"distance", "angle"}));
  p->add_flag("--degrees", parse->degrees, "Print an angle in degrees instead of radians");
  p->callback([parse] { runParse(*parse); });
}

}  // namespace qxtool
