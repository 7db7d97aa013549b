#pragma once
// Which of sixteen bytes are control bytes (below 0x20), as the bits of a
// number (bit i for byte i): the line reader passes over runs of ordinary
// text sixteen bytes at a time and looks only at the bytes marked. One vector
// compare where the machine has one; byte by byte elsewhere, with the same
// answers.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nuv {

inline constexpr std::size_t MaskBytes = 16;

// Bits of the bytes p[0..15] below 0x20; all sixteen are read.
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

}  // namespace nuv
