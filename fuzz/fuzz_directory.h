#pragma once
// The directory targets look every call up both ways, reading the file and
// through the cache, so that both readers meet the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skeds/directory.h"

namespace nuv {

// The first bytes of the input up to a comma, at most a call long: looked up,
// they also hit.
inline std::string CallFromInput(const uint8_t* data, std::size_t size) {
  std::string call(reinterpret_cast<const char*>(data), size < 11 ? size : 11);
  if (std::size_t comma = call.find(','); comma != std::string::npos) call.resize(comma);
  return call;
}

struct BothLookups {
  DirEntry fromFile;
  DirEntry fromCache;
};

struct BothDirectories {
  BothDirectories() {
    cached.DirCacheInit();
    cached.DirCacheLoad();
  }
  BothLookups Lookup(const std::string& call) const {
    BothLookups both;
    both.fromFile.call = call;
    file.DirLookup(both.fromFile);
    both.fromCache.call = call;
    cached.DirLookup(both.fromCache);
    return both;
  }

  Directory file;
  Directory cached;
};

}  // namespace nuv
