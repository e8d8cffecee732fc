// The subcommands of qxroot, apart from their command line: each takes its options as a plain
// structure and writes to standard output. Failures are UsageError, RunError or the library's
// KvError.
#pragma once

#include <string>
#include <vector>

namespace qxtool {

struct UnitsFormatOptions {
  std::string value;
  std::string kind = "distance";
  std::string style;  // empty: decimal for distances and areas, degrees for angles
  int precision = 4;
  int dimzin = 0;
  bool inputForm = false;
  std::string decimalSeparator;
};
void runUnitsFormat(const UnitsFormatOptions& options);

struct UnitsParseOptions {
  std::string text;
  std::string kind = "distance";
  bool degrees = false;
};
void runUnitsParse(const UnitsParseOptions& options);

struct NumberParseOptions {
  std::string text;
  bool json = false;
};
void runNumberParse(const NumberParseOptions& options);

struct NumberFormatOptions {
  std::string value;
  std::string format = "g";
  int precision = 17;
  int flag = 0;
  bool json = false;
};
void runNumberFormat(const NumberFormatOptions& options);

struct ColorOptions {
  int index = 0;
  std::string rgb;
  bool light = false;
  bool json = false;
};
void runColorAci(const ColorOptions& options);
void runColorNearest(const ColorOptions& options);

struct ConvertOptions {
  std::string from;
  std::string to;
  std::string input = "-";
  std::string output;  // empty: standard output
  bool strict = false;
  bool quiet = false;
};
void runTextConvert(const ConvertOptions& options);
void runTextCodepages(bool json);

void runTime(bool json);

struct ModulesOptions {
  std::vector<std::string> paths;
  std::string module;
  std::string command;
  bool json = false;
};
void runModulesLoad(const ModulesOptions& options);
void runModuleCommand(const ModulesOptions& options);
void runDemo();

}  // namespace qxtool
