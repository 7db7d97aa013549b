// Any bytes as "DIR.NUV": every reader of the directory, and a rewrite of it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sky/directory.h"
#include "sky/locator.h"

namespace {

std::string folder;

void RemoveFolder() {
  for (const char* name : {"DIR.NUV", "DIR.BAK", "MYQSOS.NUV"}) unlink((folder + "/" + name).c_str());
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
  char pattern[] = "/tmp/nuv-fuzz-dir-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  folder = pattern;
  std::atexit(RemoveFolder);
  const char worked[] = "W1XYZ,FN42,R\r\nK2ABC,JJ00,N\r\n,,\r\n";
  WriteBytes("MYQSOS.NUV", reinterpret_cast<const uint8_t*>(worked), sizeof worked - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace nuv;
  WriteBytes("DIR.NUV", data, size);
  // The first bytes double as a call to look up, so that lookups also hit.
  std::string call(reinterpret_cast<const char*>(data), size < 11 ? size : 11);
  if (std::size_t comma = call.find(','); comma != std::string::npos) call.resize(comma);

  Directory file;
  Directory cached;
  cached.DirCacheInit();
  cached.DirCacheLoad();
  for (const std::string& c : {call, std::string("W1XYZ"), std::string("")}) {
    DirEntry fromFile;
    fromFile.call = c;
    file.DirLookup(fromFile);
    DirEntry fromCache;
    fromCache.call = c;
    cached.DirLookup(fromCache);
    if (!fromFile.locator.empty()) TextsFromLocator(fromFile.locator);
  }
  DirLongitudes table;
  if (!DirLoadLongitudes(table)) std::abort();

  DirEntry entry;
  entry.call = call;
  cached.DirLookup(entry);
  entry.name = "FUZZ";
  cached.DirWrite(entry, DirWriteMode::Save);
  cached.DirLookup(entry);
  cached.DirWrite(entry, DirWriteMode::Delete);
  return 0;
}
