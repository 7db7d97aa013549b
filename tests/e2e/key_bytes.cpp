// The bytes a terminal sends for each key of a key script, one line of hex per
// key ("1b 5b 41" for <Up>), for the end-to-end journeys to send one key at a
// time. Exits 2 on a script it cannot read or a key no terminal sends.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/key_encoder.h"
#include "platform/key_names.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: key_bytes SCRIPT\n");
    return 2;
  }
  std::vector<nuv::KeyPress> keys;
  try {
    keys = nuv::ParseKeyScript(argv[1]);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "key_bytes: %s\n", error.what());
    return 2;
  }
  std::string out;
  for (const nuv::KeyPress& key : keys) {
    const auto bytes = nuv::EncodeKey(key);
    if (!bytes) {
      std::fprintf(stderr, "key_bytes: no terminal sends %s\n", nuv::KeyName(nuv::ToKeyCode(key)).c_str());
      return 2;
    }
    for (std::size_t i = 0; i < bytes->size(); ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>((*bytes)[i]));
      if (i > 0) out.push_back(' ');
      out += hex;
    }
    out.push_back('\n');
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}
