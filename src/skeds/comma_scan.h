#pragma once
// The first comma of a field of the net's files, looked for eight bytes at a
// time: the fields are a few bytes long, so a general search costs more to
// start than to run over them.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nuv {

// Where the first comma at or after `from` is, npos when there is none.
inline std::size_t FindComma(std::string_view text, std::size_t from = 0) {
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t Ones = 0x0101010101010101u;
    constexpr uint64_t Highs = 0x8080808080808080u;
    for (; text.size() >= 8 && i <= text.size() - 8; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, text.data() + i, sizeof word);
      word ^= Ones * ',';
      // The lowest byte flagged is the first zero byte, that is the first comma.
      const uint64_t zeros = (word - Ones) & ~word & Highs;
      if (zeros != 0) return i + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] == ',') return i;
  return std::string_view::npos;
}

}  // namespace nuv
