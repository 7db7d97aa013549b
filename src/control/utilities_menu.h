#pragma once
// The utilities menu of F10: the box from which the operator starts one
// utility at a time by number or letter, redrawn after each.
#include "control/program.h"
#include "utilities/utility_context.h"

namespace nuv {

void UtilitiesMenu(Program& program);

// What a utility is handed: the program's own objects, the upper window as
// the work cycle left it.
UtilityContext UtilityContextOf(Program& program);

// Carries a utility's outcome to the program: the windows are filled from the
// store again, the station panes look their stations up again, a new work
// cycle follows the menu.
void ApplyUtilityOutcome(Program& program, UtilityOutcome outcome);

}  // namespace nuv
