#pragma once
// The commas of a field of the net's files, found sixteen bytes at a time:
// the splitters of the book, the directory and the worked list run on every
// line at start-up.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/byte_mask.h"

namespace nuv {

// Calls take(position) for each comma of `text` in order, while it returns true.
template <class Take>
inline void ForEachComma(std::string_view text, Take take) {
  std::size_t at = 0;
  for (;; at += MaskBytes) {
    const bool whole = text.size() - at >= MaskBytes;
    uint32_t commas = whole ? ByteMask<','>(text.data() + at) : ByteMaskShort<','>(text.data() + at, text.size() - at);
    for (; commas != 0; commas &= commas - 1)
      if (!take(at + static_cast<std::size_t>(std::countr_zero(commas)))) return;
    if (!whole) return;
  }
}

// Where the commas of eight bytes lie, for each pattern of them (bit i for
// byte i): one past each comma's place, in order, a byte each, and how many.
struct EightCommas {
  uint64_t ends = 0;
  uint8_t count = 0;
};
inline constexpr std::array<EightCommas, 256> EightCommaTable = [] {
  std::array<EightCommas, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (unsigned i = 0; i < 8; ++i)
      if ((bits >> i & 1) != 0) table[bits].ends |= uint64_t{i + 1} << (8 * table[bits].count++);
  return table;
}();

// The largest text CommaEnds takes: one past a comma's place must fit a byte.
inline constexpr std::size_t CommaEndsLimit = 128;

// One past the place of each comma of `text` (at most CommaEndsLimit bytes),
// in order, into `ends`, which has room for every byte of the text and eight
// more; answers how many. Eight bytes at a time from the table, with no
// branch for each comma: every line of the book is split here at start-up.
// `readable` bytes from the text's first may be read (at least its size): a
// line inside a larger text is read sixteen bytes at a time to its end.
inline std::size_t CommaEnds(std::string_view text, uint8_t* ends, std::size_t readable) {
  std::size_t count = 0;
  // The commas of the sixteen bytes from `at`, eight and eight. The same
  // offset is added to every byte: no byte passes 255, so none carries.
  auto place = [&](uint32_t bits, std::size_t at) {
    const uint64_t offset = 0x0101010101010101u * at;
    const EightCommas& low = EightCommaTable[bits & 0xFF];
    const uint64_t lowPlaced = low.ends + offset;
    std::memcpy(ends + count, &lowPlaced, sizeof lowPlaced);
    count += low.count;
    const EightCommas& high = EightCommaTable[(bits >> 8) & 0xFF];
    const uint64_t highPlaced = high.ends + offset + 0x0808080808080808u;
    std::memcpy(ends + count, &highPlaced, sizeof highPlaced);
    count += high.count;
  };
  std::size_t at = 0;
  for (; text.size() - at >= MaskBytes; at += MaskBytes) place(ByteMask<','>(text.data() + at), at);
  if (at < text.size()) {
    const std::size_t rest = text.size() - at;
    place(readable - at >= MaskBytes ? ByteMask<','>(text.data() + at) & ((uint32_t{1} << rest) - 1)
                                     : ByteMaskShort<','>(text.data() + at, rest),
          at);
  }
  return count;
}

// Where the first comma at or after `from` is, npos when there is none.
inline std::size_t FindComma(std::string_view text, std::size_t from = 0) {
  std::size_t found = std::string_view::npos;
  ForEachComma(text.substr(std::min(from, text.size())), [&found](std::size_t at) {
    found = at;
    return false;
  });
  return found == std::string_view::npos ? found : from + found;
}

}  // namespace nuv
