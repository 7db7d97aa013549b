#pragma once
// The readers and writers work in the current folder: each fuzz run works in
// one private folder, made on first use and removed when the run ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace nuv {

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/nuv-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::string path_;
};

// Makes the run's folder the current one; cheap after the first call.
inline void EnterScratchFolder() { static ScratchFolder folder; }

// The file holds exactly these bytes afterwards.
inline void WriteScratchFile(const char* name, const uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

inline void WriteScratchFile(const char* name, const char* text) {
  WriteScratchFile(name, reinterpret_cast<const uint8_t*>(text), std::char_traits<char>::length(text));
}

}  // namespace nuv
