// The command line described as data, and what is generated from it: the bash completion script and
// the man page. Both come from the same definitions as the parser, so neither can fall behind it.
#pragma once

#include <string>
#include <vector>

namespace qxtool {

struct OptionDoc {
  std::vector<std::string> names;  // with their dashes; empty for a positional
  std::string value;               // the value's name; empty for a flag
  std::vector<std::string> choices;
  std::string description;
  std::string defaultText;
  bool file = false;  // the value names a file
};

struct CommandDoc {
  std::string name;
  std::string path;  // "qxroot text convert"
  std::string description;
  std::vector<OptionDoc> options;
  std::vector<CommandDoc> subcommands;
};

std::string bashCompletion(const CommandDoc& root);
std::string manPage(const CommandDoc& root, const std::string& version);

}  // namespace qxtool
