#include "skeds/book_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "common/calendar.h"
#include "common/helpers.h"
#include "platform/files.h"

namespace nuv {
namespace {

constexpr std::size_t SkedFieldCount = 10;
constexpr std::size_t NotesOverflow = 26;
constexpr std::size_t BackupLineLimit = 255;

char FirstOrNone(std::string_view field) { return field.empty() ? char{0} : field[0]; }

uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

// A note one character too long loses its rightmost blank rather than its
// last character; without a blank it is simply cut.
void AssignNotes(Text<25>& notes, std::string_view field) {
  if (field.size() == NotesOverflow) {
    std::size_t blank = field.rfind(' ');
    if (blank != std::string_view::npos) {
      std::array<char, NotesOverflow> joined{};
      std::memcpy(joined.data(), field.data(), blank);
      std::memcpy(joined.data() + blank, field.data() + blank + 1, field.size() - blank - 1);
      notes.assign(std::string_view(joined.data(), field.size() - 1));
      return;
    }
  }
  notes.assign(field);
}

}  // namespace

SkedRecord ParseSkedLine(std::string_view line, Clock& clock) {
  // The fields as the comma-field rule of NextField takes them one after
  // another: the text before each comma; once the commas run out, the whole
  // rest, again for every field still wanted.
  std::string_view rest = line.substr(0, SkedLineLimit);
  std::array<std::string_view, SkedFieldCount> field;
  for (std::string_view& f : field) f = NextField(rest);
  SkedRecord record;
  record.callA.assign(field[0]);
  record.callB.assign(field[1]);
  record.month = LowByte(TextToInt(field[2]));
  record.day = LowByte(TextToInt(field[3]));
  const HourMinute time = ParseHourMinute(field[4]);
  record.hour = LowByte(time.hour);
  record.minute = LowByte(time.minute);
  record.freq.assign(field[5]);
  record.passA = FirstOrNone(field[6]);
  record.passB = FirstOrNone(field[7]);
  AssignNotes(record.notes, field[8]);
  record.stamp = TextToInt(field[9]);
  if (record.stamp == 0) record.stamp = StampNow(clock);
  return record;
}

std::string FormatSkedLine(const SkedRecord& record) {
  std::string out;
  out.reserve(SkedLineLimit + 2);
  // A comma inside a text (a call brought in from a hand-edited index, say)
  // would split the line; it is written as ";", as the editors store a typed one.
  auto field = [&out](std::string_view text) { AppendField(out, text); };
  // Date parts and the time in two digits each, cut to the field's width as
  // the display form is (a part of three digits loses its last).
  auto digits = [&out](std::initializer_list<int> parts, std::size_t width) {
    const std::size_t start = out.size();
    for (int part : parts) AppendTwoDigits(out, part);
    out.resize(std::min(out.size(), start + width));
    out.push_back(',');
  };
  field(record.callA);
  field(record.callB);
  if (record.month > 0) digits({record.month}, 2);
  else field({});
  if (record.day > 0) digits({record.day}, 2);
  else field({});
  if (record.month > 0 && record.day > 0) digits({record.hour, record.minute}, 4);
  else field({});
  field(record.freq);
  field(record.passA == 0 ? std::string_view() : std::string_view(&record.passA, 1));
  field(record.passB == 0 ? std::string_view() : std::string_view(&record.passB, 1));
  field(record.notes);
  std::array<char, 12> stamp{};
  auto written = std::to_chars(stamp.data(), stamp.data() + stamp.size(), record.stamp);
  field(std::string_view(stamp.data(), static_cast<std::size_t>(written.ptr - stamp.data())));
  return out;
}

SkedLoadResult SkedFileLoad(SkedStore& store, const std::string& fileName, Clock& clock,
                            std::optional<std::string> asWritten) {
  SkedLoadResult result;
  store.StoreClear();
  store.beyondCapacity.clear();
  std::optional<TextReader> reader =
      asWritten ? ReaderOver(std::move(*asWritten)) : OpenForReading(fileName, "SkedFileLoad");
  if (!reader) return result;
  result.opened = true;
  store.IndexLater();
  while (!reader->AtEnd()) {
    // Each line whole (a working copy's lines are no longer than a backup's);
    // a sked is read from its first SkedLineLimit characters.
    const std::string_view line = reader->ReadLineView(BackupLineLimit);
    if (store.skedCount() < StoreCapacity) store.StoreAppend(ParseSkedLine(line, clock));
    else store.beyondCapacity.emplace_back(line);
  }
  reader->Close();
  result.linesBeyondCapacity = static_cast<int>(store.beyondCapacity.size());
  return result;
}

void SkedFileSave(const SkedStore& store, const std::string& fileName) {
  TextWriter writer = CreateAnew(fileName, "SkedFileSave");
  SkedRecord record;
  for (int n = 0; n < store.skedCount() && n < StoreCapacity; ++n) {
    store.StoreGet(n, record);
    writer.WriteLine(FormatSkedLine(record));
  }
  for (const std::string& line : store.beyondCapacity) writer.WriteLine(line);
  writer.Close();
}

std::string SkedBackupName(const std::string& fileName) {
  std::size_t dot = fileName.find('.');
  if (dot == std::string::npos) return "BAK";
  return fileName.substr(0, dot + 1) + "BAK";
}

namespace {

// Lines of a file, 0 when it does not exist; unreadable is the fatal stop.
int LineCount(const std::string& fileName, const std::string& operation) {
  int lines = 0;
  if (auto reader = OpenForReading(fileName, operation)) {
    for (; !reader->AtEnd(); ++lines) reader->ReadLineView(0);
    reader->Close();
  }
  return lines;
}

}  // namespace

SkedBackupResult SkedFileBackup(const std::string& fileName) {
  std::string backupName = SkedBackupName(fileName);
  // A book named like its own backup ("BAK", "X.BAK") would be its own
  // backup; it stays as it is, without one.
  if (UpperCase(fileName) == UpperCase(backupName)) return {};
  std::optional<std::string> book = ReadWholeFile(fileName, "SkedFileLoad");
  if (!book || book->empty() || book->front() == CtrlZ) {
    // No skeds to keep: the backup may be the only copy left, so it stays.
    // Writing the empty book here finds a folder that cannot be written
    // before the operator has typed anything.
    CreateAnew(fileName, "SkedFileBackup").Close();
    return {LineCount(backupName, "SkedFileBackup"), std::string()};
  }
  MakeBackupOf(*book, fileName, backupName, "SkedFileBackup");
  // The working copy: the book line by line, each line cut as a load cuts it.
  std::string working;
  working.reserve(book->size() + book->size() / 16);
  TextReader lines = ReaderOver(std::move(*book));
  while (!lines.AtEnd()) {
    working += lines.ReadLineView(BackupLineLimit);
    working += "\r\n";
  }
  TextWriter writer = CreateAnew(fileName, "SkedFileBackup");
  writer.Write(working);
  writer.Close();
  return {0, std::move(working)};
}

void SkedFileRestore(const std::string& fileName) {
  MakeBackup(SkedBackupName(fileName), fileName, "SkedFileRestore");
}

}  // namespace nuv
