// Any "INDEX.NUV" must load into calls of at most 11 characters, and
// inserting and deleting must keep every call findable or gone.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "skeds/call_index.h"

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
  { std::ofstream("INDEX.NUV", std::ios::binary | std::ios::trunc) << bytes; }
  nuv::CallIndex index;
  if (!index.IndexLoad()) std::abort();
  for (int p = 1; p <= index.Count(); ++p)
    if (index.IndexAt(p).size() > 11) std::abort();
  std::string call = bytes.substr(0, 11);
  int before = index.Count();
  bool present = index.IndexFind(call) != 0;
  index.IndexInsert(call);
  if (index.IndexFind(call) == 0 || index.Count() != before + (present ? 0 : 1)) std::abort();
  index.IndexDelete(call);
  if (index.Count() != before + (present ? 0 : 1) - 1) std::abort();
  return 0;
}
