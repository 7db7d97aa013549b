#pragma once
// PC key presses to the bytes a terminal sends for them: the inverse of the
// decoder, for tests that drive the real program through a terminal. Each key
// takes the plainest form the decoder reads (SS3 for F1-F4, CSI for the other
// function and cursor keys, ESC before a letter for Alt, a control byte for
// Ctrl+letter, CSI-u where nothing plainer says it).
#include <optional>
#include <string>

#include "platform/devices.h"

namespace nuv {

// The bytes, or nullopt for a press no terminal key gives (the hang-up press,
// a code no key makes).
std::optional<std::string> EncodeKey(const KeyPress& key);

}  // namespace nuv
