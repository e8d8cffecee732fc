// The only file that sees the command-line parser: the definitions of every subcommand and option,
// the parse, and the parser's errors turned into the tool's messages.
#include "QxCommandLine.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "QxUsageDocs.h"
#include "host/QxHostServices.h"
#include "module/KvRxModule.h"
#include "text/KvCharMapper.h"

namespace qxtool {
namespace {

// The parser would read a single-dash argument such as "-inf" or "-1'" as a cluster of short
// options. Every such argument that is not one of the tool's short options (-h, -o) is data: it is
// marked for the parser, and the mark goes again before the value reaches a command.
constexpr char kDataMark = '\x01';

// A lone "-" has one character, so it stays unmarked and can still name standard input. For -o
// only the first two characters are compared, so a value written onto it, as in -oout.txt, also
// reaches the parser as an option. "-5" and "-inf" count as data.
bool isData(const std::string& argument)
{
  return argument.size() >= 2 && argument[0] == '-' && argument[1] != '-' && argument != "-h" &&
         argument.compare(0, 2, "-o") != 0;
}

// Takes off one mark at most and leaves other text as it is, so it can be applied to values that
// were never marked.
std::string unmarked(std::string text)
{
  if (!text.empty() && text[0] == kDataMark)
    text.erase(0, 1);
  return text;
}

const CLI::Validator& removeDataMark()
{
  // The validator changes the value in place. The empty string it returns is the parser's sign for
  // success; other text would be reported as an error.
  static const CLI::Validator validator(
      [](std::string& value) {
        value = unmarked(value);
        return std::string();
      },
      "");
  return validator;
}

// Serves both --version and the man page, so the two show the same text.
std::string version()
{
  return std::string("qxroot ") + QX_LIBRARY_VERSION + " (QX_Root " + QX_LIBRARY_VERSION + ", module API " +
         std::to_string(kKvRxAPIVersionMajor) + "." + std::to_string(kKvRxAPIVersionMinor) + ")";
}

std::vector<std::string> codePageNames()
{
  std::vector<std::string> names{"utf-8"};
  // The list starts with utf-8, which is added by hand, and then follows the order of the ids.
  for (int id = 0; id < KvCharMapper::numValidCodepages(); ++id) {
    KvString name;
    (void)KvCharMapper::codepageIdToDesc(static_cast<KvCodePageId>(id), name);  // "undefined" is named too
    // Ids that share a name are listed once, so completion does not offer the same word twice.
    if (std::find(names.begin(), names.end(), toUtf8(name)) == names.end())
      names.push_back(toUtf8(name));
  }
  return names;
}

// The definitions, the values they fill, and what the generated documents need beyond the parser.
struct Definitions {
  CLI::App app{"qxroot: the runtime's command-line host", "qxroot"};
  // Kept apart from the parser's own checks because some lists are only suggestions: an option
  // added with checked = false has its names here and nowhere else.
  std::map<const CLI::Option*, std::vector<std::string>> choices;
  // The options whose value is a file; optionDoc() looks them up to set the file mark in the
  // documents.
  std::vector<const CLI::Option*> files;
  // Filled by the callback of the subcommand that was parsed and run by runCommandLine() once the
  // parse is over. Empty until then.
  std::function<void()> action;
  const CLI::App* chosen = nullptr;

  // The parser writes straight into these members and the commands' lambdas hold references to
  // them, so a Definitions object must stay in place, neither copied nor moved, from the first
  // define call until the action has run.
  UnitsFormatOptions unitsFormat;
  UnitsParseOptions unitsParse;
  NumberParseOptions numberParse;
  NumberFormatOptions numberFormat;
  ColorOptions color;
  ConvertOptions convert;
  ModulesOptions modules;
  // One flag for all commands that offer --json. Where a command has its own json field, its
  // lambda copies the flag there just before the run.
  bool json = false;

  template <class T>
  CLI::Option* option(CLI::App* pCommand, const std::string& name, T& value, const std::string& help)
  {
    // The mark has to go before a range or membership check sees the value. For "color aci -1" the
    // parser holds the marked text, this step restores "-1", and the check for 0 to 255 then
    // refuses it as a number out of range.
    return pCommand->add_option(name, value, help)->transform(removeDataMark());
  }
  // Choices in any letter case, given to the command as listed; completion offers them.
  CLI::Option* choice(CLI::App* pCommand, const std::string& name, std::string& value, const std::string& help,
                      const std::vector<std::string>& names, bool checked = true)
  {
    CLI::Option* pAdded = option(pCommand, name, value, help);
    // Unchecked names only feed completion and the man page; the parser then accepts any text and
    // the command has to judge it. The code page options need this, since they also take an id.
    if (checked)
      pAdded->check(CLI::IsMember(names, CLI::ignore_case));
    choices[pAdded] = names;
    return pAdded;
  }
  template <class T>
  CLI::Option* file(CLI::App* pCommand, const std::string& name, T& value, const std::string& help)
  {
    CLI::Option* pAdded = option(pCommand, name, value, help);
    files.push_back(pAdded);
    return pAdded;
  }
  CLI::App* command(CLI::App* pParent, const std::string& name, const std::string& help,
                    const std::function<void()>& run)
  {
    CLI::App* pAdded = pParent->add_subcommand(name, help);
    // The callback only records what to run. Running it here would put the command inside the
    // parse, and its UsageError would bypass the handler that runCommandLine() keeps for it. The
    // function is captured by copy because the parameter is a reference that may not outlive this
    // call.
    pAdded->callback([this, pAdded, run] {
      chosen = pAdded;
      action = run;
    });
    return pAdded;
  }
  void jsonFlag(CLI::App* pCommand) { pCommand->add_flag("--json", json, "Write the result as JSON"); }
};

void defineUnits(Definitions& d)
{
  CLI::App* pUnits = d.app.add_subcommand("units", "Format and parse distances, areas and angles");
  // "units" alone does nothing, so without this line it would parse successfully and end with no
  // action to run.
  pUnits->require_subcommand(1);
  // The lambda below captures this reference, which names a member of d and not a local object, so
  // it stays valid after this function returns. The other define functions rely on the same.
  UnitsFormatOptions& f = d.unitsFormat;
  CLI::App* pFormat = d.command(pUnits, "format", "Write a value in a unit style", [&f] { runUnitsFormat(f); });
  d.option(pFormat, "value", f.value, "The distance in drawing units, the area, or the angle in radians")->required();
  d.choice(pFormat, "--kind", f.kind, "What the value is", {"distance", "area", "angle"});
  // The list mixes linear and angular styles, and which of them fit depends on --kind, so the
  // parser leaves the name unchecked.
  d.choice(pFormat, "--style", f.style,
           "Linear: scientific, decimal, engineering, architectural, fractional (default decimal); "
           "angular: degrees, dms, grads, radians, surveyor (default degrees)",
           {"scientific", "decimal", "engineering", "architectural", "fractional", "degrees", "dms", "grads", "radians",
            "surveyor"},
           false);
  // The upper limit differs with --kind, 14 or 13, so no fixed range is attached here.
  d.option(pFormat, "--precision", f.precision,
           "Decimal places, or the fraction's power of two: 0 to 14 for a distance or an area, 0 to 13 for an angle");
  // The bits add up: 12 is 4 + 8 and drops both leading and trailing zeros, while 15 sets all four
  // bits.
  d.option(pFormat, "--dimzin", f.dimzin,
           "Zero suppression: bits 0-1 feet and inches, 4 no leading zero, 8 no trailing zeros")
      ->check(CLI::Range(0, 15));
  pFormat->add_flag("--input-form", f.inputForm, "Write the input form (1'3-1/2\") instead of the display form");
  d.option(pFormat, "--decimal-separator", f.decimalSeparator,
           "The character written for the decimal point (default: a full stop)");

  UnitsParseOptions& p = d.unitsParse;
  CLI::App* pParse =
      d.command(pUnits, "parse", "Read a distance or an angle from drawing text", [&p] { runUnitsParse(p); });
  d.option(pParse, "text", p.text, "The text, for example 1'-6 1/2\" or N45dE")->required();
  d.choice(pParse, "--kind", p.kind, "What the text is", {"distance", "angle"});
  pParse->add_flag("--degrees", p.degrees, "Print an angle in degrees instead of radians");
}

void defineNumber(Definitions& d)
{
  CLI::App* pNumber = d.app.add_subcommand("number", "Read and write numbers exactly, independent of the locale");
  pNumber->require_subcommand(1);
  NumberParseOptions& p = d.numberParse;
  CLI::App* pParse = d.command(pNumber, "parse",
                               "Read a number (decimal text; inf and nan are not numbers); prints the value and any "
                               "text left unread. A value beyond the range of a double is an error",
                               [&d, &p] {
                                 // The flag is bound to d.json and is known only after the parse,
                                 // so it is copied when the command runs, not when it is defined.
                                 p.json = d.json;
                                 runNumberParse(p);
                               });
  d.option(pParse, "text", p.text, "Decimal text, for example 1.5e-3")->required();
  d.jsonFlag(pParse);

  NumberFormatOptions& f = d.numberFormat;
  CLI::App* pFormat = d.command(pNumber, "format", "Write a number in fixed, exponent or general form", [&d, &f] {
    f.json = d.json;
    runNumberFormat(f);
  });
  d.option(pFormat, "value", f.value, "The number")->required();
  // The letter's case is the choice itself: E writes an upper-case exponent.
  d.option(pFormat, "--format", f.format, "f, e, E, g or G (letter case matters)")
      ->check(CLI::IsMember({"f", "e", "E", "g", "G"}));
  // Entered by hand because choice() compares without regard to case, which would let F through as
  // f. The entry gives completion and the man page the same five letters.
  d.choices[pFormat->get_option("--format")] = {"f", "e", "E", "g", "G"};
  d.option(pFormat, "--precision", f.precision, "Places (f, e) or significant digits (g)")->check(CLI::Range(0, 1074));
  d.option(pFormat, "--flag", f.flag, "g only: 0 drops trailing zeros, 1 keeps them, 2 keeps one")
      ->check(CLI::Range(0, 2));
  d.jsonFlag(pFormat);
}

void defineColor(Definitions& d)
{
  CLI::App* pColor = d.app.add_subcommand("color", "Colour index (ACI) palettes");
  pColor->require_subcommand(1);
  ColorOptions& o = d.color;
  CLI::App* pAci = d.command(pColor, "aci", "The RGB colour of an index (0 is the palette's background)", [&d, &o] {
    o.json = d.json;
    runColorAci(o);
  });
  // runColorAci() does not test the index itself before it uses the palette, so this range is what
  // keeps it within 0 to 255.
  d.option(pAci, "index", o.index, "0 to 255")->required()->check(CLI::Range(0, 255));
  pAci->add_flag("--light", o.light, "Use the palette for light backgrounds");
  d.jsonFlag(pAci);

  CLI::App* pNearest = d.command(pColor, "nearest", "The index nearest to an RGB colour", [&d, &o] {
    o.json = d.json;
    runColorNearest(o);
  });
  // No check here: parseRgb() tests the digits, accepts a leading # as well, and throws
  // UsageError, which ends in the same kind of message as a parser error.
  d.option(pNearest, "rgb", o.rgb, "RRGGBB in hexadecimal")->required();
  pNearest->add_flag("--light", o.light, "Use the palette for light backgrounds");
  d.jsonFlag(pNearest);
}

void defineText(Definitions& d)
{
  CLI::App* pText = d.app.add_subcommand("text", "Convert text between code pages");
  pText->require_subcommand(1);
  ConvertOptions& o = d.convert;
  CLI::App* pConvert = d.command(
      pText, "convert",
      "Convert a file, or standard input, to standard output or a file. utf-8 is standard UTF-8: invalid input "
      "becomes U+FFFD, counted on standard error. Characters a code page cannot hold become escapes (\\U+XXXX, "
      "\\M+NXXXX), which convert back; so text that already holds such escapes does not come back as it was "
      "after a round trip through a code page (--strict refuses it)",
      [&o] { runTextConvert(o); });
  // Built once at definition time and used for both --from and --to.
  const std::vector<std::string> names = codePageNames();
  d.choice(pConvert, "--from", o.from, "A name that 'qxroot text codepages' lists, its id, or utf-8", names, false)
      ->required();
  d.choice(pConvert, "--to", o.to, "A name that 'qxroot text codepages' lists, its id, or utf-8", names, false)
      ->required();
  d.file(pConvert, "input", o.input, "The input file; - is standard input");
  d.file(pConvert, "-o,--output", o.output,
         "Write to this file instead of standard output; it is replaced only when the conversion succeeds");
  pConvert->add_flag("--strict", o.strict,
                     "Refuse invalid UTF-8, text that holds escapes and characters the target cannot hold, "
                     "naming the byte offset of the first one");
  pConvert->add_flag("-q,--quiet", o.quiet, "No progress line, even on a terminal");

  // This command has no options structure; the lambda reads d.json when it runs, after the flag
  // has been set.
  CLI::App* pList = d.command(pText, "codepages", "List the code page descriptors and which convert here",
                              [&d] { runTextCodepages(d.json); });
  d.jsonFlag(pList);
}

void defineOthers(Definitions& d)
{
  // Commands placed directly under the application, like this one, "run" and "demo", are reached
  // with a single word.
  CLI::App* pTime = d.command(&d.app, "time", "The current time, local, universal and in ISO 8601, and its Julian day",
                              [&d] { runTime(d.json); });
  d.jsonFlag(pTime);

  ModulesOptions& o = d.modules;
  CLI::App* pModules = d.app.add_subcommand("modules", "Module libraries through the dynamic linker");
  pModules->require_subcommand(1);
  CLI::App* pLoad = d.command(pModules, "load", "Load modules by path or name, showing the linker's events", [&d, &o] {
    o.json = d.json;
    runModulesLoad(o);
  });
  d.file(pLoad, "paths", o.paths, "Module files (a bare name is searched on PATH)")->required();
  d.jsonFlag(pLoad);

  CLI::App* pRun =
      d.command(&d.app, "run",
                "Load a module and run one of its commands; prompts go to standard error, answers come from "
                "standard input, and the end of the input cancels",
                [&o] { runModuleCommand(o); });
  d.file(pRun, "module", o.module, "The module, by name or path")->required();
  d.option(pRun, "command", o.command, "The command, by global or local name")->required();

  d.command(&d.app, "demo", "The life of a module, narrated: load, create by class name, run its command, unload",
            runDemo);
}

}  // namespace

namespace {

OptionDoc optionDoc(const Definitions& d, const CLI::Option& option)
{
  OptionDoc doc;
  for (const std::string& name : option.get_snames())
    doc.names.push_back("-" + name);
  for (const std::string& name : option.get_lnames())
    doc.names.push_back("--" + name);
  // A flag expects no value and so gets no value name. An option that takes one must have a long
  // name, since front() of an empty list is undefined: -o,--output gives OUTPUT and
  // --decimal-separator gives DECIMAL_SEPARATOR. A positional argument keeps its name as written.
  if (option.get_expected_max() > 0) {
    // An option's value is named after the option: --kind KIND.
    doc.value = option.nonpositional() ? option.get_lnames().front() : option.get_name();
    if (option.nonpositional())
      for (char& c : doc.value)
        c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const auto found = d.choices.find(&option);
  if (found != d.choices.end())
    doc.choices = found->second;
  doc.description = option.get_description();
  // Has text only because runCommandLine() turns on the capture of defaults before any option is
  // defined.
  doc.defaultText = option.get_default_str();
  doc.file = std::find(d.files.begin(), d.files.end(), &option) != d.files.end();
  return doc;
}

CommandDoc commandDoc(const Definitions& d, CLI::App& command, const std::string& path)
{
  CommandDoc doc;
  doc.name = command.get_name();
  doc.path = path;
  doc.description = command.get_description();
  // The help options are the same everywhere: listed once, with the tool's own.
  for (const CLI::Option* pOption : command.get_options()) {
    const std::vector<std::string> names = pOption->get_lnames();
    const bool help = !names.empty() && (names.front() == "help" || names.front() == "help-all");
    // An empty group is how the parser marks a hidden option, so those stay out of the documents.
    if (!pOption->get_group().empty() && (!help || &command == &d.app))
      doc.options.push_back(optionDoc(d, *pOption));
  }
  // The filter that accepts everything is needed: without a filter the parser returns only the
  // subcommands met in a parse, and none has taken place when the documents are generated.
  for (CLI::App* pSub : command.get_subcommands([](CLI::App*) { return true; }))
    doc.subcommands.push_back(commandDoc(d, *pSub, path + " " + pSub->get_name()));
  return doc;
}

void writeDocument(const std::string& path, const std::string& text)
{
  // Binary mode keeps the line ends as they are in the text on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing first flushes the buffer, so the test below also catches a write that fails at the
  // very end, such as on a full disk. A failed open shows there too. The RunError passes through
  // runCommandLine(), which does not catch it.
  out.close();
  if (!out)
    throw RunError{path + ": cannot be written"};
}

// The command line of the deepest subcommand the parser reached: where the hint points.
std::string reachedPath(const CLI::App& app)
{
  std::string path = app.get_name();
  for (const CLI::App* pCommand = &app;;) {
    // Without a filter this returns the subcommands that were parsed, so each turn goes one level
    // down: "units format" with a bad option gives "qxroot units format".
    const std::vector<CLI::App*> parsed = pCommand->get_subcommands();
    if (parsed.empty())
      return path;
    pCommand = parsed.front();
    path += " " + pCommand->get_name();
  }
}

bool hasSubcommands(CLI::App& app, const std::string& path)
{
  CLI::App* pCommand = &app;
  // The first word is the tool itself and is skipped. In "qxroot units format" the first space is
  // at 6 and the next at 12, so the name starts at 7 and has 12 - 6 - 1 = 5 characters, "units".
  // The path has to come from reachedPath(), because get_subcommand() throws for an unknown name.
  for (std::size_t at = path.find(' '); at != std::string::npos; at = path.find(' ', at + 1)) {
    const std::size_t end = path.find(' ', at + 1);
    pCommand = pCommand->get_subcommand(path.substr(at + 1, end == std::string::npos ? end : end - at - 1));
  }
  return !pCommand->get_subcommands([](CLI::App*) { return true; }).empty();
}

// The first argument the parser left over: from its message, which names them after a colon.
std::string firstExtra(const CLI::ParseError& error, const CLI::App& app)
{
  if (error.get_name() == "ExtrasError") {
    const std::string text = error.what();
    const std::size_t colon = text.find(": ");
    // When no space follows, find() returns npos and the count stays far larger than the text, so
    // substr() takes everything to the end.
    return colon == std::string::npos ? std::string()
                                      : unmarked(text.substr(colon + 2, text.find(' ', colon + 2) - colon - 2));
  }
  // Other errors can hide a leftover argument. "qxroot foo" fails because a subcommand is missing,
  // yet foo was set aside, and naming it tells the user more.
  const std::vector<std::string> left = app.remaining(true);
  return left.empty() ? std::string() : unmarked(left.front());
}

// The parser's error in the tool's words.
std::string messageOf(const CLI::ParseError& error, CLI::App& app, const std::string& path)
{
  // A leftover argument goes before the parser's own message, as it is usually the cause of the
  // error.
  const std::string extra = firstExtra(error, app);
  if (!extra.empty()) {
    if (extra.size() > 1 && extra[0] == '-')
      return "unknown option '" + extra + "'";
    // After "qxroot units", the word foo gives "'foo' is not a command of 'qxroot units'". After
    // "qxroot time", which has no subcommands, it is an unexpected argument.
    if (hasSubcommands(app, path))
      return "'" + extra + "' is not a command" + (path == "qxroot" ? std::string() : " of '" + path + "'");
    return "unexpected argument '" + extra + "'";
  }
  std::string text = unmarked(error.what());
  if (text == "A subcommand is required")
    return "a command is required";
  // The message continues a line that starts with "qxroot: ", so its first letter becomes small,
  // unless the second is a capital too: "The value" becomes "the value", but "RGB" stays.
  if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
      !std::isupper(static_cast<unsigned char>(text[1])))
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

int usageFailure(const std::string& message, const std::string& path)
{
  // Goes to standard error, so a result piped from standard output never contains it.
  std::cerr << "qxroot: " << message << "; see '" << path << " --help'\n";
  return 2;
}

// The arguments in UTF-8 (on Windows from the system's wide command line), last first.
std::vector<std::string> reversedArguments(int argc, char** pArgv)
{
  std::vector<std::string> arguments;
  const std::vector<std::string> given = QxHostServices::programArguments(argc, pArgv);
  // The parser takes a vector of arguments from its back, so the first argument must be the last
  // element. Marks added here are removed by the transform in option() or, for leftover arguments,
  // by firstExtra().
  for (auto it = given.rbegin(); it != given.rend(); ++it)
    arguments.push_back(isData(*it) ? kDataMark + *it : *it);
  return arguments;
}

}  // namespace

int runCommandLine(int argc, char** pArgv)
{
  // Lives until the action has returned, as the action works on the option values inside it.
  Definitions d;
  // Must come before the define calls: subcommands take over these defaults when they are created,
  // and options when they are added.
  d.app.option_defaults()->always_capture_default();
  d.app.require_subcommand(1);
  // Paths start with "/": never options, also on Windows.
  d.app.allow_windows_style_options(false);
  d.app.set_help_all_flag("--help-all", "Show the help of every subcommand");
  d.app.add_flag_callback(
      "--version",
      [] {
        // Success is thrown after the output to end the parse at once; otherwise --version alone
        // would fail for want of a subcommand.
        std::cout << version() << '\n';
        throw CLI::Success();
      },
      "Show the versions of the tool, the library and the module API");
  defineUnits(d);
  defineNumber(d);
  defineColor(d);
  defineText(d);
  defineOthers(d);

  try {
    std::vector<std::string> arguments = reversedArguments(argc, pArgv);
    // The build writes the bash completion script and the man page, both made from these
    // definitions, into the directory given.
    if (arguments.size() == 2 && arguments[1] == "--generate-docs") {
      // The list is reversed, so element 1 is the first argument typed and element 0 is the
      // directory that follows it.
      const CommandDoc doc = commandDoc(d, d.app, "qxroot");
      writeDocument(arguments[0] + "/qxroot", bashCompletion(doc));
      writeDocument(arguments[0] + "/qxroot.1", manPage(doc, version()));
      return 0;
    }
    // On success the callback of the chosen subcommand has filled d.action; nothing has run yet.
    d.app.parse(arguments);
  } catch (const CLI::Success& e) {
    // Help, --help-all and --version.
    return d.app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Success is derived from ParseError, so its handler has to stay ahead of this one, or a
    // request for help would end as a usage error with exit code 2.
    const std::string path = reachedPath(d.app);
    return usageFailure(messageOf(e, d.app, path), path);
  }
  try {
    // Calling an empty std::function would throw, hence the test.
    if (d.action)
      d.action();
  } catch (const UsageError& e) {
    // The application still remembers the parsed subcommands, so the hint names the command that
    // refused its values.
    return usageFailure(e.message, reachedPath(d.app));
  }
  return 0;
}

}  // namespace qxtool
