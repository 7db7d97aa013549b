#pragma once
// The chronological view of the whole book, with its two reports
// "CHRON.NUV" and "DIRINFO.TXT".

#include "utilities/utility_context.h"

namespace nuv {

// Shows every dated sked in time order, western station first; the store is
// reloaded from the book at the end so nothing of the view reaches it.
UtilityOutcome ChronView(const UtilityContext& context);

}  // namespace nuv
