#pragma once
// Code page 437 glyphs at the output edge: every byte 0-255 is shown as its
// glyph (the control range too: 1 is the smiley, 16 the right triangle), so no
// byte of a file ever reaches the terminal as a control. Terminals whose
// locale is not UTF-8 get ASCII look-alikes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuv {

// Bytes 32-126 are their own glyph, in UTF-8 and in ASCII alike: most cells
// of a frame, sent without a look into the tables.
constexpr bool OwnGlyph(uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

// The glyph's Unicode code point; byte 0 shows as a blank, 255 as a no-break space.
char32_t GlyphCodePoint(uint8_t byte);

// The glyph as UTF-8 (1 to 3 bytes); points into a static table, so it may be
// used from a signal handler.
std::string_view GlyphUtf8(uint8_t byte);

// A printable ASCII character that looks like the glyph (box lines as + - | =).
char GlyphAscii(uint8_t byte);

// The code page byte 128-255 whose glyph is this code point (so an operator can
// type ° or é); nullopt when the code page has none there.
std::optional<uint8_t> Cp437FromCodePoint(char32_t codePoint);

}  // namespace nuv

namespace nuv {

// A code page 437 text as UTF-8, every byte by its glyph (so no control byte
// passes), for files other programs read.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace nuv
