#pragma once
// The four help pages shown over the main screen, and the farewell box that
// stays on the screen after a normal end.
#include <string>
#include <string_view>

#include "screen/console.h"

namespace nuv {

// " Esc to Quit Help ", then the PgDn hint below the last page and the PgUp
// hint above the first.
std::string HelpFooter(int page, int lastPage);

// Pages with PgDn and PgUp until Esc; afterwards every cell, the active window,
// the cursor and the current attribute are as before. The first page names the
// own station ("" when none is named) and how it is named.
void ShowHelp(Console& console, std::string_view ownCall);

// Drawn on the screen the shutdown handler has just cleared in the start-up
// attribute; leaves the whole screen active and the cursor on row 24. The own
// station's call, when one is named, stands under the thanks.
void ShowFarewell(Console& console, std::string_view ownCall);

}  // namespace nuv
