#pragma once
// Text files in the current folder. Lines are written with CR LF; on reading,
// CR LF or a bare LF ends a line, Ctrl+Z ends the file, a last line without an
// end counts, and the line limit cuts a line and skips the rest of it. Creating
// is an atomic replace, so a crash or a full disk leaves the old file whole.
// Every failure after a file was opened, and every failure to create one, ends
// the run with the fatal file stop.
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace nuv {

class TextReader {
 public:
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&&) = delete;
  TextReader(const TextReader&) = delete;
  ~TextReader();

  bool AtEnd();
  // The next line without its end, cut to lineLimit characters; "" past the end.
  std::string ReadLine(std::size_t lineLimit);
  void Close();

 private:
  friend std::optional<TextReader> OpenForReading(const std::string& name, const std::string& operation);
  TextReader(std::FILE* file, std::string place);
  int Next();  // next byte, EOF at the end or at Ctrl+Z
  std::FILE* file_;
  std::string place_;
  bool ended_ = false;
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
  // Flushes, syncs and renames the new file over the old one.
  void Close();

 private:
  friend TextWriter CreateAnew(const std::string& name, const std::string& operation);
  TextWriter(std::FILE* file, std::string tempName, std::string finalName, std::string place);
  std::FILE* file_;
  std::string tempName_;
  std::string finalName_;
  std::string place_;
};

// Opens for reading; nullopt when it cannot be opened (a missing file is normal).
// The name is matched case-insensitively when no exact match exists.
// `operation` names the caller in a fatal stop line ("SkedFileLoad").
std::optional<TextReader> OpenForReading(const std::string& name, const std::string& operation);

// Creates the file anew (atomic replace at Close): a file already there under
// any case keeps its name, a new one takes the upper-case name.
TextWriter CreateAnew(const std::string& name, const std::string& operation);

// The name as found in the folder: exact, else the first case-insensitive match, else the name itself.
std::string ResolveName(const std::string& name);

bool FileExists(const std::string& name);
// Both answer false on failure; callers that must not fail check it.
bool DeleteFile(const std::string& name);
// The new name follows the rule of CreateAnew.
bool RenameFile(const std::string& from, const std::string& to);

// Names in the current folder matching a pattern with "*" and "?", case-insensitive, sorted.
std::vector<std::string> ListMatching(const std::string& pattern);

// Local modification time, nullopt when the file is missing.
std::optional<std::tm> ModificationTime(const std::string& name);

}  // namespace nuv
