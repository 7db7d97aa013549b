// Any "INDEX.NUV" must load into calls of at most 11 characters, and
// inserting and deleting must keep every call findable or gone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "skeds/call_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  nuv::WriteScratchFile("INDEX.NUV", data, size);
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
