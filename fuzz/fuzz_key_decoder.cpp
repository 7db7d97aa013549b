// Terminal input never crashes the key decoder, and with no more bytes to come
// every byte is consumed; fed in pieces it never keeps more than a short tail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nuv::DecodeResult all = nuv::DecodeKeys(bytes, false);
  if (all.consumed != bytes.size()) std::abort();

  // The same bytes as reads split at every 7th byte, the way a terminal delivers them.
  std::string pending;
  for (std::size_t at = 0; at < bytes.size(); at += 7) {
    pending.append(bytes.substr(at, 7));
    nuv::DecodeResult part = nuv::DecodeKeys(pending, true);
    if (part.consumed > pending.size()) std::abort();
    pending.erase(0, part.consumed);
    if (pending.size() > 64) std::abort();  // an unfinished sequence stays short
  }
  if (!pending.empty() && nuv::DecodeKeys(pending, false).consumed != pending.size()) std::abort();
  return 0;
}
