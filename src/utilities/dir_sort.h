#pragma once
// Sorting "DIR.NUV" by station call.
#include <functional>
#include <string>
#include <vector>

#include "skeds/sked_store.h"
#include "utilities/utility_context.h"

namespace nuv {

// The sort key of a directory line: the text before its first comma, cut to
// 11; empty for a line without a comma.
std::string DirSortKey(const std::string& line);

// Lines 0 to keys.size() - 1 of the store put in ascending order of their
// keys by the exchange sort (lines with equal keys may change places); the
// keys are sorted with them. progress gets the percentage after each pass.
void ExchangeSortLines(LineStore& lines, std::vector<std::string>& keys, const std::function<void(int percent)>& progress);

// Rewrites "DIR.NUV" in call order, keeping the old file as "DIR.BAK"; a new
// work cycle follows whether or not it was confirmed.
UtilityOutcome SortDirectory(const UtilityContext& context);

}  // namespace nuv
