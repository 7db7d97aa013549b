// Any bytes as "MYQSOS.NUV": the worked marks of lookups with and without the cache.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_directory.h"
#include "fuzz_scratch.h"
#include "skeds/directory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nuv::EnterScratchFolder();
  nuv::WriteScratchFile("DIR.NUV", "W1XYZ,42.52 N,70.96 W,Joe,,,,\r\n\r\nK2ABC,0.00 N,0.00 W,,,,,\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace nuv;
  WriteScratchFile("MYQSOS.NUV", data, size);
  BothDirectories directories;
  for (const std::string& c : {CallFromInput(data, size), std::string("W1XYZ"), std::string("K2ABC")}) {
    const BothLookups both = directories.Lookup(c);
    const DirEntry& fromFile = both.fromFile;
    const DirEntry& fromCache = both.fromCache;
    // Where the station is in the directory, both ways of marking agree.
    if (!fromCache.locator.empty() &&
        (fromFile.callWorked != fromCache.callWorked || fromFile.callConfirmed != fromCache.callConfirmed ||
         fromFile.gridWorked != fromCache.gridWorked || fromFile.gridConfirmed != fromCache.gridConfirmed))
      std::abort();
  }
  return 0;
}
