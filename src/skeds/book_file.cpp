#include "skeds/book_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "common/calendar.h"
#include "common/helpers.h"
#include "platform/files.h"

namespace nuv {
namespace {

constexpr std::size_t NotesOverflow = 26;
constexpr std::size_t BackupLineLimit = 255;

// The comma-field rule of NextField over a view of the line: the text before
// the first comma, which is then dropped with its comma; without a comma the
// whole rest, which stays. Every line of the book passes here, so no field is
// copied out before it is needed.
std::string_view NextFieldOf(std::string_view& rest) {
  std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return rest;
  std::string_view field = rest.substr(0, comma);
  rest.remove_prefix(comma + 1);
  return field;
}

char FirstOrNone(std::string_view field) { return field.empty() ? char{0} : field[0]; }

uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

// A note one character too long loses its rightmost blank rather than its
// last character; without a blank it is simply cut.
Text<25> NotesOfField(std::string_view field) {
  if (field.size() == NotesOverflow) {
    std::size_t blank = field.rfind(' ');
    if (blank != std::string_view::npos)
      return Text<25>(std::string(field.substr(0, blank)).append(field.substr(blank + 1)));
  }
  return Text<25>(field);
}

}  // namespace

SkedRecord ParseSkedLine(std::string_view line, Clock& clock) {
  std::string_view rest = line.substr(0, SkedLineLimit);
  SkedRecord record;
  record.callA = NextFieldOf(rest);
  record.callB = NextFieldOf(rest);
  record.month = LowByte(TextToInt(NextFieldOf(rest)));
  record.day = LowByte(TextToInt(NextFieldOf(rest)));
  const HourMinute time = ParseHourMinute(NextFieldOf(rest));
  record.hour = LowByte(time.hour);
  record.minute = LowByte(time.minute);
  record.freq = NextFieldOf(rest);
  record.passA = FirstOrNone(NextFieldOf(rest));
  record.passB = FirstOrNone(NextFieldOf(rest));
  record.notes = NotesOfField(NextFieldOf(rest));
  record.stamp = TextToInt(NextFieldOf(rest));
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

SkedLoadResult SkedFileLoad(SkedStore& store, const std::string& fileName, Clock& clock) {
  SkedLoadResult result;
  store.StoreClear();
  store.beyondCapacity.clear();
  auto reader = OpenForReading(fileName, "SkedFileLoad");
  if (!reader) return result;
  result.opened = true;
  {
    SkedStore::Batch batch(store);
    while (!reader->AtEnd()) {
      if (store.skedCount() >= StoreCapacity) {
        store.beyondCapacity.push_back(reader->ReadLine(BackupLineLimit));
        continue;
      }
      store.StoreAppend(ParseSkedLine(reader->ReadLineView(SkedLineLimit), clock));
    }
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

// Whether a file has no line (missing, empty, or Ctrl+Z first): the first
// Peek tells, without reading the file through.
bool HasNoLines(const std::string& fileName, const std::string& operation) {
  auto reader = OpenForReading(fileName, operation);
  if (!reader) return true;
  const bool none = reader->AtEnd();
  reader->Close();
  return none;
}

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

int SkedFileBackup(const std::string& fileName) {
  std::string backupName = SkedBackupName(fileName);
  // A book named like its own backup ("BAK", "X.BAK") would be its own
  // backup; it stays as it is, without one.
  if (UpperCase(fileName) == UpperCase(backupName)) return 0;
  if (HasNoLines(fileName, "SkedFileLoad")) {
    // No skeds to keep: the backup may be the only copy left, so it stays.
    // Writing the empty book here finds a folder that cannot be written
    // before the operator has typed anything.
    CreateAnew(fileName, "SkedFileBackup").Close();
    return LineCount(backupName, "SkedFileBackup");
  }
  MakeBackup(fileName, backupName, "SkedFileBackup");
  TextWriter writer = CreateAnew(fileName, "SkedFileBackup");
  if (auto reader = OpenForReading(backupName, "SkedFileBackup")) {
    while (!reader->AtEnd()) writer.WriteLine(reader->ReadLineView(BackupLineLimit));
    reader->Close();
  }
  writer.Close();
  return 0;
}

void SkedFileRestore(const std::string& fileName) {
  MakeBackup(SkedBackupName(fileName), fileName, "SkedFileRestore");
}

}  // namespace nuv
