// ELF images: the headers the dynamic loader trusts.
#include "platform/KvPlatformLibraryImage.h"

#include "platform/posix/KvPosixLibraryImage.h"

#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/KvPlatformCheckedImages.h"
#include "platform/KvPlatformError.h"
#include "platform/KvPlatformUtf8.h"
#include "platform/posix/KvPosixError.h"

namespace kvplatform {
namespace {

typedef ElfW(Ehdr) Header;
typedef ElfW(Phdr) Segment;
// The class of this process: the loader refuses the other one by itself.
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kNativeData = ELFDATA2LSB;
#else
constexpr unsigned char kNativeData = ELFDATA2MSB;
#endif

bool fitsIn(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
  return offset <= size && length <= size - offset;
}

// Where the bytes come from: a file read with pread, or memory.
class ImageReader {
 public:
  virtual ~ImageReader() = default;
  virtual std::uint64_t size() const = 0;
  // Reads exactly n bytes at offset, which the caller has checked lie inside size().
  virtual bool read(std::uint64_t offset, void* pOut, std::size_t n) const = 0;
};

class MemoryReader : public ImageReader {
 public:
  MemoryReader(const std::uint8_t* pImage, std::size_t nSize) : m_pImage(pImage), m_nSize(nSize) {}
  std::uint64_t size() const override { return m_nSize; }
  bool read(std::uint64_t offset, void* pOut, std::size_t n) const override
  {
    if (n != 0)
      std::memcpy(pOut, m_pImage + offset, n);
    return true;
  }

 private:
  const std::uint8_t* m_pImage;
  std::size_t m_nSize;
};

// Reads the file's first block once: the header and the program headers lie in it as a rule, so
// that a check usually costs that read and the one of the dynamic section.
class FileReader : public ImageReader {
 public:
  FileReader(int fd, std::uint64_t nSize) : m_fd(fd), m_nSize(nSize) {}
  std::uint64_t size() const override { return m_nSize; }
  bool read(std::uint64_t offset, void* pOut, std::size_t n) const override
  {
    if (m_nFirst == kNotRead) {
      const std::size_t nWanted = static_cast<std::size_t>(std::min<std::uint64_t>(m_nSize, sizeof(m_first)));
      m_nFirst = readAt(0, m_first, nWanted) ? nWanted : 0;
    }
    if (fitsIn(offset, n, m_nFirst)) {
      if (n != 0)
        std::memcpy(pOut, m_first + offset, n);
      return true;
    }
    return readAt(offset, pOut, n);
  }

 private:
  static constexpr std::size_t kNotRead = ~std::size_t(0);

  bool readAt(std::uint64_t offset, void* pOut, std::size_t n) const
  {
    char* pNext = static_cast<char*>(pOut);
    while (n != 0) {
      const ssize_t got = pread(m_fd, pNext, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        return false;
      pNext += got;
      offset += static_cast<std::uint64_t>(got);
      n -= static_cast<std::size_t>(got);
    }
    return true;
  }

  int m_fd;
  std::uint64_t m_nSize;
  mutable std::uint8_t m_first[4096];
  mutable std::size_t m_nFirst = kNotRead;
};

std::string describe(const char* pText) { return std::string("the library file is damaged: ") + pText; }

// With arguments, pFormat is a printf format (a literal at every call); without, the text above is
// taken as it is, so that no text is ever used as a format on its own.
template <class... Args>
std::string describe(const char* pFormat, Args... args)
{
  char text[256];
  std::snprintf(text, sizeof(text), pFormat, args...);
  return describe(static_cast<const char*>(text));
}

typedef unsigned long long Wide;  // for printing

// The segments whose contents the loader reads in the mapped image: they must lie inside the part
// of one loadable segment that comes from the file.
bool isReadInMemory(std::uint32_t type)
{
  return type == PT_DYNAMIC || type == PT_NOTE || type == PT_TLS || type == PT_PHDR || type == PT_GNU_EH_FRAME ||
         type == PT_GNU_PROPERTY;
}

// The loadable segment holding [begin, begin + length) of the image's memory, or null.
const Segment* loadHolding(const std::vector<Segment>& segments, std::uint64_t begin, std::uint64_t length,
                           bool bFileBacked)
{
  for (const Segment& load : segments) {
    if (load.p_type != PT_LOAD || begin < load.p_vaddr)
      continue;
    const std::uint64_t extent = bFileBacked ? load.p_filesz : load.p_memsz;
    if (begin - load.p_vaddr <= extent && length <= extent - (begin - load.p_vaddr))
      return &load;
  }
  return nullptr;
}

bool insideALoad(const std::vector<Segment>& segments, std::uint64_t begin, std::uint64_t length, bool bFileBacked)
{
  return loadHolding(segments, begin, length, bFileBacked) != nullptr;
}

// Types and flag bits that no standard defines: a header holding one has been damaged.
bool isReservedType(std::uint32_t type) { return type > PT_TLS && type < PT_LOOS; }
constexpr std::uint32_t kUndefinedFlags = ~std::uint32_t(PF_X | PF_W | PF_R | PF_MASKOS | PF_MASKPROC);

std::string checkHeaderFields(const std::vector<Segment>& segments)
{
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& segment = segments[i];
    if (isReservedType(segment.p_type) || segment.p_type > PT_HIPROC || (segment.p_flags & kUndefinedFlags) != 0)
      return describe("segment %zu has a type or flags no library has", i);
    // The loader reads the dynamic section as an array of entries.
    if (segment.p_type == PT_DYNAMIC &&
        (segment.p_vaddr % alignof(ElfW(Dyn)) != 0 || segment.p_filesz % sizeof(ElfW(Dyn)) != 0))
      return describe("its dynamic section is not an array of entries");
  }
  return std::string();
}

std::string checkLoads(const std::vector<Segment>& segments, std::uint64_t size)
{
  std::uint64_t previousEnd = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& segment = segments[i];
    if (segment.p_type != PT_LOAD)
      continue;
    if (!fitsIn(segment.p_offset, segment.p_filesz, size))
      return describe("segment %zu (bytes %llu to %llu) ends past the end of the file (%llu bytes)", i,
                      Wide(segment.p_offset), Wide(segment.p_offset) + Wide(segment.p_filesz), Wide(size));
    if (segment.p_filesz > segment.p_memsz || segment.p_vaddr + segment.p_memsz < segment.p_vaddr)
      return describe("segment %zu has an impossible size", i);
    // The loader reserves the span from the first segment to the end of the last and maps each
    // one at its place inside it: out of order, a segment would land outside the reservation.
    if (segment.p_vaddr < previousEnd)
      return describe("segment %zu overlaps or precedes the segment before it", i);
    previousEnd = segment.p_vaddr + segment.p_memsz;
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& segment = segments[i];
    const bool bRead = isReadInMemory(segment.p_type);
    if (bRead && segment.p_filesz != 0 && !insideALoad(segments, segment.p_vaddr, segment.p_filesz, true))
      return describe("segment %zu points outside the loaded image", i);
    // Made read-only after relocation: outside the image it would change another mapping.
    if (segment.p_type == PT_GNU_RELRO && !insideALoad(segments, segment.p_vaddr, segment.p_memsz, false))
      return describe("segment %zu points outside the loaded image", i);
    // A part of a loadable segment names the same file bytes as the segment maps there; when the
    // two disagree one of them is damaged, and the loader would read the wrong bytes as tables.
    if ((bRead || segment.p_type == PT_GNU_RELRO) && segment.p_filesz != 0) {
      const Segment* pLoad = loadHolding(segments, segment.p_vaddr, segment.p_filesz, true);
      if (pLoad != nullptr && segment.p_offset - pLoad->p_offset != segment.p_vaddr - pLoad->p_vaddr)
        return describe("segment %zu and the segment that loads it disagree on its place in the file", i);
    }
  }
  return std::string();
}

// The dynamic section as the loader will see it: the bytes the loadable segment maps at its
// address (which need not be the ones its own header names). The loader reads entries up to the
// first DT_NULL and follows the addresses they hold, so the end must be inside the section and
// every table they name inside a readable part of the image.
std::string checkDynamicSection(const ImageReader& reader, const std::vector<Segment>& segments)
{
  typedef ElfW(Dyn) Entry;
  for (const Segment& segment : segments) {
    if (segment.p_type != PT_DYNAMIC)
      continue;
    const Segment* pLoad = loadHolding(segments, segment.p_vaddr, segment.p_filesz, true);
    if (pLoad == nullptr || (pLoad->p_flags & PF_R) == 0)
      return describe("its dynamic section lies outside the readable image");
    std::vector<Entry> entries(segment.p_filesz / sizeof(Entry));
    if (!entries.empty() && !reader.read(pLoad->p_offset + (segment.p_vaddr - pLoad->p_vaddr), entries.data(),
                                         entries.size() * sizeof(Entry)))
      return describe("its dynamic section cannot be read");
    // Tables named by an address, with the tag of their size where there is one (0: none).
    static const struct {
      std::int64_t address, size;
    } kTables[] = {{DT_PLTGOT, 0},
                   {DT_HASH, 0},
                   {DT_STRTAB, DT_STRSZ},
                   {DT_SYMTAB, 0},
                   {DT_RELA, DT_RELASZ},
                   {DT_REL, DT_RELSZ},
                   {DT_JMPREL, DT_PLTRELSZ},
                   {DT_INIT, 0},
                   {DT_FINI, 0},
                   {DT_INIT_ARRAY, DT_INIT_ARRAYSZ},
                   {DT_FINI_ARRAY, DT_FINI_ARRAYSZ},
                   {DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ},
                   {DT_GNU_HASH, 0},
                   {DT_VERSYM, 0},
                   {DT_VERDEF, 0},
                   {DT_VERNEED, 0}};
    const auto valueOf = [&](std::int64_t tag, std::uint64_t& value) {
      for (const Entry& entry : entries) {
        if (entry.d_tag == DT_NULL)
          break;
        if (entry.d_tag == tag) {
          value = entry.d_un.d_val;
          return true;
        }
      }
      return false;
    };
    const bool bEnds = std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.d_tag == DT_NULL; });
    if (!bEnds)
      return describe("its dynamic section has no end");
    for (const auto& table : kTables) {
      std::uint64_t address = 0, length = 1;
      if (!valueOf(table.address, address))
        continue;
      if (table.size != 0 && !valueOf(table.size, length))
        length = 0;
      const Segment* pTableLoad = loadHolding(segments, address, length, false);
      // DT_INIT and DT_FINI name code, which the loader calls rather than reads.
      const std::uint32_t needed = table.address == DT_INIT || table.address == DT_FINI ? PF_R | PF_X : PF_R;
      if (pTableLoad == nullptr || (pTableLoad->p_flags & needed) == 0)
        return describe("its dynamic section names a table outside the readable image");
    }
  }
  return std::string();
}

std::string checkImage(const ImageReader& reader)
{
  const std::uint64_t size = reader.size();
  if (size == 0)
    return describe("it is empty");
  Header header;
  if (size < sizeof(header))
    return describe("it is too short for a library header (%llu bytes)", Wide(size));
  if (!reader.read(0, &header, sizeof(header)))
    return describe("its header cannot be read");
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return describe("it does not start with a library header");
  // Another class, byte order or header layout: the loader refuses those itself, in its words.
  if (header.e_ident[EI_CLASS] != kNativeClass || header.e_ident[EI_DATA] != kNativeData ||
      header.e_phentsize != sizeof(Segment))
    return std::string();
  const std::uint64_t phBytes = std::uint64_t(header.e_phnum) * sizeof(Segment);
  if (!fitsIn(header.e_phoff, phBytes, size))
    return describe("its program header table ends past the end of the file (%llu bytes)", Wide(size));
  if (header.e_shoff != 0) {
    // With more sections than the header can count, the count is in the first section header.
    const std::uint64_t count = header.e_shnum != 0 ? header.e_shnum : 1;
    if (!fitsIn(header.e_shoff, count * header.e_shentsize, size))
      return describe("its section header table ends past the end of the file (%llu bytes)", Wide(size));
  }
  std::vector<Segment> segments(header.e_phnum);
  if (!segments.empty() && !reader.read(header.e_phoff, segments.data(), phBytes))
    return describe("its program header table cannot be read");
  std::string damage = checkHeaderFields(segments);
  if (damage.empty())
    damage = checkLoads(segments, size);
  return damage.empty() ? checkDynamicSection(reader, segments) : damage;
}

std::int64_t nanoseconds(const struct timespec& time)
{
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileIdentity identityOf(const struct stat& status)
{
  FileIdentity identity;
  identity.device = static_cast<std::uint64_t>(status.st_dev);
  identity.file = static_cast<std::uint64_t>(status.st_ino);
  identity.size = static_cast<std::uint64_t>(status.st_size);
  identity.modifiedNs = nanoseconds(status.st_mtim);
  identity.changedNs = nanoseconds(status.st_ctim);
  return identity;
}

std::int64_t nowNs()
{
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return nanoseconds(now);
}

}  // namespace

const std::uint32_t kDamagedImageCode = ENOEXEC;

std::u16string libraryImageDamage(const std::uint8_t* pImage, std::size_t nFileSize)
{
  const std::string damage = checkImage(MemoryReader(pImage, nFileSize));
  return fromUtf8(damage.data(), damage.size());
}

bool checkLibraryImage(const std::string& systemPath)
{
  // An unchanged file that passed before passes again (KvPlatformCheckedImages.h); stat follows
  // links, as the loader's open does.
  struct stat status;
  if (stat(systemPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) && isCheckedImage(identityOf(status)))
    return true;
  const std::int64_t startNs = nowNs();
  // Not blocking on a fifo or a device: only a regular file can be a library.
  // A file that cannot be opened is the loader's to report, as it does for every other load.
  const int fd = open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return true;
  std::string damage;
  int errnoValue = static_cast<int>(kDamagedImageCode);
  if (fstat(fd, &status) != 0) {
    errnoValue = errno;
    damage = "the library file cannot be examined";
  } else if (!S_ISREG(status.st_mode)) {
    damage = "not a regular file, so not a library";
  } else {
    damage = checkImage(FileReader(fd, static_cast<std::uint64_t>(status.st_size)));
  }
  close(fd);
  if (damage.empty()) {
    // The attributes of the file as it was read, not as the first stat saw it.
    rememberCheckedImage(identityOf(status), startNs);
    return true;
  }
  setLastError(errnoValue, (systemPath + ": " + damage).c_str());
  return false;
}

}  // namespace kvplatform
