#pragma once
// One text field edited in place on one row, with insert and overstrike.
#include <string>

#include "screen/console.h"

namespace nuv {

// Edits text at (x, y) of the active window; returns the KeyCode that ended it.
// Single-field mode ends on Enter or Esc only; after Esc the caller drops the text.
KeyCode EditField(Console& console, int x, int y, int width, uint8_t attr, std::string& text, bool upperCase,
                  bool multiField, KeyCode firstKey);

}  // namespace nuv
