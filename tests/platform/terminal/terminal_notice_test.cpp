/*
 * Hands typed bytes to QuitTypedAtNotice and checks both its answer and what it leaves in the
 * string. The bytes are taken out, except for a lone Esc while the flag is true, so later input
 * has to be added to the same string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/terminal.h"

namespace nuv {
namespace {

TEST(TooSmallNotice, EscCtrlCAndAltXQuitInEveryEncoding) {
  // In the longer forms 99 and 120 are the codes of c and x, and the modifier is one more than its
  // bits: 5 is Ctrl (4) and 3 is Alt (2).
  struct Case {
    const char* bytes;
    bool quits;
  } cases[] = {
      {"\x03", true},          {"\x1b[99;5u", true},       {"\x1b[27;5;99~", true},  // Ctrl+C
      {"\x1bx", true},         {"\x1bX", true},            {"\x1b[120;3u", true},    // Alt+X
      {"\x1b[27u", true},      {"ab\x03", true},                                     // Esc (kitty), after others
      {"x", false},            {"\r", false},              {"\x1b[A", false},        {"\x1bp", false},
      {"\x04", false},         {"q", false},
  };
  for (const Case& c : cases) {
    std::string typed = c.bytes;
    EXPECT_EQ(QuitTypedAtNotice(typed, true), c.quits) << testing::PrintToString(std::string(c.bytes));
    EXPECT_TRUE(typed.empty()) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(TooSmallNotice, ALoneEscQuitsOnlyOnceNothingFollows) {
  std::string typed = "\x1b";
  EXPECT_FALSE(QuitTypedAtNotice(typed, true));
  EXPECT_EQ(typed, "\x1b");  // may still start Alt+X or a cursor key
  typed += "[B";
  EXPECT_FALSE(QuitTypedAtNotice(typed, true));
  EXPECT_TRUE(typed.empty());
  typed = "\x1b";
  EXPECT_TRUE(QuitTypedAtNotice(typed, false));
  EXPECT_TRUE(typed.empty());
}

}  // namespace
}  // namespace nuv
