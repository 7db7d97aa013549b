#pragma once
// Runs a test inside a fresh temporary folder (the program works in the current
// folder) and removes it afterwards.
#include <string>
#include <vector>

namespace nuv::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

  // Writes bytes exactly as given (no line-end translation).
  static void WriteFile(const std::string& name, const std::string& bytes);
  static std::string ReadFile(const std::string& name);  // "" when missing

 private:
  std::string path_;
  std::string previous_;
};

// The bytes of a file of these lines: each ended with CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace nuv::test
