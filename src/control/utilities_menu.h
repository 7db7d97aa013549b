#pragma once
// The utilities menu of F10: the box from which the operator starts one
// utility at a time by number or letter, redrawn after each.
#include <functional>

#include "screen/console.h"
#include "utilities/utility_context.h"

namespace nuv {

using Utility = UtilityOutcome (*)(const UtilityContext&);

// Runs the menu until Esc, each chosen utility through `run` (the program's,
// which hands it the program's objects and carries its outcome on); answers
// true when one of them asked for a new work cycle (the data read again).
bool UtilitiesMenu(Console& console, const std::function<UtilityOutcome(Utility)>& run);

}  // namespace nuv
