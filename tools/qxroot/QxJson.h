// One JSON object or array as text, for the machine-readable outputs (--json).
#pragma once

#include <cstdint>
#include <string>

namespace qxtool {

class Json {
 public:
  static Json object() { return Json('{', '}'); }
  static Json array() { return Json('[', ']'); }

  // Members of an object.
  Json& text(const std::string& key, const std::string& value);
  Json& integer(const std::string& key, std::int64_t value);
  // The shortest text that reads back as the value; null when it is not finite.
  Json& real(const std::string& key, double value);
  Json& flag(const std::string& key, bool value);
  Json& nested(const std::string& key, const Json& value);
  // Elements of an array.
  Json& element(const Json& value);
  Json& element(const std::string& value);

  // The whole text, closed.
  std::string str() const { return m_text + m_close; }

 private:
  Json(char open, char close) : m_text(1, open), m_close(close) {}
  Json& add(const std::string& key, const std::string& valueText);
  std::string m_text;
  char m_close;
  bool m_empty = true;
};

std::string jsonQuoted(const std::string& utf8);

}  // namespace qxtool
