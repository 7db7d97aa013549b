#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"

namespace nuv {
namespace {

std::vector<KeyCode> Codes(const std::vector<KeyPress>& keys) {
  std::vector<KeyCode> codes;
  for (const KeyPress& key : keys) codes.push_back(ToKeyCode(key));
  return codes;
}

std::vector<KeyCode> DecodeAll(const std::string& bytes) {
  DecodeResult result = DecodeKeys(bytes, false);
  EXPECT_EQ(result.consumed, bytes.size()) << "with no more bytes to come, everything is consumed";
  return Codes(result.keys);
}

struct Case {
  std::string bytes;
  std::vector<KeyCode> codes;
};

// Every terminal form of the key table, one complete key per case.
const std::vector<Case> KeyTable = {
    // F1-F4: SS3, vt220, Linux console, xterm with an empty modifier
    {"\x1bOP", {1059}}, {"\x1bOQ", {1060}}, {"\x1bOR", {1061}}, {"\x1bOS", {1062}},
    {"\x1b[11~", {1059}}, {"\x1b[12~", {1060}}, {"\x1b[13~", {1061}}, {"\x1b[14~", {1062}},
    {"\x1b[[A", {1059}}, {"\x1b[[B", {1060}}, {"\x1b[[C", {1061}}, {"\x1b[[D", {1062}},
    {"\x1b[1;1P", {1059}}, {"\x1b[1;1Q", {1060}}, {"\x1b[1;1R", {1061}}, {"\x1b[1;1S", {1062}},
    // F5-F10
    {"\x1b[15~", {1063}}, {"\x1b[17~", {1064}}, {"\x1b[18~", {1065}}, {"\x1b[19~", {1066}},
    {"\x1b[20~", {1067}}, {"\x1b[21~", {1068}}, {"\x1b[[E", {1063}},
    // Alt+F1-F4, Alt+F10: modifier 3, or ESC before the plain sequence
    {"\x1b[1;3P", {1104}}, {"\x1b[1;3Q", {1105}}, {"\x1b[1;3R", {1106}}, {"\x1b[1;3S", {1107}},
    {"\x1b[11;3~", {1104}}, {"\x1b[12;3~", {1105}}, {"\x1b[13;3~", {1106}}, {"\x1b[14;3~", {1107}},
    {"\x1b[21;3~", {1113}}, {"\x1b\x1bOP", {1104}}, {"\x1b\x1b[11~", {1104}}, {"\x1b\x1bOS", {1107}},
    {"\x1b\x1b[21~", {1113}}, {"\x1b\x1b[[A", {1104}},
    // cursor keys, with and without ;1
    {"\x1b[A", {1072}}, {"\x1b[B", {1080}}, {"\x1b[C", {1077}}, {"\x1b[D", {1075}}, {"\x1b[H", {1071}},
    {"\x1b[F", {1079}}, {"\x1bOA", {1072}}, {"\x1bOB", {1080}}, {"\x1bOC", {1077}}, {"\x1bOD", {1075}},
    {"\x1bOH", {1071}}, {"\x1bOF", {1079}}, {"\x1b[1;1A", {1072}}, {"\x1b[1;1H", {1071}},
    {"\x1b[1~", {1071}}, {"\x1b[2~", {1082}}, {"\x1b[3~", {1083}}, {"\x1b[4~", {1079}}, {"\x1b[5~", {1073}},
    {"\x1b[6~", {1081}}, {"\x1b[7~", {1071}}, {"\x1b[8~", {1079}}, {"\x1b[5;1~", {1073}}, {"\x1b[3;1~", {1083}},
    // Ctrl+F2 (the EME details box) and F11, F12 by the PC's own codes
    {"\x1b[1;5Q", {1095}}, {"\x1b[12;5~", {1095}}, {"\x1b[23~", {1133}}, {"\x1b[24~", {1134}},
    // Ctrl+PgUp, Ctrl+PgDn, Shift+Tab
    {"\x1b[5;5~", {1132}}, {"\x1b[6;5~", {1118}}, {"\x1b[Z", {1015}},
    // Alt+P, Alt+X: ESC and the letter in either case, CSI-u, modifyOtherKeys
    {"\x1bp", {1025}}, {"\x1bP", {1025}}, {"\x1bx", {1045}}, {"\x1bX", {1045}},
    {"\x1b[112;3u", {1025}}, {"\x1b[120;3u", {1045}}, {"\x1b[27;3;120~", {1045}},
    // Enter, Tab, Esc, Backspace
    {"\r", {13}}, {"\n", {13}}, {"\t", {9}}, {"\x1b", {27}}, {"\x7f", {8}}, {"\x08", {8}},
    // Ctrl+letters as bytes; Ctrl+M and its stand-ins
    {"\x04", {3004}}, {"\x15", {3021}}, {"\x03", {3003}}, {"\x1a", {3026}}, {"\x13", {3019}},
    {"\x0e", {3013}}, {"\x1b[109;5u", {3013}}, {"\x1b[27;5;109~", {3013}}, {"\x1b[13;5u", {3013}},
    {"\x1b[27;5;13~", {3013}}, {"\x1b[110;5u", {3013}},
    // the kitty protocol's forms of the same keys
    {"\x1b[27u", {27}}, {"\x1b[13u", {13}}, {"\x1b[127u", {8}}, {"\x1b[9;2u", {1015}}, {"\x1b[100;5u", {3004}},
    {"\x1b[117;5u", {3021}}, {"\x1b[97;2u", {'A'}}, {"\x1b[57414u", {13}}, {"\x1b[57399u", {'0'}},
    {"\x1b[57417u", {1075}}, {"\x1b[57421;5u", {1132}},
    // other modified keys by the PC's codes
    {"\x1b[1;5H", {1119}}, {"\x1b[1;3A", {1152}}, {"\x1b[1;2P", {1084}}, {"\x1b[15;5~", {1098}},
    {"\x1b\x1b[A", {1152}}, {"\x1b\x7f", {1014}}, {"\x1b\r", {1028}}, {"\x1b" "1", {1120}}, {"\x1bO", {1024}},
    {"\x1b[", {1026}},
    // typed characters: ASCII, and UTF-8 back to code page 437
    {"a", {'a'}}, {"<", {'<'}}, {"~", {'~'}}, {"\xc2\xb0", {248}}, {"\xc3\xa9", {130}}, {"\xc3\xbc", {129}},
    {"\xe2\x96\x91", {176}}, {"\xc2\xa0", {255}},
};

TEST(KeyDecoder, EveryFormOfTheKeyTable) {
  for (const Case& c : KeyTable) EXPECT_EQ(DecodeAll(c.bytes), c.codes) << "bytes: " << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, AltLettersFollowThePcScanTable) {
  const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const std::vector<int> scans = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                  33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const KeyCode expected = static_cast<KeyCode>(1000 + scans[i]);
    const char lower = static_cast<char>(letters[i] - 'A' + 'a');
    EXPECT_EQ(DecodeAll(std::string("\x1b") + lower), std::vector<KeyCode>{expected}) << lower;
    EXPECT_EQ(DecodeAll(std::string("\x1b") + letters[i]), std::vector<KeyCode>{expected}) << letters[i];
    EXPECT_EQ(DecodeAll("\x1b[" + std::to_string(static_cast<int>(lower)) + ";3u"), std::vector<KeyCode>{expected});
  }
}

TEST(KeyDecoder, ControlAndPrintableBytes) {
  for (int b = 1; b <= 26; ++b) {
    KeyCode expected = static_cast<KeyCode>(3000 + b);
    if (b == 8) expected = Key::Backspace;
    if (b == 9) expected = Key::Tab;
    if (b == 10 || b == 13) expected = Key::Enter;
    if (b == 14) expected = Key::CtrlM;
    EXPECT_EQ(DecodeAll(std::string(1, static_cast<char>(b))), std::vector<KeyCode>{expected}) << b;
  }
  for (int b = 32; b <= 126; ++b) {
    EXPECT_EQ(DecodeAll(std::string(1, static_cast<char>(b))), std::vector<KeyCode>{static_cast<KeyCode>(b)});
  }
}

TEST(KeyDecoder, KeyPressCarriesScanAndCtrl) {
  EXPECT_EQ(DecodeKeys("\x1b[5;5~", false).keys, (std::vector<KeyPress>{{0, 132, true}}));
  EXPECT_EQ(DecodeKeys("\x04", false).keys, (std::vector<KeyPress>{{4, 32, true}}));
  EXPECT_EQ(DecodeKeys("\r", false).keys, (std::vector<KeyPress>{{13, 28, false}}));
  EXPECT_EQ(DecodeKeys("\x1b[Z", false).keys, (std::vector<KeyPress>{{0, 15, false}}));
}

TEST(KeyDecoder, EscapeWaitsUntilTheTimeoutSaysNoMoreComes) {
  // More may follow: ESC and unfinished sequences are kept for later.
  for (std::string bytes : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b\x1b", "\x1b[[", "\xc3", "\x1b\x1b[2"}) {
    DecodeStep step = DecodeNext(bytes, true);
    EXPECT_EQ(step.consumed, 0u) << testing::PrintToString(bytes);
  }
  // The pause passed: a lone ESC is the Esc key, two are two presses.
  EXPECT_EQ(DecodeAll("\x1b"), std::vector<KeyCode>{27});
  EXPECT_EQ(DecodeAll("\x1b\x1b"), (std::vector<KeyCode>{27, 27}));
  // A key after an ESC that arrived alone is a key of its own.
  DecodeResult first = DecodeKeys("a\x1b", true);
  EXPECT_EQ(Codes(first.keys), std::vector<KeyCode>{'a'});
  EXPECT_EQ(first.consumed, 1u);
}

TEST(KeyDecoder, SplitReadsDecodeAsOne) {
  // Fed byte by byte, waiting while the decoder asks for more, each sequence
  // gives the same key as when it arrives in one read.
  for (const Case& c : KeyTable) {
    if (c.bytes == "\x1b" || c.bytes == "\x1bO" || c.bytes == "\x1b[") continue;  // complete only by the pause
    std::string buffer;
    std::vector<KeyPress> keys;
    for (char b : c.bytes) {
      buffer.push_back(b);
      DecodeResult result = DecodeKeys(buffer, true);
      keys.insert(keys.end(), result.keys.begin(), result.keys.end());
      buffer.erase(0, result.consumed);
    }
    EXPECT_TRUE(buffer.empty()) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Codes(keys), c.codes) << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, UnknownInputIsSwallowedWhole) {
  const std::vector<Case> cases = {
      {"\x1b[200~", {}},                // bracketed paste start
      {"\x1b[?1;2c", {}},               // a device attributes answer
      {"\x1b[99~x", {'x'}},             // unknown number, then a key
      {"\x1b[1;5E", {}},                // keypad centre
      {"\x1b[57427u", {}},              // a private-use functional key
      {"\x1b[1;9A", {}},                // Super+Up: no PC key
      {"\x1b[1;5", {}},                 // cut off for good
      {"\x1b[1\x1b[A", {1072}},         // broken off by the next sequence
      {"\xe2\x82\xac", {}},             // the euro sign: not in the code page
      {"\xff\xc3(", {'('}},             // invalid UTF-8
      {"\x1b\xc3\xa9", {}},             // Alt with a character the PC has no Alt code for
      {"\x1b[" + std::string(40, '1') + "~z", {'z'}},  // overlong parameters
      {"\x1b[2 q", {}},                 // an intermediate no key has
      {"\x1b[1;3u", {}},                // a control code as a key number
      {"\x1b[97;1:3u", {}},             // a key release
      {"ab\x1b[A\r", {'a', 'b', 1072, 13}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.codes) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace nuv
