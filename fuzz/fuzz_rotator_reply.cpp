// Whatever a peer on the rotator's port sends, line by line, must read as a
// reply without a fault, and ends a block only at "RPRT"; any text must read
// as a rotator address or as none, and an address read must write back to
// text that reads as itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/rotator_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nuv::RotatorReply reply;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1) {
    const std::string_view line = bytes.substr(start, end - start);
    if (nuv::TakeReplyLine(reply, line) != (line.substr(0, 5) == "RPRT ")) std::abort();
  }
  if (const auto address = nuv::ReadRotatorAddress(bytes)) {
    if (nuv::ReadRotatorAddress(nuv::RotatorAddressText(*address)) != address) std::abort();
  }
  return 0;
}
