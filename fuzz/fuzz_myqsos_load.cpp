// Any bytes as "MYQSOS.NUV": the worked marks of lookups with and without the cache.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sky/directory.h"

namespace {

std::string folder;

void RemoveFolder() {
  for (const char* name : {"DIR.NUV", "MYQSOS.NUV"}) unlink((folder + "/" + name).c_str());
  rmdir(folder.c_str());
}

void WriteBytes(const char* name, const uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/nuv-fuzz-myqsos-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  folder = pattern;
  std::atexit(RemoveFolder);
  const char directory[] = "W1XYZ,42.52 N,70.96 W,Joe,,,,\r\n\r\nK2ABC,0.00 N,0.00 W,,,,,\r\n";
  WriteBytes("DIR.NUV", reinterpret_cast<const uint8_t*>(directory), sizeof directory - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace nuv;
  WriteBytes("MYQSOS.NUV", data, size);
  std::string call(reinterpret_cast<const char*>(data), size < 11 ? size : 11);
  if (std::size_t comma = call.find(','); comma != std::string::npos) call.resize(comma);

  Directory file;
  Directory cached;
  cached.DirCacheInit();
  cached.DirCacheLoad();
  for (const std::string& c : {call, std::string("W1XYZ"), std::string("K2ABC")}) {
    DirEntry fromFile;
    fromFile.call = c;
    file.DirLookup(fromFile);
    DirEntry fromCache;
    fromCache.call = c;
    cached.DirLookup(fromCache);
    // Where the station is in the directory, both ways of marking agree.
    if (!fromCache.locator.empty() &&
        (fromFile.callWorked != fromCache.callWorked || fromFile.callConfirmed != fromCache.callConfirmed ||
         fromFile.gridWorked != fromCache.gridWorked || fromFile.gridConfirmed != fromCache.gridConfirmed))
      std::abort();
  }
  return 0;
}
