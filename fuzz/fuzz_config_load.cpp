// Any "CONFIG.NUV" must load into settings within their bounds, and what
// loaded must save and load back unchanged.
#include <cstdint>
#include <cstdlib>

#include "skeds/config_file.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  nuv::WriteScratchFile("CONFIG.NUV", data, size);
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
