#pragma once
// The utilities menu of F10: the box from which the operator starts one
// utility at a time by number or letter, redrawn after each.
#include "control/program.h"

namespace nuv {

void UtilitiesMenu(Program& program);

}  // namespace nuv
