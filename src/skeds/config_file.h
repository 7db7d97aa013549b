#pragma once
// The settings file "CONFIG.NUV": a fixed sequence of ten lines read by position.
#include <string>

#include "common/settings.h"

namespace nuv {

// Reads "CONFIG.NUV" into the settings; without the file they keep their values.
// A book name with a folder part ("/" or "..") is refused, as the setup editor
// refuses it: the book keeps the default name, and the answer is the refused
// name ("" when none was refused), for the caller to tell the operator.
std::string ConfigLoad(Settings& settings);
// Writes all settings to "CONFIG.NUV", replacing it.
void ConfigSave(const Settings& settings);

}  // namespace nuv
