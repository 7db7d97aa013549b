#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/byte_mask.h"
#include "common/helpers.h"
#include "common/program_stop.h"
#include "platform/file_faults.h"

namespace nuv {
namespace {

constexpr std::size_t WriteChunk = 65536;
constexpr std::size_t ReadChunk = 65536;

// ---- the counted system calls ----

struct FaultPlan {
  long counted = 0;
  long failAt = 0;
  int error = 0;
};
// Test-only state of the one process; untouched unless a test arms it.
FaultPlan faults;

bool FaultDue() {
  ++faults.counted;
  if (faults.failAt == 0 || faults.counted != faults.failAt) return false;
  errno = faults.error;
  return true;
}

int SysOpen(const char* name, int flags, mode_t mode = 0) {
  if (FaultDue()) return -1;
  int fd;
  do fd = open(name, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int SysTemp(std::string& pattern) {
  if (FaultDue()) return -1;
  return mkostemp(pattern.data(), O_CLOEXEC);
}

ssize_t SysRead(int fd, char* into, std::size_t size) {
  if (FaultDue()) return -1;
  ssize_t got;
  do got = read(fd, into, size);
  while (got < 0 && errno == EINTR);
  return got;
}

bool SysWriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (FaultDue()) return false;
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

int SysFsync(int fd) { return FaultDue() ? -1 : fsync(fd); }
int SysRename(const char* from, const char* to) { return FaultDue() ? -1 : rename(from, to); }

// Closes in every case; -1 with errno when the close reported an error.
int SysClose(int fd) {
  if (FaultDue()) {
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return close(fd);
}

// ---- names ----

bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  if (*pattern == '?' || LowerChar(*pattern) == LowerChar(*name)) return Matches(pattern + 1, name + 1);
  return false;
}

// The regular files of the current folder whose names are wanted, sorted.
// Only a wanted name whose entry does not tell its type is looked up.
template <class Wanted>
std::vector<std::string> FolderNames(Wanted wanted) {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    if (!wanted(entry->d_name)) continue;
    const bool regular = entry->d_type == DT_REG || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                                     FileExists(entry->d_name));
    if (regular) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// The name a new file takes: a file already there under any case is replaced
// under its own name, so no second copy is left beside it; a new file in the
// current folder gets the upper-case name.
std::string NameToCreate(const std::string& name) {
  if (FileExists(name)) return name;
  std::string found = ResolveName(name);
  if (found != name || name.find('/') != std::string::npos) return found;
  return UpperCase(name);
}

std::string FolderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
}

// The folder's entry of a rename reaches the disk only when the folder is synced.
int SyncFolder(const std::string& folder) {
  int fd = SysOpen(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  int error = SysFsync(fd) != 0 ? errno : 0;
  if (SysClose(fd) != 0 && error == 0) error = errno;
  return error;
}

// A temporary of the atomic replace: "." NAME "." and six characters.
bool IsTemporaryName(std::string_view name) {
  if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return false;
  std::string_view inner = name.substr(1, name.size() - 8);
  for (std::string_view ext : {".NUV", ".BAK", ".TXT", ".CFG"})
    if (inner.size() > ext.size() && SameIgnoringCase(inner.substr(inner.size() - ext.size()), ext)) return true;
  return false;
}

}  // namespace

void FailFileOperation(long nth, int error) {
  faults.failAt = faults.counted + nth;
  faults.error = error;
}

void ResetFileFaults() { faults = FaultPlan{}; }

long FileOperationCount() { return faults.counted; }

std::string ResolveName(const std::string& name) {
  if (FileExists(name) || name.find('/') != std::string::npos) return name;
  const std::vector<std::string> found =
      FolderNames([&name](const char* candidate) { return SameIgnoringCase(candidate, name); });
  return found.empty() ? name : found.front();
}

bool FileExists(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// The regular file a name is read from, with its status: the name itself, or
// else the name of the folder that ResolveName finds for it; one look when
// the name is exact.
std::optional<std::string> RegularFileNamed(const std::string& name, struct stat& info) {
  const auto regular = [&info](const std::string& n) { return stat(n.c_str(), &info) == 0 && S_ISREG(info.st_mode); };
  if (regular(name)) return name;
  if (std::string actual = ResolveName(name); actual != name && regular(actual)) return actual;
  return std::nullopt;
}

}  // namespace

bool DeleteFile(const std::string& name) { return unlink(ResolveName(name).c_str()) == 0; }

std::vector<std::string> ListMatching(const std::string& pattern) {
  return FolderNames([&pattern](const char* name) { return Matches(pattern.c_str(), name); });
}

std::optional<std::tm> ModificationTime(const std::string& name) {
  struct stat info {};
  if (stat(ResolveName(name).c_str(), &info) != 0) return std::nullopt;
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  return local;
}

void RemoveLeftoverTemporaries() {
  DIR* dir = opendir(".");
  if (dir == nullptr) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = readdir(dir))
    if (IsTemporaryName(entry->d_name)) leftovers.emplace_back(entry->d_name);
  closedir(dir);
  for (const std::string& name : leftovers) {
    struct stat info {};
    if (lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(name.c_str());
  }
}

// ---- reading ----

TextReader::TextReader(int fd, std::string place)
    : fd_(fd), place_(std::move(place)), buffer_(std::make_unique_for_overwrite<char[]>(ReadChunk)), data_(buffer_.get()) {}

TextReader::TextReader(std::string bytes) : fd_(-1), filled_(bytes.size()), held_(std::move(bytes)), data_(held_.data()) {}

TextReader::TextReader(TextReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      place_(std::move(other.place_)),
      ended_(other.ended_),
      next_(other.next_),
      filled_(other.filled_),
      buffer_(std::move(other.buffer_)),
      held_(std::move(other.held_)),
      data_(buffer_ ? buffer_.get() : held_.data()),
      spanning_(std::move(other.spanning_)) {}

TextReader ReaderOver(std::string bytes) { return TextReader(std::move(bytes)); }

std::optional<std::string> ReadWholeFile(const std::string& name, const std::string& operation) {
  struct stat info {};
  const std::optional<std::string> actual = RegularFileNamed(name, info);
  if (!actual) return std::nullopt;
  const std::string place = operation + " " + name;
  int fd = SysOpen(actual->c_str(), O_RDONLY);
  if (fd < 0) FatalIoStop(errno, place);
  std::string bytes;
  // Sized from the file as it was a moment ago, read until the end as it is.
  bytes.resize(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1);
  std::size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t got = SysRead(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      int error = errno;
      close(fd);
      FatalIoStop(error, place);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  close(fd);
  bytes.resize(filled);
  return bytes;
}

TextReader::~TextReader() {
  if (fd_ >= 0) close(fd_);
}

std::optional<TextReader> OpenForReading(const std::string& name, const std::string& operation) {
  struct stat info {};
  const std::optional<std::string> actual = RegularFileNamed(name, info);
  if (!actual) return std::nullopt;
  int fd = SysOpen(actual->c_str(), O_RDONLY);
  if (fd < 0) FatalIoStop(errno, operation + " " + name);
  return TextReader(fd, operation + " " + name);
}

int TextReader::PeekPastBuffer() {
  if (ended_) return -1;
  if (next_ == filled_) {
    if (fd_ < 0) {  // a reader over bytes, or closed
      ended_ = true;
      return -1;
    }
    ssize_t got = SysRead(fd_, buffer_.get(), ReadChunk);
    if (got < 0) FatalIoStop(errno, place_);
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    if (got == 0) {
      ended_ = true;
      return -1;
    }
  }
  int c = static_cast<unsigned char>(data_[next_]);
  if (c == CtrlZ) {
    ended_ = true;
    return -1;
  }
  return c;
}

std::string TextReader::ReadLine(std::size_t lineLimit) { return std::string(ReadLineView(lineLimit)); }

namespace {
// Where a run of ordinary bytes ends: a line end, Ctrl+Z, or `end`.
const char* RunEnd(const char* from, const char* end) {
  // All three are control bytes: the chunks are passed over with one compare,
  // and a control byte that is none of them (a tab, say) is looked past.
  for (; end - from >= static_cast<std::ptrdiff_t>(MaskBytes); from += MaskBytes)
    for (uint32_t controls = ControlByteMask(from); controls != 0; controls &= controls - 1) {
      const char* at = from + std::countr_zero(controls);
      if (*at == '\n' || *at == '\r' || *at == CtrlZ) return at;
    }
  if (const uint32_t stops = ByteMaskShort<'\n', '\r', CtrlZ>(from, static_cast<std::size_t>(end - from)))
    return from + std::countr_zero(stops);
  return end;
}
}  // namespace

bool InLineForm(std::string_view bytes, std::size_t lineLimit, std::vector<std::size_t>* lineEnds) {
  // One pass over the whole text rather than a search for each line: only
  // its line ends and stray control bytes are looked at.
  const char* const text = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t lineStart = 0;
  // A CR must begin a CR LF that ends a line no longer than the limit; an LF
  // must follow its CR; a Ctrl+Z ends the text early.
  auto fits = [&](std::size_t at) {
    switch (text[at]) {
      case '\r':
        if (at + 1 == size || text[at + 1] != '\n' || at - lineStart > lineLimit) return false;
        if (lineEnds) lineEnds->push_back(at);
        lineStart = at + 2;
        return true;
      case '\n': return at > 0 && text[at - 1] == '\r';
      case CtrlZ: return false;
      default: return true;  // a tab, say, is part of its line
    }
  };
  std::size_t at = 0;
  for (; size - at >= MaskBytes; at += MaskBytes)
    for (uint32_t controls = ControlByteMask(text + at); controls != 0; controls &= controls - 1) {
      const auto bit = static_cast<unsigned>(std::countr_zero(controls));
      if (!fits(at + bit)) return false;
      // The LF of a CR LF just taken is looked at no more.
      if (text[at + bit] == '\r') controls &= ~(uint32_t{2} << bit);
    }
  for (; at < size; ++at)
    if (static_cast<unsigned char>(text[at]) < 0x20 && !fits(at)) return false;
  return lineStart == size;  // the last line has its CR LF too
}

std::string_view TextReader::ReadLineView(std::size_t lineLimit) {
  if (Peek() < 0) return {};
  // The usual case: the whole line and its end are in the buffer.
  const char* start = data_ + next_;
  const char* const end = data_ + filled_;
  const char* stop = RunEnd(start, end);
  const auto run = static_cast<std::size_t>(stop - start);
  if (stop < end && *stop != CtrlZ && (*stop == '\n' || stop + 1 < end)) {
    next_ += run + 1;
    if (*stop == '\r' && *(stop + 1) == '\n') ++next_;
    return {start, std::min(run, lineLimit)};
  }
  // A line that runs past the buffer: put together across refills. Peek
  // refills and stops at the end or at Ctrl+Z.
  spanning_.clear();
  while (Peek() >= 0) {
    start = data_ + next_;
    const char* const filled = data_ + filled_;
    stop = RunEnd(start, filled);
    const auto part = static_cast<std::size_t>(stop - start);
    if (spanning_.size() < lineLimit) spanning_.append(start, std::min(part, lineLimit - spanning_.size()));
    next_ += part;
    if (stop == filled || *stop == CtrlZ) continue;
    ++next_;
    if (*stop == '\r' && Peek() == '\n') ++next_;
    break;
  }
  return spanning_;
}

void TextReader::Close() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
  ended_ = true;
}

// ---- writing ----

TextWriter::TextWriter(int fd, std::string tempName, std::string finalName, std::string place)
    : fd_(fd), tempName_(std::move(tempName)), finalName_(std::move(finalName)), place_(std::move(place)) {}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      tempName_(std::move(other.tempName_)),
      finalName_(std::move(other.finalName_)),
      place_(std::move(other.place_)),
      pending_(std::move(other.pending_)) {}

TextWriter::~TextWriter() {
  if (fd_ >= 0) {
    close(fd_);
    unlink(tempName_.c_str());
  }
}

TextWriter CreateAnew(const std::string& name, const std::string& operation) {
  return TextWriter::Replacing(NameToCreate(name), operation + " " + name);
}

TextWriter TextWriter::Replacing(const std::string& finalName, const std::string& place) {
  // The temporary lies beside the final file: the rename must not cross folders.
  std::string folder = FolderOf(finalName);
  std::string base = finalName.substr(finalName.rfind('/') == std::string::npos ? 0 : finalName.rfind('/') + 1);
  std::string tempName = (folder == "." ? std::string() : folder) + "." + base + ".XXXXXX";
  int fd = SysTemp(tempName);
  if (fd < 0) FatalIoStop(errno, place);
  // The new file takes the old one's permission bits, owner and group (where
  // the process may set them); a new file those of a file created here.
  struct stat old {};
  if (stat(finalName.c_str(), &old) == 0) {
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
      if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not allowed: the file keeps our owner, and its bits below still apply.
      }
    }
    fchmod(fd, old.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  return TextWriter(fd, tempName, finalName, place);
}

void TextWriter::Flush() {
  WriteOut(pending_);
  pending_.clear();
}

void TextWriter::WriteOut(std::string_view bytes) {
  if (!SysWriteAll(fd_, bytes)) {
    int error = errno;
    close(std::exchange(fd_, -1));
    unlink(tempName_.c_str());
    FatalIoStop(error, place_);
  }
}

void TextWriter::Write(std::string_view text) {
  if (pending_.empty() && text.size() >= WriteChunk) {
    // A whole file handed over at once goes out as it is, not through a copy.
    WriteOut(text);
    return;
  }
  pending_.append(text);
  if (pending_.size() >= WriteChunk) Flush();
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = std::exchange(fd_, -1);
  // The error number of the first step that failed, never a stale one.
  int error = SysFsync(fd) != 0 ? errno : 0;
  if (SysClose(fd) != 0 && error == 0) error = errno;
  if (error == 0 && SysRename(tempName_.c_str(), finalName_.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(tempName_.c_str());
    FatalIoStop(error, place_);
  }
  if ((error = SyncFolder(FolderOf(finalName_))) != 0) FatalIoStop(error, place_);
}

bool MakeBackup(const std::string& fileName, const std::string& backupName, const std::string& operation) {
  std::optional<std::string> bytes = ReadWholeFile(fileName, operation);
  if (!bytes) return false;
  MakeBackupOf(*bytes, fileName, backupName, operation);
  return true;
}

void MakeBackupOf(std::string_view bytes, const std::string& fileName, const std::string& backupName,
                  const std::string& operation) {
  std::string actual = ResolveName(fileName);
  std::string target = NameToCreate(backupName);
  bool lowerCase = std::none_of(actual.begin(), actual.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (lowerCase && !FileExists(ResolveName(backupName))) {
    target = LowerCase(backupName);
  }
  TextWriter copy = TextWriter::Replacing(target, operation + " " + backupName);
  copy.Write(bytes);
  copy.Close();
}

// ---- the folder lock ----

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

FolderLock::State FolderLock::Take() {
  std::string name = ResolveName(FileName);
  int fd = SysOpen(name.c_str(), O_RDWR | O_CREAT, 0666);
  if (fd < 0) FatalIoStop(errno, std::string("FolderLock ") + FileName);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // A lock of the open file, not of the process: no other close can drop it.
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) {
    fd_ = fd;
    return State::Held;
  }
  int error = errno;
  close(fd);
  if (error == EAGAIN || error == EACCES) return State::HeldByAnother;
  return State::Unsupported;
}

}  // namespace nuv
