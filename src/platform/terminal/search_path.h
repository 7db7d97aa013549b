#pragma once
// Finding a program to run by name in a PATH-style list of folders.
#include <string>
#include <string_view>

namespace nuv {

// The first executable regular file `name` in the absolute folders of the
// list, "" when there is none. Relative folders are passed over, so that a
// file of that name in the net's folder is never run.
std::string FindInSearchPath(const std::string& searchPath, std::string_view name);

}  // namespace nuv
