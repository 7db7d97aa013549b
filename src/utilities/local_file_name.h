#pragma once
// The notice for a typed file name that reaches outside the current folder.
#include <string_view>

#include "common/helpers.h"
#include "screen/console.h"

namespace nuv {

// The notice shown when a typed name is refused.
void NotLocalFileNotice(Console& console);

}  // namespace nuv
