#pragma once
// The book file: one sked per line, ten comma-ended fields, rewritten whole
// after every change and set aside as a backup once per run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "skeds/sked_record.h"
#include "skeds/sked_store.h"

namespace nuv {

inline constexpr std::size_t SkedLineLimit = 80;

// One line of the file (of at most 80 characters) to a record; a missing or
// 0 stamp becomes the current time.
SkedRecord ParseSkedLine(std::string_view line, Clock& clock);

// The line SkedFileSave writes for a record, without its line end.
std::string FormatSkedLine(const SkedRecord& record);

struct SkedLoadResult {
  bool opened = false;
  // Lines past the store's capacity: kept in the store as read and written
  // back after the stored skeds at every save, but not shown.
  int linesBeyondCapacity = 0;
  explicit operator bool() const { return opened; }
};

// Sets skedCount() to 0 and appends one record per line, at most StoreCapacity;
// the lines beyond go, unchanged, to the store's beyondCapacity. A book that
// is there but cannot be read is the fatal file stop.
// `asWritten`: the file's bytes as this run has just written them (the
// start-up's working copy), read by the same rules instead of from the disk.
SkedLoadResult SkedFileLoad(SkedStore& store, const std::string& fileName, Clock& clock,
                            std::optional<std::string> asWritten = std::nullopt);

// Replaces the file with the skedCount() records of the store, in store order,
// then the lines kept beyond its capacity.
void SkedFileSave(const SkedStore& store, const std::string& fileName);

// The name up to and including its first "." followed by "BAK"; "BAK" when
// the name has no ".".
std::string SkedBackupName(const std::string& fileName);

// Once per run: a book with skeds is copied to the backup and rewritten as a
// fresh working copy of it, the book read once for both. A missing or empty
// book never replaces the backup: an empty working file is made and the
// backup is left as it is, and skedsOnlyInBackup is the number of lines the
// backup holds (0 when there is none, or when the book has skeds), so the
// caller can offer to restore them. workingCopy is the working copy as
// written, for the first load.
struct SkedBackupResult {
  int skedsOnlyInBackup = 0;
  std::optional<std::string> workingCopy;
};
SkedBackupResult SkedFileBackup(const std::string& fileName);

// Copies the backup over the book (an atomic replace).
void SkedFileRestore(const std::string& fileName);

}  // namespace nuv
