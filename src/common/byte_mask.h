#pragma once
// Which of sixteen bytes are one of a few values, as the bits of a number
// (bit i for byte i): the line and field splitters of the net's files run
// over every byte at start-up, and a set of bits is walked with countr_zero
// instead of testing byte after byte. One vector compare a value where the
// machine has one; byte by byte elsewhere, with the same answers.
#include <bit>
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

// The same for the `size` bytes at p, fewer than sixteen, without reading past them.
template <char... Values>
inline uint32_t ByteMaskShort(const char* p, std::size_t size) {
  if (size == 0) return 0;
  char padded[MaskBytes] = {};
  std::memcpy(padded, p, size);
  return ByteMask<Values...>(padded) & ((uint32_t{1} << size) - 1);
}

}  // namespace nuv
