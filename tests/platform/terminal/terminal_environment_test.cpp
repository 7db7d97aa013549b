/*
 * Checks that the terminal name decides whether the full screen can be shown and how a refusal is
 * worded, and that two colour strings, passed in as arguments, decide the colour form.
 */
#include "platform/terminal/terminal_environment.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

TEST(TerminalEnvironment, WhatTheVariablesSay) {
  // "dumbterm" is here because a match on the prefix "dumb" would wrongly refuse it.
  for (const char* term : {"xterm", "xterm-256color", "tmux-256color", "linux", "dumbterm"})
    EXPECT_TRUE(TermCanAddressCursor(term)) << term;
  for (const char* term : {static_cast<const char*>(nullptr), "", "dumb"})
    EXPECT_FALSE(TermCanAddressCursor(term)) << (term ? term : "unset");
  EXPECT_EQ(TermRefusal("dumb"),
            "nuv: the terminal (TERM=dumb) cannot show the full screen; use a terminal such as xterm");
  EXPECT_EQ(TermRefusal(nullptr),
            "nuv: the terminal (TERM is not set) cannot show the full screen; use a terminal such as xterm");

  struct Case {
    const char* colorTerm;
    const char* noColor;
    // Independent of greyOnly: the last row, "truecolor" with "0", expects both flags set.
    bool trueColour;
    // Set by a non-empty noColor whatever its text, so "0" counts too; "" acts like unset.
    bool greyOnly;
  } cases[] = {
      {"truecolor", nullptr, true, false}, {"24bit", "", true, false}, {"yes", nullptr, false, false},
      {nullptr, nullptr, false, false},    {"", "1", false, true},     {"truecolor", "0", true, true},
  };
  for (const Case& c : cases) {
    const TerminalForm form = FormFromEnvironment(c.colorTerm, c.noColor);
    EXPECT_EQ(form.trueColour, c.trueColour) << (c.colorTerm ? c.colorTerm : "unset");
    EXPECT_EQ(form.greyOnly, c.greyOnly) << (c.noColor ? c.noColor : "unset");
  }
}

}  // namespace
}  // namespace nuv
