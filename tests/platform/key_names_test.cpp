/*
 * Pins the key script grammar in both directions. Script text is parsed to key presses, which are
 * compared as key codes or, where scan code and Ctrl state matter, as whole presses against what
 * the terminal decoder makes of the matching bytes. Names given back for codes are parsed again,
 * so parser and namer must agree. Text outside the grammar must throw, not be skipped.
 */
#include "platform/key_names.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace nuv {
namespace {

std::vector<KeyCode> Codes(std::string_view script) {
  std::vector<KeyCode> codes;
  for (const KeyPress& key : ParseKeyScript(script)) codes.push_back(ToKeyCode(key));
  return codes;
}

TEST(KeyNames, ScriptOfCharactersAndNames) {
  EXPECT_EQ(Codes("W1ABC<Enter><Up><F2><A-x>"),
            (std::vector<KeyCode>{'W', '1', 'A', 'B', 'C', Key::Enter, Key::Up, Key::F2, Key::AltX}));
  // Only < opens a name, so a literal one is written <lt>, while a > outside a name is plain text.
  EXPECT_EQ(Codes("a<lt>b>"), (std::vector<KeyCode>{'a', '<', 'b', '>'}));
  EXPECT_EQ(Codes("\xf8"), std::vector<KeyCode>{248});  // code page 437 bytes type themselves
  EXPECT_TRUE(Codes("").empty());
}

TEST(KeyNames, EveryNamedKey) {
  // Keys without a character are 1000 plus the scan code (Up, scan 72, is 1072), Ctrl+letters 3000
  // plus the letter's place (Ctrl+D is 3004). Ctrl+N is the exception: it shares 3013 with Ctrl+M.
  struct Case {
    const char* name;
    KeyCode code;
  } cases[] = {
      {"<Enter>", 13},    {"<Esc>", 27},      {"<Tab>", 9},        {"<S-Tab>", 1015},  {"<BS>", 8},
      {"<Up>", 1072},     {"<Down>", 1080},   {"<Left>", 1075},    {"<Right>", 1077},  {"<Home>", 1071},
      {"<End>", 1079},    {"<PgUp>", 1073},   {"<PgDn>", 1081},    {"<Ins>", 1082},    {"<Del>", 1083},
      {"<F1>", 1059},     {"<F5>", 1063},     {"<F10>", 1068},     {"<A-F1>", 1104},   {"<A-F2>", 1105},
      {"<A-F3>", 1106},   {"<A-F4>", 1107},   {"<A-F10>", 1113},   {"<A-x>", 1045},    {"<A-p>", 1025},
      {"<A-P>", 1025},    {"<A-q>", 1016},    {"<A-m>", 1050},     {"<C-d>", 3004},    {"<C-u>", 3021},
      {"<C-m>", 3013},    {"<C-n>", 3013},    {"<C-Enter>", 3013}, {"<C-a>", 3001},    {"<C-z>", 3026},
      {"<C-PgUp>", 1132}, {"<C-PgDn>", 1118}, {"<lt>", '<'},       {"<enter>", 13},    {"<Space>", ' '},
      {"<C-F2>", 1095},   {"<F11>", 1133},    {"<F12>", 1134},
      {"<S-F1>", 1084},   {"<C-F1>", 1094},   {"<C-Home>", 1119},  {"<A-Up>", 1152},   {"<C-A-d>", 1032},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(c.name), std::vector<KeyCode>{c.code}) << c.name;
}

TEST(KeyNames, HangUpIsNoKey) {
  const std::vector<KeyPress> keys = ParseKeyScript("x<HangUp><hangup>");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], (KeyPress{'x', 0, false}));
  // Hang-up is a flag on the press, so whole presses are compared here instead of codes.
  EXPECT_EQ(keys[1], KeyPress{.hangUp = true});
  EXPECT_EQ(keys[2], KeyPress{.hangUp = true});
  EXPECT_FALSE(ParseKeyScript("<Esc>")[0].hangUp);
}

TEST(KeyNames, MistakesInAScriptFail) {
  // Covers a name left open, an empty one, a function key past F12, Ctrl with a digit, a raw
  // control byte and a modifier on the hang-up.
  for (const char* script : {"<Foo>", "<F1", "<>", "<A-F13>", "<C-1>", "a\tb", "<C-@x>", "<C-HangUp>"}) {
    EXPECT_THROW(ParseKeyScript(script), std::invalid_argument) << script;
  }
}

TEST(KeyNames, ScriptKeysEqualTerminalKeys) {
  // A script key is the same key press, scan code and Ctrl state included, as
  // the terminal key it names.
  struct Case {
    const char* script;
    const char* bytes;
  } cases[] = {
      {"<Enter>", "\r"},          {"<Tab>", "\t"},           {"<BS>", "\x7f"},       {"<Esc>", "\x1b"},
      {"<S-Tab>", "\x1b[Z"},      {"<F1>", "\x1bOP"},        {"<A-F10>", "\x1b[21;3~"}, {"<Home>", "\x1b[1~"},
      {"<C-PgUp>", "\x1b[5;5~"},  {"<A-p>", "\x1bp"},        {"<C-d>", "\x04"},      {"<C-m>", "\x1b[109;5u"},
      {"<C-n>", "\x0e"},          {"\x82", "\xc3\xa9"},      {"<lt>", "<"},          {"<Del>", "\x1b[3~"},
      {"<C-F2>", "\x1b[1;5Q"},   {"<F12>", "\x1b[24~"},
  };
  for (const Case& c : cases) {
    // The false says no more bytes will come, without which a lone ESC would be held back instead
    // of giving Esc.
    EXPECT_EQ(ParseKeyScript(c.script), DecodeKeys(c.bytes, false).keys) << c.script;
  }
}

TEST(KeyNames, NamesReadBackAsTheirCodes) {
  EXPECT_EQ(KeyName(Key::F1), "<F1>");
  EXPECT_EQ(KeyName(Key::CtrlM), "<C-m>");
  EXPECT_EQ(KeyName(Key::ShiftTab), "<S-Tab>");
  EXPECT_EQ(KeyName(Key::CtrlPgUp), "<C-PgUp>");
  EXPECT_EQ(KeyName(Key::AltX), "<A-x>");
  EXPECT_EQ(KeyName('<'), "<lt>");
  EXPECT_EQ(KeyName('q'), "q");
  EXPECT_EQ(KeyName(Key::Backspace), "<BS>");
  EXPECT_EQ(KeyName(Key::CtrlF2), "<C-F2>");
  EXPECT_EQ(KeyName(Key::F12), "<F12>");
  EXPECT_EQ(KeyName(1255), "<key 1255>");
  // The range runs past 3026, so the Ctrl+letters are included; codes that have only the numeric
  // form are skipped.
  for (int code = 1; code < 3300; ++code) {
    const std::string name = KeyName(static_cast<KeyCode>(code));
    if (name.rfind("<key ", 0) == 0) continue;
    EXPECT_EQ(Codes(name), std::vector<KeyCode>{static_cast<KeyCode>(code)}) << name;
  }
}

}  // namespace
}  // namespace nuv
