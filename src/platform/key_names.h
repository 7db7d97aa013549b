#pragma once
// The key-script grammar shared by the scenario and end-to-end tests:
// "W1ABC<Enter><Up><F2><A-x>". Plain characters stand for themselves (bytes
// 128-255 are code page 437 characters); a name in angle brackets is a key,
// optionally after modifier prefixes S- (Shift), C- (Ctrl) and A- (Alt):
// <Enter> <Esc> <Tab> <S-Tab> <BS> <Up> <Down> <Left> <Right> <Home> <End>
// <PgUp> <PgDn> <Ins> <Del> <F1>..<F12> <A-F1> <C-PgUp> <A-x> <C-d> <Space>,
// and <lt> for a literal "<". <HangUp> is the hang-up press a terminal
// hands over on SIGHUP or SIGTERM (no key follows it). Keys mean what the same key typed at a terminal
// means, so <C-n> and <C-Enter> are Ctrl+M as there.
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/key_codes.h"

namespace nuv {

// Throws std::invalid_argument for a name it does not know: a script with a
// typing error must fail its test, not type something else.
std::vector<KeyPress> ParseKeyScript(std::string_view script);

// The script form of a KeyCode ("<F1>", "a", "<lt>", "<C-d>"); "<key N>" for
// a code no name gives.
std::string KeyName(KeyCode code);

}  // namespace nuv
