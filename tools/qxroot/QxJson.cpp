/*
 * Builds JSON text by appending. Each typed method turns its value into JSON text and passes it to
 * add(), which places separators and keys; the closing bracket is added only by str(), so an
 * unfinished value can be extended further.
 */
#include "QxJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qxtool {

std::string jsonQuoted(const std::string& utf8)
{
  std::string out = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + '"';
}

Json& Json::add(const std::string& key, const std::string& valueText)
{
  if (!m_empty)
    m_text += ", ";
  m_empty = false;
  // The closing bracket tells the kind: an array drops the key.
  if (m_close == '}')
    m_text += jsonQuoted(key) + ": ";
  m_text += valueText;
  return *this;
}

Json& Json::text(const std::string& key, const std::string& value) { return add(key, jsonQuoted(value)); }

Json& Json::integer(const std::string& key, std::int64_t value) { return add(key, std::to_string(value)); }

Json& Json::real(const std::string& key, double value)
{
  if (!std::isfinite(value))
    return add(key, "null");
  char digits[32];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
  return add(key, std::string(digits, end.ptr));
}

Json& Json::flag(const std::string& key, bool value) { return add(key, value ? "true" : "false"); }

// The text of value is copied now, so members added to it later do not show up here.
Json& Json::nested(const std::string& key, const Json& value) { return add(key, value.str()); }

Json& Json::element(const Json& value) { return add(std::string(), value.str()); }

Json& Json::element(const std::string& value) { return add(std::string(), jsonQuoted(value)); }

}  // namespace qxtool
