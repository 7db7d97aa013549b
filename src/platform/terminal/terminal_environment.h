#pragma once
// What the environment says of the terminal: whether it can show the full
// screen at all, whether it takes 24-bit colour, whether the operator asked for
// no colour. Null or empty values are unset.
#include <string>

#include "platform/terminal/screen_output.h"

namespace nuv {

// False where TERM is unset, empty or "dumb": such a terminal cannot place the cursor.
bool TermCanAddressCursor(const char* term);

// The first line a terminal refused by TermCanAddressCursor is told, without its line end.
std::string TermRefusal(const char* term);

// COLORTERM "truecolor" or "24bit" gives exact RGB; NO_COLOR set to anything
// (no-color.org) gives grey only.
TerminalForm FormFromEnvironment(const char* colorTerm, const char* noColor);

}  // namespace nuv
