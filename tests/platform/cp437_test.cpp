/*
 * Checks the code page 437 tables against each other and against rules worked out here, so that a
 * slip in one table shows up as a mismatch. A few hand-picked glyphs pin the UTF-8 strings; sweeps
 * over the bytes then compare those strings with the code points, the code points with the ASCII
 * look-alikes, and the upper half with the way back from a typed character. The tests share no
 * state and can run in any order.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <string>

namespace nuv {
namespace {

// The length alone picks the form, so the input must be one whole character of one to three bytes.
// For "é", C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
char32_t DecodeUtf8(std::string_view bytes) {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
  if (bytes.size() == 1) return b(0);
  if (bytes.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

TEST(Cp437, GlyphsTheProgramDrawsWith) {
  struct Case {
    uint8_t byte;
    const char* utf8;
  } cases[] = {
      {1, "☺"},   {3, "♥"},   {16, "►"},  {17, "◄"},  {24, "↑"},  {25, "↓"},  {26, "→"},  {27, "←"},
      {30, "▲"},  {31, "▼"},  {127, "⌂"}, {177, "▒"}, {196, "─"}, {201, "╔"}, {205, "═"}, {219, "█"},
      {220, "▄"}, {223, "▀"}, {248, "°"}, {130, "é"}, {225, "ß"}, {'A', "A"}, {' ', " "}, {0, " "},
  };
  for (const Case& c : cases) EXPECT_EQ(GlyphUtf8(c.byte), c.utf8) << int(c.byte);
}

TEST(Cp437, EveryByteIsOneVisibleCharacter) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 256; ++byte) {
    const uint8_t b = static_cast<uint8_t>(byte);
    const char32_t cp = GlyphCodePoint(b);
    EXPECT_EQ(DecodeUtf8(GlyphUtf8(b)), cp) << byte;
    EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) << "control code point for byte " << byte;
    // Byte 0 draws as a space, just as byte 32 does, so it would count as a duplicate.
    if (byte != 0) {
      EXPECT_TRUE(seen.insert(cp).second) << "glyph used twice: byte " << byte;
    }
    const char ascii = GlyphAscii(b);
    EXPECT_TRUE(ascii >= 0x20 && ascii <= 0x7E) << byte;
  }
}

// The look-alike a glyph's shape calls for, from its code point alone; nullopt
// for glyphs that are not lines, blocks or arrows.
std::optional<char> ShapeOf(char32_t cp) {
  switch (cp) {
    case 0x2500: case 0x2501: case 0x2504: case 0x2505: case 0x2508: case 0x2509: case 0x254C: case 0x254D:
      return '-';
    case 0x2550:
      return '=';  // the double line
    case 0x2502: case 0x2503: case 0x2506: case 0x2507: case 0x250A: case 0x250B: case 0x254E: case 0x254F:
    case 0x2551:
      return '|';
    case 0x2591: return '.';
    case 0x2592: return ':';
    case 0x2190: case 0x25C4: return '<';
    case 0x2192: case 0x25BA: return '>';
    case 0x2191: case 0x25B2: return '^';
    case 0x2193: case 0x25BC: return 'v';
    default: break;
  }
  // The straight pieces have returned from the switch by now; tested earlier, this range would
  // turn them into '+' too.
  if (cp >= 0x2500 && cp <= 0x257F) return '+';  // every other box piece is a corner, tee or crossing
  if (cp >= 0x2580 && cp <= 0x259F) return '#';  // blocks and the dark shade
  return std::nullopt;
}

TEST(Cp437, AsciiLookAlikesFollowTheGlyphShapes) {
  int checked = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const auto shape = ShapeOf(GlyphCodePoint(static_cast<uint8_t>(byte)));
    if (!shape) continue;
    ++checked;
    EXPECT_EQ(GlyphAscii(static_cast<uint8_t>(byte)), *shape) << "byte " << byte;
  }
  // The total of 56 keeps the loop from passing on glyphs it skipped: a wrong code point that
  // ShapeOf does not know would otherwise go unnoticed.
  EXPECT_EQ(checked, 40 + 5 + 3 + 4 + 4);  // box pieces, blocks, shades, arrows, triangles
  // Letters keep their base letter.
  for (const auto& [byte, ascii] : {std::pair<uint8_t, char>{128, 'C'}, {130, 'e'}, {154, 'U'}, {164, 'n'}}) {
    EXPECT_EQ(GlyphAscii(byte), ascii) << int(byte);
  }
}

TEST(Cp437, TypedCharactersFindTheirByte) {
  for (int byte = 128; byte < 256; ++byte) {
    EXPECT_EQ(Cp437FromCodePoint(GlyphCodePoint(static_cast<uint8_t>(byte))), byte);
  }
  EXPECT_EQ(Cp437FromCodePoint(0x20AC), std::nullopt);  // euro sign
  EXPECT_EQ(Cp437FromCodePoint(0x263A), std::nullopt);  // the smiley would be Ctrl+A
  EXPECT_EQ(Cp437FromCodePoint(0x1F600), std::nullopt);
}

}  // namespace
}  // namespace nuv
