#pragma once
// Terminal input bytes to PC key presses. A pure function over a byte buffer:
// the caller reads the bytes and says whether more may still come (false once
// EscapeTimeoutMs passed with no further byte), so a lone ESC is told from the
// start of a sequence without the decoder knowing the time. Sequences are
// hard-coded (terminfo entries of common terminals disagree with what they
// send); unknown sequences are swallowed whole, never delivered as characters.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace nuv {

// The pause after an ESC that makes it the Esc key rather than a sequence start.
inline constexpr int EscapeTimeoutMs = 25;

struct DecodeStep {
  std::size_t consumed = 0;     // 0: the bytes begin a sequence that needs more bytes
  std::optional<KeyPress> key;  // nullopt: the bytes were swallowed (no PC key)
};

// Decodes the first key of a non-empty buffer. With moreBytesMayFollow false
// the step always consumes at least one byte.
DecodeStep DecodeNext(std::string_view bytes, bool moreBytesMayFollow);

struct DecodeResult {
  std::vector<KeyPress> keys;
  std::size_t consumed = 0;  // the rest is an incomplete sequence to keep for later
};

DecodeResult DecodeKeys(std::string_view bytes, bool moreBytesMayFollow);

}  // namespace nuv
