// Any "CONFIG.NUV" must load into settings within their bounds, and what
// loaded must save and load back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "control/settings.h"

namespace {

// The readers work in the current folder: one private folder for the run,
// removed when the run ends.
std::string scratchFolder;

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder, ignored);
}

void EnterScratchFolder() {
  if (!scratchFolder.empty()) return;
  char pattern[] = "/tmp/nuv-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  scratchFolder = pattern;
  std::atexit(RemoveScratchFolder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchFolder();
  {
    std::ofstream file("CONFIG.NUV", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  nuv::Settings settings;
  nuv::ConfigLoad(settings);
  if (settings.upperWindowLines < nuv::MinUpperWindowLines || settings.upperWindowLines > nuv::MaxUpperWindowLines)
    std::abort();
  if (settings.schedFileName.size() > 12 || settings.SkedFileName().empty()) std::abort();
  nuv::ConfigSave(settings);
  nuv::Settings again;
  nuv::ConfigLoad(again);
  // Loaded values come from lines, so they hold no line end and survive a save.
  if (!(again == settings))
    std::abort();
  return 0;
}
