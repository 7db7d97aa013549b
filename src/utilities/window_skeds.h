#pragma once
// The skeds of the upper window as the save and print utilities see them:
// every line but the entry line.
#include "skeds/sked_window.h"

namespace nuv {

// Lines 0 to the answer - 1 are skeds. The last line is the entry line, except
// in a window that the fill stopped at its limit: there the last line is a
// stored sked too.
int UpperSkedCount(const SkedWindow& upper);

}  // namespace nuv
