/*
 * Turns the tree of command descriptions into two texts, a bash completion script and a manual
 * page. Both walk the tree with forEachCommand, whose callback appends to one growing string, so
 * the output follows the order of the tree. In the script, pathCases, valueCases and wordCases
 * each fill one case statement, and all three key on a command's full path. Throughout, an option
 * without names stands for an operand.
 */
#include "QxUsageDocs.h"

#include <functional>

namespace qxtool {
namespace {

std::string joined(const std::vector<std::string>& words, const char* pSeparator = " ")
{
  std::string text;
  // The separator depends on the text so far, not on the position: an empty first word adds
  // nothing, not even a separator after it.
  for (const std::string& word : words)
    text += (text.empty() ? "" : pSeparator) + word;
  return text;
}

void forEachCommand(const CommandDoc& command, const std::function<void(const CommandDoc&)>& visit)
{
  // A command comes before its subcommands. It is passed by reference to the node itself, which
  // manPage relies on when it compares addresses to recognise the root.
  visit(command);
  for (const CommandDoc& sub : command.subcommands)
    forEachCommand(sub, visit);
}

std::vector<std::string> subcommandNames(const CommandDoc& command)
{
  std::vector<std::string> names;
  for (const CommandDoc& sub : command.subcommands)
    names.push_back(sub.name);
  return names;
}

// Single quotes for the shell: the words are option names and choices, never quotes.
std::string quotedWords(const std::vector<std::string>& words) { return "'" + joined(words) + "'"; }

// Case patterns that follow the words of a command line down to the deepest subcommand typed.
std::string pathCases(const CommandDoc& root)
{
  std::string cases;
  forEachCommand(root, [&](const CommandDoc& command) {
    // For a subcommand text with the path "qxroot text" this writes "qxroot|text") path="qxroot
    // text" ;;. A word that matches no case, such as an option, leaves the path as it was.
    for (const CommandDoc& sub : command.subcommands)
      cases += "      \"" + command.path + "|" + sub.name + "\") path=\"" + sub.path + "\" ;;\n";
  });
  return cases;
}

// What to offer after an option that takes a value: its choices, files, or nothing.
std::string valueCases(const CommandDoc& root)
{
  std::string cases;
  forEachCommand(root, [&](const CommandDoc& command) {
    for (const OptionDoc& option : command.options) {
      // Operands and plain flags get no case. A case ends the completion, so after a flag the
      // usual options and files would no longer be offered.
      if (option.names.empty() || option.value.empty())
        continue;
      std::string pattern;
      // Each name is quoted together with the path, so the bar inside the quotes is literal while
      // the bar between two quoted parts separates alternatives: "qxroot x|-a"|"qxroot x|--all".
      for (const std::string& name : option.names)
        pattern += (pattern.empty() ? "" : "|") + ("\"" + command.path + "|" + name + "\"");
      // Choices win over files. With neither, the reply is empty and the script returns with no
      // suggestions, instead of offering options where a value is due.
      const std::string reply = !option.choices.empty()
                                    ? "$(compgen -W " + quotedWords(option.choices) + " -- \"$cur\")"
                                : option.file ? "$(compgen -f -- \"$cur\")"
                                              : "";
      cases += "    " + pattern;
      cases += ") COMPREPLY=(" + reply + "); return ;;\n";
    }
  });
  return cases;
}

// The options and subcommands to offer at each command, and whether its operands are files.
std::string wordCases(const CommandDoc& root)
{
  std::string cases;
  forEachCommand(root, [&](const CommandDoc& command) {
    std::vector<std::string> options{"--help"};
    bool fileOperand = false;
    for (const OptionDoc& option : command.options) {
      options.insert(options.end(), option.names.begin(), option.names.end());
      // Only operands count here; an option that takes a file is served by valueCases.
      fileOperand = fileOperand || (option.names.empty() && option.file);
    }
    // The script looks at files last, so 1 has an effect only for a command without subcommands
    // and a word that does not start with a dash.
    cases += "    \"" + command.path + "\") options=" + quotedWords(options) +
             " commands=" + quotedWords(subcommandNames(command)) + " files=" + (fileOperand ? "1" : "0") + " ;;\n";
  });
  return cases;
}

std::string roff(const std::string& text)
{
  std::string out;
  for (const char c : text) {
    // A backslash would start a roff escape, and a bare dash may be set as a hyphen, which spoils
    // option names copied from the page.
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // A dot or an apostrophe at the start of a line marks a roff request. The zero-width \& in front
  // makes it text: .abc becomes \&.abc.
  if (!out.empty() && (out[0] == '.' || out[0] == '\''))
    out = "\\&" + out;
  return out;
}

std::string synopsisOf(const CommandDoc& command)
{
  std::string synopsis = command.path;
  bool options = false;
  for (const OptionDoc& option : command.options)
    options = options || !option.names.empty();
  if (options)
    synopsis += " [OPTIONS]";
  // A second pass, so that operands follow [OPTIONS] wherever they stand in the list.
  for (const OptionDoc& option : command.options) {
    if (option.names.empty())
      synopsis += " " + option.value;
  }
  if (!command.subcommands.empty())
    synopsis += " COMMAND";
  return synopsis;
}

std::string manOptions(const CommandDoc& command)
{
  std::string text;
  for (const OptionDoc& option : command.options) {
    // The font codes are added outside roff(), which would turn their backslashes into printed
    // ones. Operands are set in italics, option names in bold.
    std::string label = option.names.empty() ? "\\fI" + roff(option.value) + "\\fR"
                                             : "\\fB" + roff(joined(option.names, ", ")) + "\\fR";
    if (!option.names.empty() && !option.value.empty())
      label += " \\fI" + roff(option.value) + "\\fR";
    std::string description = option.description;
    // Choices are added unless there are more than 12 or the description already contains the last
    // one, which is taken to mean that it lists them. This is a plain substring search, so a match
    // inside a longer word counts too.
    if (!option.choices.empty() && option.choices.size() <= 12 &&
        option.description.find(option.choices.back()) == std::string::npos)
      description += " (" + joined(option.choices, ", ") + ")";
    if (!option.defaultText.empty())
      description += "; default: " + option.defaultText;
    // .TP takes the next line as the label and what follows as the indented text, so the label
    // must stay on one line.
    text += ".TP\n" + label + "\n" + roff(description) + "\n";
  }
  return text;
}

}  // namespace

std::string bashCompletion(const CommandDoc& root)
{
  // The loop over the words must come first, since the later cases test the path it finds. It
  // stops before the word under the cursor, which is still being typed.
  return "# bash completion for qxroot; generated from its option definitions.\n"
         "_qxroot()\n"
         "{\n"
         "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
         "  local path=qxroot i options commands files\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case \"$path|${COMP_WORDS[i]}\" in\n" +
         pathCases(root) +
         "    esac\n"
         "  done\n"
         "  case \"$path|$prev\" in\n" +
         valueCases(root) +
         "  esac\n"
         "  case \"$path\" in\n" +
         wordCases(root) +
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "  elif [[ -n $commands ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
         "  elif [[ $files == 1 ]]; then\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "  fi\n"
         "}\n"
         "complete -F _qxroot qxroot\n";
}

std::string manPage(const CommandDoc& root, const std::string& version)
{
  // The root's description must contain ": ", because the summary is cut from two characters after
  // its start: "qxroot: some tools" gives "some tools".
  std::string page = ".TH QXROOT 1 \"\" \"" + roff(version) + "\" \"User Commands\"\n" + ".SH NAME\nqxroot \\- " +
                     roff(root.description.substr(root.description.find(": ") + 2)) +
                     "\n.SH SYNOPSIS\n.B qxroot\n[\\fIOPTIONS\\fR] \\fICOMMAND\\fR ...\n.SH OPTIONS\n" +
                     manOptions(root) + ".SH COMMANDS\n";
  forEachCommand(root, [&](const CommandDoc& command) {
    // The root's options already stand under OPTIONS, and a command with subcommands gets no
    // section of its own; its subcommands are visited in turn.
    if (&command == &root || !command.subcommands.empty())
      return;
    page += ".SS \"" + roff(synopsisOf(command)) + "\"\n" + roff(command.description) + "\n" + manOptions(command);
  });
  page +=
      ".SH EXIT STATUS\n0 when the command succeeded, 1 when it failed (a file that cannot be read or written, a "
      "refused input, an error of the library), 2 for a command line that is not understood.\n"
      ".SH ENVIRONMENT\n.TP\n.B PATH\nModules named without a directory are searched on it.\n";
  return page;
}

}  // namespace qxtool
