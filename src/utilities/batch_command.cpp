/*
 * Carries a batch command through its edges: taking the folder, opening and reading a file from
 * outside, and reporting how the output ended. Each refusal goes to err and says what stayed
 * unchanged, so these checks belong before a command's first write. OutsideFile owns its
 * descriptor, which a move hands on.
 */
#include "utilities/batch_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/helpers.h"

namespace nuv {

std::string Counted(int count, std::string_view one, std::string_view many) {
  return IntToText(count) + " " + std::string(count == 1 ? one : many);
}

int Finished(std::ostream& out, std::ostream& err) {
  // A write error can still be hidden in the buffer, on a full disk for instance; flushing brings
  // it out before the stream is tested.
  out.flush();
  if (!out) {
    err << "nuv: the output could not be written\n";
    return 1;
  }
  return 0;
}

bool TakeFolderFor(FolderLock& lock, std::string_view unchanged, std::ostream& err) {
  // One state alone refuses; whatever else Take() answers lets the command go on.
  if (lock.Take() != FolderLock::State::HeldByAnother) return true;
  err << "nuv: NUV is already running in this folder; " << unchanged << " is unchanged\n";
  return false;
}

std::optional<OutsideFile> OutsideFile::Open(const std::string& path, std::string_view unchanged,
                                             std::ostream& err) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    err << "nuv: cannot open " << path << ": " << std::strerror(errno) << "; " << unchanged << " is unchanged\n";
    return std::nullopt;
  }
  struct stat status {};
  // Testing the open descriptor rather than the path makes sure that the file checked is the one
  // later read.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    err << "nuv: " << path << " is not a regular file; " << unchanged << " is unchanged\n";
    return std::nullopt;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return OutsideFile(fd);
}

OutsideFile::OutsideFile(OutsideFile&& other) noexcept : fd_(other.fd_), failure_(std::move(other.failure_)) {
  other.fd_ = -1;
}

OutsideFile::~OutsideFile() {
  if (fd_ >= 0) close(fd_);
}

std::size_t OutsideFile::Read(char* into, std::size_t size) {
  // A failure sticks: later calls answer 0 without reading again.
  if (fd_ < 0 || !failure_.empty()) return 0;
  for (;;) {
    const ssize_t got = read(fd_, into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    failure_ = std::strerror(errno);
    return 0;
  }
}

}  // namespace nuv
