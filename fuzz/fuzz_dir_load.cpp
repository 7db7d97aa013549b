// Any bytes as "DIR.NUV": every reader of the directory, and a rewrite of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_directory.h"
#include "fuzz_scratch.h"
#include "skeds/directory.h"
#include "sky/locator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nuv::EnterScratchFolder();
  // Written once, before the first input; each run then rewrites DIR.NUV but not this list of
  // worked stations.
  nuv::WriteScratchFile("MYQSOS.NUV", "W1XYZ,FN42,R\r\nK2ABC,JJ00,N\r\n,,\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace nuv;
  WriteScratchFile("DIR.NUV", data, size);
  const std::string call = CallFromInput(data, size);

  // Must come after DIR.NUV is written, because the constructor loads the cache.
  BothDirectories directories;
  for (const std::string& c : {call, std::string("W1XYZ"), std::string("")}) {
    const BothLookups both = directories.Lookup(c);
    if (!both.fromFile.locator.empty()) TextsFromLocator(both.fromFile.locator);
  }
  DirLongitudes table;
  if (!DirLoadLongitudes(table)) std::abort();

  DirEntry entry;
  entry.call = call;
  directories.cached.DirLookup(entry);
  entry.name = "FUZZ";
  // Saving and then deleting the same entry takes the rewrite through both modes. The next input
  // writes DIR.NUV afresh, so neither change carries over to it.
  directories.cached.DirWrite(entry, DirWriteMode::Save);
  directories.cached.DirLookup(entry);
  directories.cached.DirWrite(entry, DirWriteMode::Delete);
  return 0;
}
