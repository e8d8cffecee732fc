// qxroot number parse|format: exact number text.
#include <cmath>
#include <iostream>
#include <string>

#include "QxJson.h"
#include "QxToolCommands.h"
#include "QxToolText.h"
#include "text/KvNumberText.h"

namespace qxtool {

// Reads the number at the start of the text and reports the rest instead of refusing it: "12.5mm"
// gives 12.5 and the unread text "mm".
void runNumberParse(const NumberParseOptions& o)
{
  char* pEnd = nullptr;
  const double value = kvStrToD(o.text.c_str(), &pEnd);
  const auto used = static_cast<std::size_t>(pEnd - o.text.c_str());
  if (used == 0)
    throw UsageError{"'" + o.text + "' does not start with a number (decimal text; inf and nan are not numbers)"};
  // Text such as "1e999" is too large for a double and comes back infinite; the error names just
  // the part that was read.
  if (std::isinf(value))
    throw outOfRange(o.text.substr(0, used));
  const std::string unread = o.text.substr(used);
  if (o.json) {
    std::cout << Json::object().real("value", value).text("text", shortestText(value)).text("unread", unread).str()
              << '\n';
    return;
  }
  std::cout << shortestText(value) << '\n';
  if (!unread.empty())
    std::cout << "unread: " << unread << '\n';
}

void runNumberFormat(const NumberFormatOptions& o)
{
  const double value = numberArgument(o.value);
  // Only the first character of format is used. The JSON form gives the value itself beside the
  // formatted text, so rounding in the text hides nothing.
  const std::string text = toUtf8(kvDToStr(value, o.format[0], o.precision, o.flag));
  if (o.json)
    std::cout << Json::object().real("value", value).text("text", text).str() << '\n';
  else
    std::cout << text << '\n';
}

}  // namespace qxtool
