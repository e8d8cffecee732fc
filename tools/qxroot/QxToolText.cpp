/*
 * Carries text between UTF-16 and UTF-8 and reads and writes numbers through the library's own
 * routines, so that subcommands share one number syntax. Text that is no number throws UsageError;
 * systemError and outOfRange only build a RunError, and the caller throws it.
 */
#include "QxToolText.h"

#include <cmath>
#include <cstring>

#include "QxUtf8.h"
#include "text/KvNumberText.h"

namespace qxtool {

std::string toUtf8(const KvString& text) { return utf8Of(text.c_str(), static_cast<std::size_t>(text.getLength())); }

KvString fromUtf8(const std::string& text)
{
  const std::u16string units = utf16Of(text);
  return units.empty() ? KvString() : KvString(units.data(), static_cast<int>(units.size()));
}

RunError systemError(const std::string& name, int error) { return RunError{name + ": " + std::strerror(error)}; }

RunError outOfRange(const std::string& text)
{
  return RunError{"'" + text + "' is out of range: a double holds magnitudes up to about 1.8e308"};
}

double numberArgument(const std::string& text)
{
  char* pEnd = nullptr;
  const double value = kvStrToD(text.c_str(), &pEnd);
  // The first test catches text with no number at its start, the second anything left behind one,
  // as in 12x.
  if (pEnd == text.c_str() || *pEnd != 0)
    throw UsageError{"'" + text + "' is not a number"};
  if (std::isinf(value))
    throw outOfRange(text);
  return value;
}

std::string shortestText(double value) { return toUtf8(kvDToStr(value, 'g', 17, 0)); }

}  // namespace qxtool
