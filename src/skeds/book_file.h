#pragma once
// The book file: one sked per line, ten comma-ended fields, rewritten whole
// after every change and set aside as a backup once per run.
#include <string>
#include <string_view>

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
  // Lines past the store's capacity; they were not loaded and live on only in
  // the file (and its backup), so the caller tells the operator.
  int linesLeftOut = 0;
  explicit operator bool() const { return opened; }
};

// Sets skedCount to 0 and appends one record per line, at most StoreCapacity.
SkedLoadResult SkedFileLoad(SkedStore& store, const std::string& fileName, Clock& clock);

// Replaces the file with the skedCount records of the store, in store order.
void SkedFileSave(const SkedStore& store, const std::string& fileName);

// The name up to and including its first "." followed by "BAK"; "BAK" when
// the name has no ".".
std::string SkedBackupName(const std::string& fileName);

// Once per run: the file becomes the backup and a fresh copy of it the working
// file. Without a book file the old backup stays and an empty working file is
// made.
void SkedFileBackup(const std::string& fileName);

}  // namespace nuv
