#pragma once
// The utilities menu of F10: the box from which the operator starts one
// utility at a time by number or letter, redrawn after each.
#include <array>
#include <functional>

#include "screen/console.h"
#include "utilities/utility_context.h"

namespace nuv {

using Utility = UtilityOutcome (*)(const UtilityContext&);

// One row of the menu box: the key that starts its utility (upper case; a
// letter is taken in either case), its row, its text. The empty row has no
// key and no utility.
struct MenuItem {
  KeyCode key;
  int row;
  const char* text;
  Utility run;
};
// The rows, top to bottom. The menu takes the keys of these rows and no
// others: a row added here is drawn and its key starts it.
extern const std::array<MenuItem, 12> MenuItems;

// Runs the menu until Esc, each chosen utility through `run` (the program's,
// which hands it the program's objects and carries its outcome on); answers
// true when one of them asked for a new work cycle (the data read again).
bool UtilitiesMenu(Console& console, const std::function<UtilityOutcome(Utility)>& run);

}  // namespace nuv
