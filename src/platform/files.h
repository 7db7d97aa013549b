#pragma once
// Text files in the current folder. Lines are written with CR LF; on reading,
// CR LF, a bare LF or a bare CR ends a line, Ctrl+Z ends the file, a last
// line without an end counts, and the line limit cuts a line and skips the
// rest of it.
// Creating is an atomic replace (temporary beside the file, fsync, rename,
// fsync of the folder) that keeps the old file's permission bits, owner and
// group, so a crash or a full disk leaves the old file whole under its name.
// A name that is a symbolic link is written through: the file it points to is
// replaced in its own folder. A name that is there but is not a regular file
// (a FIFO, a device, a folder) is never replaced.
// Every failure of an opened file, and every failure to open an existing file
// or to create one, ends the run with the fatal file stop.
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

// The byte that ends a text file wherever it stands.
inline constexpr char CtrlZ = 26;

class TextReader {
 public:
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&&) = delete;
  TextReader(const TextReader&) = delete;
  ~TextReader();

  bool AtEnd() { return Peek() < 0; }
  // The next line without its end, cut to lineLimit characters; "" past the end.
  std::string ReadLine(std::size_t lineLimit);
  // The same line as a view, good until the next call on this reader.
  std::string_view ReadLineView(std::size_t lineLimit);
  void Close();

 private:
  friend std::optional<TextReader> OpenForReading(const std::string& name, const std::string& operation);
  friend TextReader ReaderOver(std::string bytes);
  TextReader(int fd, std::string place);
  explicit TextReader(std::string bytes);
  // The next byte without taking it, -1 at the end or at Ctrl+Z.
  int Peek() {
    if (!ended_ && next_ < filled_ && data_[next_] != CtrlZ) return static_cast<unsigned char>(data_[next_]);
    return PeekPastBuffer();
  }
  int PeekPastBuffer();  // the same, refilling the buffer when it is used up
  int fd_;
  std::string place_;
  bool ended_ = false;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::unique_ptr<char[]> buffer_;  // 64 KiB, filled by each read
  std::string held_;                // or the whole text, for a reader over bytes
  const char* data_ = nullptr;      // whichever of the two is read
  std::string spanning_;            // a line that runs across a refill, put together
};

class TextWriter {
 public:
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&&) = delete;
  TextWriter(const TextWriter&) = delete;
  // A writer dropped without Close leaves the old file in place.
  ~TextWriter();

  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text and CR LF
  // Writes, syncs and renames the new file over the old one, then syncs the folder.
  void Close();

 private:
  friend TextWriter CreateAnew(const std::string& name, const std::string& operation);
  friend void MakeBackupOf(std::string_view bytes, const std::string& fileName, const std::string& backupName,
                           const std::string& operation);
  // The replace of the file of exactly this name, or of the file a link of
  // this name points to; it takes the permission bits, owner and group of
  // `modeOf` where that is given and exists, else of the file replaced.
  static TextWriter Replacing(const std::string& name, const std::string& place, const std::string& modeOf = "");
  TextWriter(int fd, std::string tempName, std::string finalName, std::string place);
  void Flush();
  void WriteOut(std::string_view bytes);  // all of it, or the fatal stop with the temporary gone
  int fd_;
  std::string tempName_;
  std::string finalName_;
  std::string place_;
  std::string pending_;
};

// Opens for reading; nullopt when there is no such file (a missing file is
// normal). A file that is there but cannot be opened is the fatal stop.
// The name is matched case-insensitively when no exact match exists.
// `operation` names the caller in a fatal stop line ("SkedFileLoad").
std::optional<TextReader> OpenForReading(const std::string& name, const std::string& operation);

// Lines of text already in memory, by the same rules as a file's.
TextReader ReaderOver(std::string bytes);

// The whole file as it is, nullopt when there is no such file; one that is
// there but cannot be read is the fatal stop.
std::optional<std::string> ReadWholeFile(const std::string& name, const std::string& operation);

// Creates the file anew (atomic replace at Close): a file already there under
// any case keeps its name, a new one takes the upper-case name.
TextWriter CreateAnew(const std::string& name, const std::string& operation);

// The name as found in the folder: exact, else the first case-insensitive match, else the name itself.
std::string ResolveName(const std::string& name);

bool FileExists(const std::string& name);
// Ends the run ("NAME is not a regular file.", exit 1) when the name, or the
// file a link of that name points to, is there and is not a regular file.
void RefuseIfNotRegular(const std::string& name);
// False on failure; for tests and callers that may fail quietly.
bool DeleteFile(const std::string& name);

// Copies the file, byte for byte, to its backup as an atomic replace; the file
// itself is never moved. The backup of a file named in lower case is named in
// lower case too. False (and nothing written) when the file does not exist.
bool MakeBackup(const std::string& fileName, const std::string& backupName, const std::string& operation);
// The same from the file's bytes already read, so that a caller that needs
// them too reads the file once.
void MakeBackupOf(std::string_view bytes, const std::string& fileName, const std::string& backupName,
                  const std::string& operation);

// Names in the current folder matching a pattern with "*" and "?", case-insensitive, sorted.
std::vector<std::string> ListMatching(const std::string& pattern);

// Local modification time, nullopt when the file is missing.
std::optional<std::tm> ModificationTime(const std::string& name);

// Removes what replaces cut short by a kill left behind: the temporaries
// ".NAME.EXT.XXXXXX" of the program's own files. Call only under the folder lock.
void RemoveLeftoverTemporaries();

// An advisory lock on the lock file of the current folder, held until the
// object goes; the kernel drops it when the process ends, however it ends.
class FolderLock {
 public:
  static constexpr const char* FileName = "NUV.LCK";
  enum class State { Held, HeldByAnother, Unsupported };
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
  // Opens (creating) the lock file and takes the lock without waiting. A lock
  // file that cannot be opened is the fatal stop. Unsupported: the file system
  // takes no locks; the run goes on unguarded.
  State Take();

 private:
  int fd_ = -1;
};

}  // namespace nuv
