#pragma once
// Which of sixteen bytes are one of a few values, as the bits of a number
// (bit i for byte i): the line and field splitters of the net's files run
// over every byte at start-up, and a set of bits is walked with countr_zero
// instead of testing byte after byte. One vector compare a value where the
// machine has one; byte by byte elsewhere, with the same answers.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nuv {

inline constexpr std::size_t MaskBytes = 16;

// Bits of the bytes p[0..15] equal to any of `values`; all sixteen are read.
template <char... Values>
inline uint32_t ByteMask(const char* p) {
#if defined(__SSE2__)
  __m128i bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const __m128i hits = (_mm_cmpeq_epi8(bytes, _mm_set1_epi8(Values)) | ...);
  return static_cast<uint32_t>(_mm_movemask_epi8(hits));
#else
  uint32_t mask = 0;
  for (std::size_t i = 0; i < MaskBytes; ++i)
    if (((p[i] == Values) || ...)) mask |= uint32_t{1} << i;
  return mask;
#endif
}

// Bits of the bytes p[0..15] below 0x20, the control bytes: one compare
// where the machine has it, for searches whose stops are all control bytes.
inline uint32_t ControlByteMask(const char* p) {
#if defined(__SSE2__)
  __m128i bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes)));
#else
  uint32_t mask = 0;
  for (std::size_t i = 0; i < MaskBytes; ++i)
    if (static_cast<unsigned char>(p[i]) < 0x20) mask |= uint32_t{1} << i;
  return mask;
#endif
}

// Bytes [0, size) of text, size at most 8, as the low bytes of a word (the
// first byte lowest), the rest zero. Built from loads that stay inside the
// text and are put together in registers: a copy through memory would stall
// the load of the whole word.
inline uint64_t LowBytes(const char* text, std::size_t size) {
  static_assert(std::endian::native == std::endian::little, "the words are read low byte first");
  auto load = [text](std::size_t at, auto word) {
    std::memcpy(&word, text + at, sizeof word);
    return static_cast<uint64_t>(word);
  };
  if (size == 8) return load(0, uint64_t{});
  if (size >= 4) return load(0, uint32_t{}) | load(size - 4, uint32_t{}) << 8 * (size - 4);
  if (size == 0) return 0;
  return load(0, uint8_t{}) | load(size / 2, uint8_t{}) << 8 * (size / 2) | load(size - 1, uint8_t{}) << 8 * (size - 1);
}

// The same as ByteMask for the `size` bytes at p, fewer than sixteen,
// without reading past them.
template <char... Values>
inline uint32_t ByteMaskShort(const char* p, std::size_t size) {
  const uint64_t low = LowBytes(p, std::min<std::size_t>(size, 8));
  const uint64_t high = size > 8 ? LowBytes(p + 8, size - 8) : 0;
  char padded[MaskBytes];
  std::memcpy(padded, &low, sizeof low);
  std::memcpy(padded + sizeof low, &high, sizeof high);
  return ByteMask<Values...>(padded) & ((uint32_t{1} << size) - 1);
}

}  // namespace nuv
