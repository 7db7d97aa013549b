#pragma once
// The setup editor of the utilities menu: shows the seven settings, changes
// one per key and saves them to "CONFIG.NUV" on F10.
#include "control/program.h"

namespace nuv {

void SetupEditor(Program& program);

}  // namespace nuv
