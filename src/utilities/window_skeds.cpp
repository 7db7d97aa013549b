#include "utilities/window_skeds.h"

namespace nuv {

int UpperSkedCount(const SkedWindow& upper) {
  if (upper.lineCount <= 0) return 0;
  const SkedLine& last = upper.lines[static_cast<std::size_t>(upper.lineCount - 1)];
  // An entry line is never stored; a last line with a store position is a sked.
  return last.storeIndex >= 0 ? upper.lineCount : upper.lineCount - 1;
}

}  // namespace nuv
