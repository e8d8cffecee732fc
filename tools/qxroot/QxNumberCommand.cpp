// qxroot number parse|format: exact number text.
#include <iostream>
#include <memory>
#include <string>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "text/KvNumberText.h"

namespace qxtool {
namespace {

struct FormatOptions {
  std::string value;
  std::string format = "g";
  int precision = 17;
  int flag = 0;
};

void runParse(const std::string& text)
{
  char* end = nullptr;
  const double value = kvStrToD(text.c_str(), &end);
  const std::size_t used = static_cast<std::size_t>(end - text.c_str());
  if (used == 0)
    throw UsageError{"'" + text + "' does not start with a number"};
  std::cout << toUtf8(kvDToStr(value, 'g', 17, 0)) << '\n';
  if (used < text.size())
    std::cout << "unread: " << text.substr(used) << '\n';
}

void runFormat(const FormatOptions& o)
{
  char* end = nullptr;
  const double value = kvStrToD(o.value.c_str(), &end);
  if (end == o.value.c_str() || *end != 0)
    throw UsageError{"'" + o.value + "' is not a number"};
  std::cout << toUtf8(kvDToStr(value, o.format[0], o.precision, o.flag)) << '\n';
}

}  // namespace

void addNumberCommand(CLI::App& app)
{
  CLI::App* number = app.add_subcommand("number", "Read and write numbers exactly, independent of the locale");
  number->require_subcommand(1);

  auto text = std::make_shared<std::string>();
  CLI::App* p = number->add_subcommand("parse", "Read a number; prints the value and any text left unread");
  p->add_option("text", *text, "Decimal text, for example 1.5e-3")->required();
  p->callback([text] { runParse(*text); });

  auto options = std::make_shared<FormatOptions>();
  CLI::App* f = number->add_subcommand("format", "Write a number in fixed, exponent or general form");
  f->add_option("value", options->value, "The number")->required();
  f->add_option("--format", options->format, "f, e, E, g or G")->check(CLI::IsMember({"f", "e", "E", "g", "G"}));
  f->add_option("--precision", options->precision, "Places (f, e) or significant digits (g)")
      ->check(CLI::Range(0, 1074));
  f->add_option("--flag", options->flag, "g only: 0 drops trailing zeros, 1 keeps them, 2 keeps one")
      ->check(CLI::Range(0, 2));
  f->callback([options] { runFormat(*options); });
}

}  // namespace qxtool
