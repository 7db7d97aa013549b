#pragma once
// What the batch commands share: the way a command ends (a file stop or a
// failed allocation becomes a message and status 1; a failed output is an
// error), counted words, and the file the operator names from outside the net
// (a log, a station list), read as a stream.
#include <cstddef>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "common/program_stop.h"
#include "platform/files.h"
#include "skeds/byte_source.h"

namespace nuv {

// "1 call", "3 calls".
std::string Counted(int count, std::string_view one, std::string_view many);

// Runs a command's body and answers its status.
template <class Body>
int Guarded(std::ostream& err, Body body) {
  try {
    return body();
  } catch (const ProgramStop& stop) {
    err << "nuv: " << (stop.line.empty() ? ExitMessage(stop.exitCode) : stop.line) << "\n";
  } catch (const std::exception& failure) {
    err << "nuv: " << failure.what() << "\n";
  }
  return 1;
}

// 0 when everything reached the output, else the error and 1.
int Finished(std::ostream& out, std::ostream& err);

// A regular file opened for reading. Anything else (a device, a FIFO, a
// folder) is refused before a byte is read, and opening never waits on a FIFO.
class OutsideFile {
 public:
  // Null after telling why on err, ending with "; " + unchanged + " is unchanged".
  static std::optional<OutsideFile> Open(const std::string& path, std::string_view unchanged, std::ostream& err);
  OutsideFile(OutsideFile&& other) noexcept;
  OutsideFile& operator=(OutsideFile&&) = delete;
  ~OutsideFile();

  // Up to size bytes; 0 at the end or after a failure (then failed() says so).
  std::size_t Read(char* into, std::size_t size);
  // The failure of a read, as the system words it; empty when none.
  const std::string& failure() const { return failure_; }

 private:
  explicit OutsideFile(int fd) : fd_(fd) {}
  int fd_ = -1;
  std::string failure_;
};

// The file at path read by read (a reader over a ByteSource); nullopt after
// telling why on err when the file is refused or a read fails.
template <class Read>
auto ReadOutsideFile(const std::string& path, std::string_view unchanged, std::ostream& err, Read read)
    -> std::optional<decltype(read(ByteSource{}))> {
  std::optional<OutsideFile> file = OutsideFile::Open(path, unchanged, err);
  if (!file) return std::nullopt;
  auto result = read([&](char* into, std::size_t size) { return file->Read(into, size); });
  if (!file->failure().empty()) {
    err << "nuv: cannot read " << path << ": " << file->failure() << "; " << unchanged << " is unchanged\n";
    return std::nullopt;
  }
  return result;
}

// Takes the folder's lock for a command that rewrites a file of the net, so
// that no program or second command works on it meanwhile; false after
// telling on err when the program runs in the folder.
bool TakeFolderFor(FolderLock& lock, std::string_view unchanged, std::ostream& err);

}  // namespace nuv
