// Any "FREQ.NUV" must load into bounded entries; a store must leave the list
// in ascending order of frequency texts.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "skeds/freq_list.h"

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
  std::string bytes(reinterpret_cast<const char*>(data), size);
  { std::ofstream("FREQ.NUV", std::ios::binary | std::ios::trunc) << bytes; }
  nuv::FreqList list;
  if (!list.FreqLoad() || !list.Loaded()) std::abort();
  for (int p = 1; p <= list.Count(); ++p)
    if (list.FreqAt(p).call.size() > 11 || list.FreqAt(p).frequency.size() > 4) std::abort();
  std::string call = bytes.substr(0, 11);
  nuv::FreqFound found = list.FreqFind(call);
  list.FreqStore(found.position, call, bytes.substr(size / 2, 4), size % 2 == 1);
  for (int p = 2; p <= list.Count(); ++p)
    if (list.FreqAt(p).frequency < list.FreqAt(p - 1).frequency) std::abort();
  nuv::LineFrequencies both = list.FreqOfLine(call, call);
  if (!(both.freqA == both.freqB)) std::abort();
  list.FreqSave();
  return 0;
}
