#pragma once
// The three one-entry editors of the side files: the call index, the station
// directory and the sked frequency list.

#include "utilities/utility_context.h"

namespace nuv {

// Adds a call to, or deletes it from, "INDEX.NUV".
UtilityOutcome IndexEditor(const UtilityContext& context);
// Adds, changes or deletes one station of "DIR.NUV".
UtilityOutcome DirectoryEditor(const UtilityContext& context);
// Adds, changes or deletes one entry of "FREQ.NUV".
UtilityOutcome FreqEditor(const UtilityContext& context);

}  // namespace nuv
