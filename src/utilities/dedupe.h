#pragma once
// Removal of repeated sked requests from the book.
#include <functional>

#include "skeds/sked_record.h"
#include "skeds/sked_store.h"
#include "utilities/utility_context.h"

namespace nuv {

// A request here pairs two stations and nothing else: no month, no day, no
// frequency, no notes.
bool IsBareRequest(const SkedRecord& sked);

// Removes every request whose two stations (in either order) an earlier
// request of the store already pairs; the rest keep their order. After each
// sked examined, progress gets the removals so far, the store's count and
// the percentage done. Answers the number removed.
int RemoveRepeatedRequests(SkedStore& store, const std::function<void(int removed, int count, int percent)>& progress);

// Keeps the first request of each pair of stations, removes the later ones and
// rewrites the book; a new work cycle follows whether or not it was confirmed.
UtilityOutcome RemoveDuplicateRequests(const UtilityContext& context);

}  // namespace nuv
