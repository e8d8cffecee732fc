// qxroot text convert|codepages: text between the drawing format's code pages and UTF-8.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "QxJson.h"
#include "QxProgress.h"
#include "QxStreams.h"
#include "QxTextConverter.h"
#include "QxToolCommands.h"
#include "QxToolText.h"
#include "text/KvCharMapper.h"

namespace qxtool {
namespace {

// Reads the input piece by piece; what a piece leaves (the start of a character or an escape)
// moves to the front of the buffer and the next read fills in behind it.
void convertStream(InputFile& input, TextConverter& converter, ByteSink& sink, Progress& progress)
{
  // The converter sizes its own buffers for kPieceSize input bytes, so this buffer must not hold
  // more than that.
  const std::size_t capacity = TextConverter::kPieceSize;
  std::unique_ptr<char[]> buffer(new char[capacity]);
  std::size_t held = 0;
  std::uint64_t offset = 0;
  for (;;) {
    const std::size_t n = input.read(buffer.get() + held, capacity - held);
    held += n;
    // A read of zero bytes is taken as the end of the input. That works because the request is
    // never empty: the converter leaves back just the few bytes of an unfinished character or
    // escape. The round that reads nothing still calls convert, with final set, so that a held
    // remainder is converted too.
    const bool final = n == 0;
    // offset is the input position of the buffer's first byte, which the converter adds to
    // positions in its messages; it moves on after the call, by the bytes consumed.
    const std::size_t done = converter.convert(buffer.get(), held, final, offset, sink);
    offset += done;
    held -= done;
    // With a code page on either side, the 8 bytes abc\U+00 convert as abc: done is 3, held
    // becomes 5, and the next read starts at index 5. The ranges can overlap, hence memmove.
    std::memmove(buffer.get(), buffer.get() + done, held);
    progress.update(offset);
    if (final)
      break;
  }
  progress.finish();
}

void reportReplacements(const std::string& input, const ConversionCounts& counts)
{
  if (counts.invalidUtf8 > 0)
    std::cerr << "qxroot: " << input << ": " << counts.invalidUtf8
              << " invalid UTF-8 sequence(s) replaced by U+FFFD, the first at byte " << counts.firstInvalidUtf8 << '\n';
  if (counts.unpairedSurrogates > 0)
    std::cerr << "qxroot: " << input << ": " << counts.unpairedSurrogates
              << " unpaired surrogate(s) replaced by U+FFFD\n";
}

}  // namespace

void runTextConvert(const ConvertOptions& o)
{
  // Both names are resolved before the input is opened, so an unknown code page is reported first.
  TextConverter converter(TextEncoding::named(o.from), TextEncoding::named(o.to), o.strict);
  InputFile input(o.input);
  Progress progress(input.size(), !o.quiet);
  if (o.output.empty()) {
    convertStream(input, converter, StandardOutput::instance(), progress);
    StandardOutput::instance().check();
  } else {
    OutputFile output(o.output);
    convertStream(input, converter, output, progress);
    // Reached only when the whole input has converted: a strict refusal throws past it. On
    // standard output, earlier pieces have been passed on by then.
    output.commit();
  }
  reportReplacements(input.name(), converter.counts());
}

void runTextCodepages(bool json)
{
  Json list = Json::array();
  if (!json)
    std::cout << "id   name             platform  converts\n";
  for (int id = 0; id < KvCharMapper::numValidCodepages(); ++id) {
    const auto cp = static_cast<KvCodePageId>(id);
    KvString name;
    (void)KvCharMapper::codepageIdToDesc(cp, name);  // "undefined" is listed too
    const bool converts = KvCharMapper::isConversionSupported(cp);
    if (json) {
      list.element(Json::object()
                       .integer("id", id)
                       .text("name", toUtf8(name))
                       .integer("platform", KvCharMapper::dwgCpToAnsiCp(cp))
                       .flag("converts", converts));
    } else {
      char line[80];
      std::snprintf(line, sizeof(line), "%-4d %-16s %-9u %s\n", id, toUtf8(name).c_str(),
                    KvCharMapper::dwgCpToAnsiCp(cp), converts ? "yes" : "no");
      std::cout << line;
    }
  }
  if (json)
    std::cout << list.str() << '\n';
}

}  // namespace qxtool
