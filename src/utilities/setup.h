#pragma once
// The setup editor of the utilities menu: shows the seven settings, changes
// one per key and saves them to "CONFIG.NUV" on F10.
#include "utilities/utility_context.h"

namespace nuv {

UtilityOutcome SetupEditor(const UtilityContext& context);

}  // namespace nuv
