/*
 * Carries the tool's input and output on plain descriptors and turns failures into errors with the
 * system's reason. Standard output is one shared buffer, filled both by std::cout, once installed,
 * and by write(); its first error sticks until check() throws it. Output files are written under a
 * temporary name and take their real one in commit().
 */
#include "QxStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "QxToolText.h"

// Windows' C runtime names close-on-exec "no inherit", and keeps no permission bits to copy.
#if !defined(O_CLOEXEC) && defined(O_NOINHERIT)
#define O_CLOEXEC O_NOINHERIT
#endif

namespace qxtool {
namespace {

// Writes all bytes, resuming after interruptions and partial writes; the errno value or 0.
int writeFully(int fd, const char* pBytes, std::size_t size)
{
  while (size > 0) {
    const ssize_t n = ::write(fd, pBytes, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    // A write may take fewer bytes than asked: after 3000 of 8192, the next round sends the
    // remaining 5192.
    pBytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

void occupyClosedStandardStreams()
{
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 || errno != EBADF)
      continue;
    // Descriptors are filled from 0 upwards and open() returns the lowest free one, so this
    // normally is fd itself; dup2 covers the other case.
    const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

StandardOutput::StandardOutput() { setp(m_buffer, m_buffer + sizeof(m_buffer)); }

StandardOutput::~StandardOutput() { uninstall(); }

StandardOutput& StandardOutput::instance()
{
  static StandardOutput output;
  return output;
}

void StandardOutput::install()
{
  // A second install() must not save this buffer as the previous one.
  if (m_previous == nullptr)
    m_previous = std::cout.rdbuf(this);
}

void StandardOutput::uninstall()
{
  if (m_previous == nullptr)
    return;
  // The pending bytes go out before std::cout gets its old buffer back. A failure here is kept but
  // not thrown, so check() has to come first to report it.
  flushBuffer();
  std::cout.rdbuf(m_previous);
  m_previous = nullptr;
}

bool StandardOutput::writeOut(const char* pBytes, std::size_t size)
{
  if (m_error == 0)
    m_error = writeFully(1, pBytes, size);
  return m_error == 0;
}

bool StandardOutput::flushBuffer()
{
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // The buffer is emptied before the write, so after a failure its bytes are dropped and not tried
  // again.
  setp(m_buffer, m_buffer + sizeof(m_buffer));
  return pending == 0 ? m_error == 0 : writeOut(m_buffer, pending);
}

StandardOutput::int_type StandardOutput::overflow(int_type ch)
{
  if (!flushBuffer())
    return traits_type::eof();
  // An eof argument asks for a flush only; not_eof() reports success without storing a character.
  if (traits_type::eq_int_type(ch, traits_type::eof()))
    return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

std::streamsize StandardOutput::xsputn(const char* pBytes, std::streamsize size)
{
  const auto count = static_cast<std::size_t>(size);
  if (count <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), pBytes, count);
    pbump(static_cast<int>(count));
    return size;
  }
  // Large writes go out directly, after what is buffered.
  return flushBuffer() && writeOut(pBytes, count) ? size : 0;
}

int StandardOutput::sync() { return flushBuffer() ? 0 : -1; }

void StandardOutput::write(const char* pBytes, std::size_t size)
{
  // Bytes that fit the buffer are accepted even after an earlier failure, so the kept error is
  // tested as well.
  if (xsputn(pBytes, static_cast<std::streamsize>(size)) != static_cast<std::streamsize>(size) || m_error != 0)
    throw systemError("standard output", m_error);
}

void StandardOutput::flushModules()
{
  // Cleared first, because ferror() may report an older failure that sets no errno; EIO then
  // stands in.
  errno = 0;
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && m_error == 0)
    m_error = errno != 0 ? errno : EIO;
}

void StandardOutput::check()
{
  std::cout.flush();
  // write() can fill the buffer while std::cout is not installed, and then flushing std::cout does
  // not reach it.
  flushBuffer();
  flushModules();
  if (m_error != 0)
    throw systemError("standard output", m_error);
}

InputFile::InputFile(const std::string& path) : m_name(path == "-" ? "standard input" : path)
{
  if (path == "-") {
    m_fd = 0;
  } else {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
      throw systemError(m_name, errno);
    // Only a descriptor opened here is closed by the destructor; standard input is left open.
    m_owned = true;
  }
  struct stat status {};
  // Standard input redirected from a regular file gets a size too; a pipe or terminal stays at -1.
  if (::fstat(m_fd, &status) == 0 && S_ISREG(status.st_mode))
    m_size = static_cast<std::int64_t>(status.st_size);
}

InputFile::~InputFile()
{
  if (m_owned)
    ::close(m_fd);
}

std::size_t InputFile::read(char* pBytes, std::size_t size)
{
  for (;;) {
    const ssize_t n = ::read(m_fd, pBytes, size);
    if (n >= 0)
      return static_cast<std::size_t>(n);
    if (errno != EINTR)
      throw systemError(m_name, errno);
  }
}

// The temporary file lies in the same directory, so that the rename in commit() stays within one
// file system.
OutputFile::OutputFile(const std::string& path) : m_path(path), m_temporary(path + ".qxroot-XXXXXX")
{
  m_fd = ::mkstemp(&m_temporary[0]);
  if (m_fd < 0)
    throw systemError(path, errno);
  // The file keeps its permissions; a new one gets the usual ones for the umask.
  struct stat status {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &status) == 0) {
    mode = status.st_mode & 07777;
  } else {
    // The umask can be read only by setting it, so it is put back at once. With a umask of 022 a
    // new file gets 0644, where mkstemp alone would leave 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
#if defined(_WIN32)
  (void)mode;
#else
  ::fchmod(m_fd, mode);
#endif
}

OutputFile::~OutputFile()
{
  // A descriptor still open means that commit() was not called.
  if (m_fd >= 0) {
    ::close(m_fd);
    ::unlink(m_temporary.c_str());
  }
}

void OutputFile::write(const char* pBytes, std::size_t size)
{
  if (const int error = writeFully(m_fd, pBytes, size))
    throw systemError(m_path, error);
}

void OutputFile::commit()
{
  const int fd = m_fd;
  // Cleared before closing, so that the destructor neither closes the descriptor again nor removes
  // the file.
  m_fd = -1;
  // Some write errors are reported only on closing, so the file takes its name only after a close
  // that succeeded.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(m_temporary.c_str());
    throw systemError(m_path, error);
  }
  if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
    // Saved first, since unlink() may change errno.
    const int error = errno;
    ::unlink(m_temporary.c_str());
    throw systemError(m_path, error);
  }
}

}  // namespace qxtool
