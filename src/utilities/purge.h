#pragma once
// Purging old skeds: every sked dated up to the end of a day the operator
// enters leaves the book.
#include <functional>

#include "platform/devices.h"
#include "skeds/sked_store.h"
#include "skeds/sked_window.h"
#include "utilities/utility_context.h"

namespace nuv {

// Item 2 of the utilities menu.
UtilityOutcome PurgeOldSkeds(const UtilityContext& context);

// Removes every sked whose end-of-month key is below the cut, keeping the
// order of the rest; undated requests always stay. After each sked examined,
// progress gets the whole percentage the purge has come through. Answers the
// number removed.
int PurgeSkedsBefore(SkedStore& store, double cut, const Date& today,
                     const std::function<void(int percent)>& progress);

}  // namespace nuv
