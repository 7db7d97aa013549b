#pragma once
// File names the operator types are names in the current folder only, so that
// a typed name can never make the program read or write anywhere else.
#include <string_view>

#include "screen/console.h"

namespace nuv {

// False for a name holding "/" or "..".
bool IsLocalFileName(std::string_view name);

// The notice shown when a typed name is refused.
void NotLocalFileNotice(Console& console);

}  // namespace nuv
