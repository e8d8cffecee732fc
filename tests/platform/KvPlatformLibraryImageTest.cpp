// Damaged library files: every one is refused before the loader maps it, so the process lives.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <elf.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QxChildRun.h"
#include "platform/KvPlatformError.h"
#include "platform/KvPlatformLibrary.h"
#include "platform/KvPlatformLibraryImage.h"
#include "platform/KvPlatformUtf8.h"

namespace fs = std::filesystem;

namespace {

using namespace kvplatform;

const std::string kProbe = std::string(QX_PROBE_DIR_1) + "/" + QX_PROBE_FILE_NAME;

std::vector<std::uint8_t> readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::uint8_t* pData, std::size_t nSize)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
}

LibraryHandle openPath(const std::string& path)
{
  const std::u16string wide = fromUtf8(path.data(), path.size());
  return openLibrary(wide.data(), wide.size());
}

// Opens path: expects a refusal of the damage check (ENOEXEC, a text naming the damage).
void expectRefusedAsDamaged(const std::string& path, const char* pWhy = "damaged")
{
  LibraryHandle hLibrary = openPath(path);
  EXPECT_EQ(hLibrary, nullptr);
  if (hLibrary != nullptr) {
    closeLibrary(hLibrary);
    return;
  }
  EXPECT_EQ(lastErrorCode(), kDamagedImageCode);
  const std::u16string wide = lastErrorText();
  const std::string text = toUtf8(wide.data(), wide.size());
  EXPECT_NE(text.find(pWhy), std::string::npos) << text;
}

class LibraryImage : public testing::Test {
 protected:
  void SetUp() override
  {
    // One directory per process: tests run side by side.
    m_scratch = fs::path(testing::TempDir()) / ("qx_library_image_" + std::to_string(getpid()));
    fs::remove_all(m_scratch);
    fs::create_directories(m_scratch);
    m_image = readFile(kProbe);
    ASSERT_GT(m_image.size(), sizeof(ElfW(Ehdr)));
  }
  void TearDown() override { fs::remove_all(m_scratch); }
  std::string file(const char* pName) const { return (m_scratch / pName).string(); }

  fs::path m_scratch;
  std::vector<std::uint8_t> m_image;
};

TEST_F(LibraryImage, EveryTruncationIsRefused)
{
  ASSERT_EQ(libraryImageDamage(m_image.data(), m_image.size()), u"") << "the whole file is sound";
  const std::string cut = file("cut.so");
  for (std::size_t size = 0; size < m_image.size(); size += 1024) {
    SCOPED_TRACE(size);
    writeFile(cut, m_image.data(), size);
    expectRefusedAsDamaged(cut);
  }
  // One byte short: the section header table ends the file.
  writeFile(cut, m_image.data(), m_image.size() - 1);
  expectRefusedAsDamaged(cut);
}

TEST_F(LibraryImage, NonFilesAreRefused)
{
  const std::string directory = file("dir.so");
  fs::create_directories(directory);
  const std::string fifo = file("fifo.so");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {directory, std::string("/dev/zero"), fifo}) {
    SCOPED_TRACE(path);
    expectRefusedAsDamaged(path, "not a regular file");
  }
}

// A file loaded once and then rewritten in place, damaged, with its size and (as a copying tool
// that keeps times leaves it) its modification time: it is checked again, not taken as known.
TEST_F(LibraryImage, AFileRewrittenInPlaceIsCheckedAgain)
{
  const std::string path = file("rewritten.so");
  writeFile(path, m_image.data(), m_image.size());
  LibraryHandle hLibrary = openPath(path);
  ASSERT_NE(hLibrary, nullptr) << toUtf8(lastErrorText().data(), lastErrorText().size());
  closeLibrary(hLibrary);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);

  std::vector<std::uint8_t> damaged = m_image;
  reinterpret_cast<ElfW(Ehdr)*>(damaged.data())->e_phoff = damaged.size();
  writeFile(path, damaged.data(), damaged.size());
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_size, before.st_size);
  expectRefusedAsDamaged(path);
}

// Damage that keeps every range inside the file but would still send the loader astray.
TEST_F(LibraryImage, HeadersThatDisagreeAreRefused)
{
  typedef ElfW(Phdr) Segment;
  const auto* pHeader = reinterpret_cast<const ElfW(Ehdr)*>(m_image.data());
  const auto segmentsOf = [&](std::vector<std::uint8_t>& image) {
    return reinterpret_cast<Segment*>(image.data() + pHeader->e_phoff);
  };
  const auto find = [&](std::vector<std::uint8_t>& image, std::uint32_t type, bool bWritable) -> Segment& {
    Segment* pSegments = segmentsOf(image);
    for (int i = 0; i < pHeader->e_phnum; ++i) {
      if (pSegments[i].p_type == type && (type != PT_LOAD || ((pSegments[i].p_flags & PF_W) != 0) == bWritable))
        return pSegments[i];
    }
    ADD_FAILURE() << "no such segment";
    return pSegments[0];
  };
  struct Case {
    const char* name;
    void (*damage)(std::vector<std::uint8_t>& image, Segment& dynamic, Segment& data, Segment& code);
  };
  const Case cases[] = {
      // The data segment mapped from another page of the file: the dynamic section would be read
      // from bytes that are not one.
      {"data segment moved in the file",
       [](std::vector<std::uint8_t>&, Segment&, Segment& data, Segment&) { data.p_offset -= 0x1000; }},
      {"dynamic section outside the image",
       [](std::vector<std::uint8_t>&, Segment& dynamic, Segment&, Segment&) { dynamic.p_vaddr += 0x100000; }},
      {"dynamic section misaligned",
       [](std::vector<std::uint8_t>&, Segment& dynamic, Segment&, Segment&) { dynamic.p_vaddr += 1; }},
      {"loads out of order",
       [](std::vector<std::uint8_t>&, Segment&, Segment& data, Segment& code) { std::swap(data, code); }},
      {"dynamic section without its end",
       [](std::vector<std::uint8_t>& image, Segment& dynamic, Segment&, Segment&) {
         for (std::size_t at = dynamic.p_offset; at + sizeof(ElfW(Dyn)) <= dynamic.p_offset + dynamic.p_filesz;
              at += sizeof(ElfW(Dyn)))
           reinterpret_cast<ElfW(Dyn)*>(&image[at])->d_tag = DT_DEBUG;
       }},
      {"string table outside the image",
       [](std::vector<std::uint8_t>& image, Segment& dynamic, Segment&, Segment&) {
         for (std::size_t at = dynamic.p_offset; at < dynamic.p_offset + dynamic.p_filesz; at += sizeof(ElfW(Dyn))) {
           auto* pEntry = reinterpret_cast<ElfW(Dyn)*>(&image[at]);
           if (pEntry->d_tag == DT_STRTAB)
             pEntry->d_un.d_ptr += 0x1000000;
         }
       }},
  };
  const std::string damaged = file("disagree.so");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> copy = m_image;
    Segment& dynamic = find(copy, PT_DYNAMIC, false);
    Segment& data = find(copy, PT_LOAD, true);
    Segment& code = find(copy, PT_LOAD, false);
    c.damage(copy, dynamic, data, code);
    EXPECT_NE(libraryImageDamage(copy.data(), copy.size()), u"");
    writeFile(damaged, copy.data(), copy.size());
    expectRefusedAsDamaged(damaged);
  }
}

// Every header byte of the ELF header and the program headers, changed three ways, loaded in a
// child. Refused or not, the process's own code (the loader above all) must never fault; only a
// module's own code may, when the damage changed what its code is (permissions, length) in a way
// the headers cannot reveal.
TEST_F(LibraryImage, DamagedHeadersNeverFaultTheLoader)
{
  const auto* pHeader = reinterpret_cast<const ElfW(Ehdr)*>(m_image.data());
  const std::size_t tableEnd = pHeader->e_phoff + pHeader->e_phnum * sizeof(ElfW(Phdr));
  ASSERT_LE(tableEnd, m_image.size());
  const std::string damaged = file("damaged.so");
  int nRefused = 0, nModuleFaults = 0;
  for (std::size_t at = 0; at < tableEnd; ++at) {
    if (at >= sizeof(ElfW(Ehdr)) && at < pHeader->e_phoff)
      continue;
    for (std::uint8_t flip : {std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x01)}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " xor " << int(flip));
      std::vector<std::uint8_t> copy = m_image;
      copy[at] ^= flip;
      writeFile(damaged, copy.data(), copy.size());
      const bool bCheckRefuses = !libraryImageDamage(copy.data(), copy.size()).empty();
      nRefused += bCheckRefuses ? 1 : 0;
      const qxtest::ChildResult result = qxtest::runInChild([&] {
        LibraryHandle hLibrary = openPath(damaged);
        if (hLibrary != nullptr)
          closeLibrary(hLibrary);
        // The file check and the in-memory check agree.
        return bCheckRefuses == (hLibrary == nullptr && lastErrorCode() == kDamagedImageCode) ? 0 : 1;
      });
      EXPECT_NE(result.end, qxtest::ChildEnd::kProcessFault) << "signal or exit " << result.exitCode;
      if (result.end == qxtest::ChildEnd::kExited) {
        EXPECT_EQ(result.exitCode, 0);
      }
      nModuleFaults += result.end == qxtest::ChildEnd::kModuleFault ? 1 : 0;
    }
  }
  EXPECT_GT(nRefused, 0);
  RecordProperty("module_faults", nModuleFaults);
}

}  // namespace
