/*
 * Checks the mapping between code page 437 bytes and Unicode. A byte's glyph as UTF-8 and as code
 * point must agree, must not be a control character and, byte 0 apart, must be unique; typed
 * characters of the upper half must find their way back to their byte.
 */
#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace nuv {
namespace {

// The length alone picks the form, so it needs exactly one well-formed sequence of one to three
// bytes: C2 B0 gives (2 << 6) | 0x30 = 0xB0, the degree sign.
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
    // Byte 0 draws as a space, the same as byte 32, and would fail the uniqueness check.
    if (byte != 0) {
      EXPECT_TRUE(seen.insert(cp).second) << "glyph used twice: byte " << byte;
    }
    const char ascii = GlyphAscii(b);
    EXPECT_TRUE(ascii >= 0x20 && ascii <= 0x7E) << byte;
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
