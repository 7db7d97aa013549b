#pragma once
// The commas of a field of the net's files, found sixteen bytes at a time:
// the splitters of the book, the directory and the worked list run on every
// line at start-up.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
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
