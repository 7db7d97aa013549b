#pragma once
// Saving one station's skeds to a file named after it, and merging such
// files, or whole books of other stations, into the book.
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/files.h"
#include "skeds/sked_record.h"
#include "skeds/sked_store.h"
#include "utilities/utility_context.h"

namespace nuv {

// Item 3 of the utilities menu.
UtilityOutcome SaveUpperWindow(const UtilityContext& context);
// Item 4 of the utilities menu.
UtilityOutcome MergeSkedFile(const UtilityContext& context);

// Capital letters and digits of the call kept, "/" made "-", the rest
// dropped; its first 8 characters and ".NUV".
std::string StationFileName(std::string_view call);

// The program's own files (the book named by the settings among them), which
// the merge never offers and a station file never replaces; compared without
// regard to case.
bool IsProgramFile(std::string_view name, std::string_view bookName);

// The same pair of stations in either order, the same date and time, frequency
// and notes, and on each side the same pass mark or both marked. The stamp
// takes no part, nor the time of a sked without month or day.
bool SkedsIdentical(const SkedRecord& stored, const SkedRecord& merged);

enum class MergeOutcome { Merged, StoreFull };

// Appends every line of the file that the store does not already hold, each
// turned to the station order of the stored skeds of its pair. When the store
// fills up, everything this merge appended is taken out again.
MergeOutcome MergeSkedLines(SkedStore& store, TextReader& file, Clock& clock);

}  // namespace nuv
