// The tool's files and standard streams, on the system's descriptors so that every failed read or
// write is seen with its reason: nothing is lost silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>

namespace qxtool {

// Where converted bytes go; write throws RunError naming the file and the system's reason.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const char* pBytes, std::size_t size) = 0;
};

// A descriptor 0, 1 or 2 that is closed gets /dev/null opened the other way round, so that a file
// opened later cannot take its place and I/O on it fails (EBADF) instead of going elsewhere.
void occupyClosedStandardStreams();

// Standard output through write(2). The first failure is kept: later writes are dropped and
// check() reports it.
class StandardOutput : public std::streambuf, public ByteSink {
 public:
  StandardOutput();
  ~StandardOutput() override;
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // The one standard output; std::cout writes through it between install() and the end of main.
  static StandardOutput& instance();
  void install();
  void uninstall();

  void write(const char* pBytes, std::size_t size) override;
  // Modules write through C's stdio: flushed after they ran, so that what the tool writes next
  // follows, and a failure is kept like the tool's own.
  void flushModules();
  // Flushes; throws RunError when a write failed.
  void check();

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* pBytes, std::streamsize size) override;
  int sync() override;

 private:
  bool writeOut(const char* pBytes, std::size_t size);
  bool flushBuffer();
  char m_buffer[1 << 16];
  int m_error = 0;
  std::streambuf* m_previous = nullptr;
};

// A file to read, or standard input for "-".
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to size bytes, 0 at the end; throws RunError on a read error.
  std::size_t read(char* pBytes, std::size_t size);
  const std::string& name() const { return m_name; }
  // The size of a regular file, or -1.
  std::int64_t size() const { return m_size; }

 private:
  int m_fd = -1;
  bool m_owned = false;
  std::string m_name;
  std::int64_t m_size = -1;
};

// A file written in full or not at all: the bytes go to a temporary file beside it, which takes the
// file's name in commit(). Without commit the temporary file is removed and the file is untouched.
class OutputFile : public ByteSink {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(const char* pBytes, std::size_t size) override;
  void commit();

 private:
  std::string m_path;
  std::string m_temporary;
  int m_fd = -1;
};

}  // namespace qxtool
