// qxroot text convert|codepages: text between the drawing format's code pages and UTF-8.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "text/KvCharMapper.h"

namespace qxtool {
namespace {

// A code page by descriptor name, or UTF-8 (id -1).
constexpr int kUtf8 = -1;

struct ConvertOptions {
  std::string from;
  std::string to;
  std::string file;
};

int codePageOf(const std::string& name)
{
  if (name == "utf-8" || name == "UTF-8" || name == "utf8")
    return kUtf8;
  KvCodePageId id{};
  if (KvCharMapper::codepageDescToId(fromUtf8(name), id) != eOk)
    throw UsageError{"unknown code page '" + name + "' (see: qxroot text codepages)"};
  return static_cast<int>(id);
}

KvCharMapper::CharArray toWide(int codePage, const std::string& bytes)
{
  const int length = static_cast<int>(bytes.size());
  KvCharMapper::CharArray out;
  if (codePage == kUtf8)
    KvCharMapper::utf8ToUnicode(bytes.data(), length, out);
  else
    KvCharMapper::multiByteToWideChar(static_cast<KvCodePageId>(codePage), bytes.data(), length, out);
  return out;
}

std::string fromWide(int codePage, const KvCharMapper::CharArray& text)
{
  const int length = static_cast<int>(text.length()) - 1;  // without the final zero
  KvCharMapper::ByteArray out;
  const int n = codePage == kUtf8 ? KvCharMapper::unicodeToUtf8(text.getPtr(), length, out)
                                  : KvCharMapper::wideCharToMultiByte(static_cast<KvCodePageId>(codePage),
                                                                      text.getPtr(), length, out);
  return std::string(out.getPtr(), static_cast<std::size_t>(n));
}

// One piece of text without zero bytes.
std::string convertPiece(int from, int to, const std::string& piece)
{
  return piece.empty() ? piece : fromWide(to, toWide(from, piece));
}

// The conversions stop at a zero unit, so zero bytes are passed through between the pieces.
std::string convertLine(int from, int to, const std::string& line)
{
  std::string out;
  std::size_t start = 0;
  for (std::size_t zero = line.find('\0'); zero != std::string::npos; zero = line.find('\0', start)) {
    out += convertPiece(from, to, line.substr(start, zero - start));
    out.push_back('\0');
    start = zero + 1;
  }
  return out + convertPiece(from, to, line.substr(start));
}

void runConvert(const ConvertOptions& o)
{
  const int from = codePageOf(o.from);
  const int to = codePageOf(o.to);
  std::ifstream file;
  if (!o.file.empty()) {
    file.open(o.file, std::ios::binary);
    if (!file)
      throw UsageError{"cannot open '" + o.file + "'"};
  }
  std::istream& in = o.file.empty() ? std::cin : file;
  // Line by line: no code page here uses the line feed byte inside a character, so a line always
  // ends between characters and memory stays bounded by the longest line.
  std::string line;
  while (std::getline(in, line)) {
    std::cout << convertLine(from, to, line);
    if (!in.eof())
      std::cout << '\n';
  }
  std::cout.flush();
}

void listCodePages()
{
  std::printf("%-4s %-16s %-9s %s\n", "id", "name", "platform", "converts");
  for (int id = 0; id < KvCharMapper::numValidCodepages(); ++id) {
    KvString name;
    KvCharMapper::codepageIdToDesc(static_cast<KvCodePageId>(id), name);
    const auto cp = static_cast<KvCodePageId>(id);
    std::printf("%-4d %-16s %-9u %s\n", id, toUtf8(name).c_str(), KvCharMapper::dwgCpToAnsiCp(cp),
                KvCharMapper::isConversionSupported(cp) ? "yes" : "no");
  }
}

}  // namespace

void addTextCommand(CLI::App& app)
{
  CLI::App* text = app.add_subcommand("text", "Convert text between code pages");
  text->require_subcommand(1);

  auto o = std::make_shared<ConvertOptions>();
  CLI::App* convert =
      text->add_subcommand("convert",
                           "Convert a file, or standard input, to standard output; characters the target cannot hold "
                           "become escapes (\\U+XXXX)");
  convert->add_option("--from", o->from, "Descriptor name (ansi_1252, ...) or utf-8")->required();
  convert->add_option("--to", o->to, "Descriptor name or utf-8")->required();
  convert->add_option("file", o->file, "The input file (default: standard input)");
  convert->callback([o] { runConvert(*o); });

  CLI::App* list = text->add_subcommand("codepages", "List the code page descriptors and which convert here");
  list->callback(listCodePages);
}

}  // namespace qxtool
