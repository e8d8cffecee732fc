// The module loader on damaged copies of a real module file: the input cuts the file short and
// changes bytes of its ELF header and program headers, the structures the system loader trusts.
// Each copy is loaded and unloaded through the dynamic linker in a child process, so that a crash
// is a finding and not the end of the run. A fault in the process's own code (the loader, the
// runtime) is a finding; a fault in the module's own code is not (damage such as a code segment
// made non-executable cannot be seen in the headers, and only that module's code runs wrong).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzRuntime.h"
#include "QxChildRun.h"
#include "error/KvError.h"
#include "module/KvRxDynamicLinker.h"

namespace {

const std::vector<std::uint8_t>& pristine()
{
  static const std::vector<std::uint8_t> image = [] {
    std::ifstream in(QX_FUZZ_MODULE_FILE, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return image;
}

// The header region: the ELF header and the program header table.
std::size_t headerEnd(const std::vector<std::uint8_t>& image)
{
  std::uint64_t phoff = 0;
  std::uint16_t phnum = 0;
  std::memcpy(&phoff, &image[32], sizeof(phoff));
  std::memcpy(&phnum, &image[56], sizeof(phnum));
  return static_cast<std::size_t>(phoff + std::uint64_t{phnum} * 56);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  static const std::string directory = [] {
    qxfuzz::initializeRuntime();
    const std::string path = "/tmp/qxfuzz_module_" + std::to_string(getpid());
    std::string command = "mkdir -p " + path;
    QX_FUZZ_CHECK(std::system(command.c_str()) == 0);
    return path;
  }();
  const std::vector<std::uint8_t>& image = pristine();
  QX_FUZZ_CHECK(image.size() > 64);
  qxfuzz::FuzzInput in(pData, nSize);
  std::vector<std::uint8_t> copy = image;
  const std::size_t region = headerEnd(image);
  // The cut: most inputs keep the whole file.
  if (in.byte() % 4 == 0)
    copy.resize(in.u32() % (copy.size() + 1));
  while (!in.empty()) {
    const std::size_t at = in.u16() % region;
    const std::uint8_t value = in.byte();
    if (at < copy.size())
      copy[at] = value;
  }
  const std::string file = directory + "/qxfuzz_module_3.05_9.kvm";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(copy.data()), static_cast<std::streamsize>(copy.size()));
  }
  const qxtest::ChildResult result = qxtest::runInChild([&] {
    try {
      const KvString name(u"qxfuzz_module");
      const std::u16string wide(file.begin(), file.end());
      KvRxModulePtr module = kvrxDynamicLinker()->loadModule(KvString(wide.c_str()), false);
      module.release();
      kvrxDynamicLinker()->unloadModule(name);
    } catch (const KvError&) {
      // Refused: the outcome a damaged file should have.
    }
    return 0;
  });
  if (result.end == qxtest::ChildEnd::kProcessFault)
    std::fprintf(stderr, "the process's own code faulted (signal or exit %d)\n", result.exitCode);
  QX_FUZZ_CHECK(result.end != qxtest::ChildEnd::kProcessFault);
  return 0;
}
