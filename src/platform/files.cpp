#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/program_stop.h"

namespace nuv {
namespace {

constexpr int CtrlZ = 26;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  if (*pattern == '?' || Lower(*pattern) == Lower(*name)) return Matches(pattern + 1, name + 1);
  return false;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(std::move(name));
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
  std::string upper = name;
  for (char& c : upper) c = Upper(c);
  return upper;
}

}  // namespace

std::string ResolveName(const std::string& name) {
  if (FileExists(name) || name.find('/') != std::string::npos) return name;
  for (const std::string& candidate : FolderNames())
    if (SameIgnoringCase(candidate, name)) return candidate;
  return name;
}

bool FileExists(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DeleteFile(const std::string& name) { return unlink(ResolveName(name).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  return rename(ResolveName(from).c_str(), NameToCreate(to).c_str()) == 0;
}

std::vector<std::string> ListMatching(const std::string& pattern) {
  std::vector<std::string> found;
  for (const std::string& name : FolderNames())
    if (Matches(pattern.c_str(), name.c_str())) found.push_back(name);
  return found;
}

std::optional<std::tm> ModificationTime(const std::string& name) {
  struct stat info {};
  if (stat(ResolveName(name).c_str(), &info) != 0) return std::nullopt;
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  return local;
}

// ---- reading ----

TextReader::TextReader(std::FILE* file, std::string place) : file_(file), place_(std::move(place)) {}

TextReader::TextReader(TextReader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), place_(std::move(other.place_)), ended_(other.ended_) {}

TextReader::~TextReader() {
  if (file_ != nullptr) std::fclose(file_);
}

std::optional<TextReader> OpenForReading(const std::string& name, const std::string& operation) {
  std::string actual = ResolveName(name);
  struct stat info {};
  if (stat(actual.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::FILE* file = std::fopen(actual.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  return TextReader(file, operation + " " + name);
}

int TextReader::Next() {
  if (ended_) return EOF;
  int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_) != 0) FatalIoStop(errno, place_);
    ended_ = true;
  } else if (c == CtrlZ) {
    ended_ = true;
    return EOF;
  }
  return c;
}

bool TextReader::AtEnd() {
  if (ended_) return true;
  int c = Next();
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

std::string TextReader::ReadLine(std::size_t lineLimit) {
  std::string line;
  for (int c = Next(); c != EOF; c = Next()) {
    if (c == '\n') break;
    if (c == '\r') {
      int after = Next();
      if (after != '\n' && after != EOF) std::ungetc(after, file_);
      break;
    }
    if (line.size() < lineLimit) line.push_back(static_cast<char>(c));
  }
  return line;
}

void TextReader::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

// ---- writing ----

TextWriter::TextWriter(std::FILE* file, std::string tempName, std::string finalName, std::string place)
    : file_(file), tempName_(std::move(tempName)), finalName_(std::move(finalName)), place_(std::move(place)) {}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      tempName_(std::move(other.tempName_)),
      finalName_(std::move(other.finalName_)),
      place_(std::move(other.place_)) {}

TextWriter::~TextWriter() {
  if (file_ != nullptr) {
    std::fclose(file_);
    unlink(tempName_.c_str());
  }
}

TextWriter CreateAnew(const std::string& name, const std::string& operation) {
  std::string place = operation + " " + name;
  std::string finalName = NameToCreate(name);
  // The temporary file lies beside the final one: the rename must not cross folders.
  std::size_t slash = finalName.rfind('/');
  std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::string tempName = finalName.substr(0, base) + "." + finalName.substr(base) + ".XXXXXX";
  int fd = mkstemp(tempName.data());
  if (fd < 0) FatalIoStop(errno, place);
  fchmod(fd, 0644);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    int error = errno;
    close(fd);
    unlink(tempName.c_str());
    FatalIoStop(error, place);
  }
  return TextWriter(file, tempName, finalName, place);
}

void TextWriter::Write(std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) FatalIoStop(errno, place_);
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Close() {
  if (file_ == nullptr) return;
  std::FILE* file = std::exchange(file_, nullptr);
  // The error number of the first step that failed, never a stale one.
  int error = 0;
  if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(tempName_.c_str());
    FatalIoStop(error, place_);
  }
  if (rename(tempName_.c_str(), finalName_.c_str()) != 0) {
    error = errno;
    unlink(tempName_.c_str());
    FatalIoStop(error, place_);
  }
}

}  // namespace nuv
