/*
 * Keeps a small settings file of "key=value" lines in memory as whole lines, so text it doesn't
 * recognise survives a load and save in its place. Lookups and changes work on those lines by key,
 * and a change reaches the disk only through Save. The own call and reminder minutes pass through
 * the same checks when read as text, so a bad value in the file counts as not set.
 */
#include "skeds/station_file.h"

#include <algorithm>

#include "common/helpers.h"
#include "platform/files.h"

namespace nuv {
namespace {

constexpr std::size_t StationLineLimit = 255;
constexpr std::size_t MaxOwnCallLength = 11;

// The key of a line: the text before its first "=", "" when it has none.
std::string_view KeyOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view{} : line.substr(0, equals);
}

}  // namespace

StationFile StationFile::Load() {
  StationFile file;
  auto reader = OpenForReading(StationCfgName, "StationLoad");
  if (!reader) return file;
  while (!reader->AtEnd()) file.lines_.push_back(reader->ReadLine(StationLineLimit));
  reader->Close();
  return file;
}

void StationFile::Save() const {
  TextWriter writer = CreateAnew(StationCfgName, "StationSave");
  for (const std::string& line : lines_) writer.WriteLine(line);
  writer.Close();
}

// The first line with the key wins; for "CALL=K1ABC" the key's 4 characters and the "=" are
// skipped, giving "K1ABC".
std::string StationFile::Get(std::string_view key) const {
  for (const std::string& line : lines_)
    if (KeyOf(line) == key) return line.substr(key.size() + 1);
  return "";
}

// An empty value removes the key's first line; otherwise that line is replaced where it stands, or
// a new one goes at the end.
void StationFile::Set(std::string_view key, std::string_view value) {
  auto same = [key](const std::string& line) { return KeyOf(line) == key; };
  auto found = std::find_if(lines_.begin(), lines_.end(), same);
  if (value.empty()) {
    if (found != lines_.end()) lines_.erase(found);
    return;
  }
  std::string line = std::string(key) + "=" + std::string(value);
  if (found != lines_.end())
    *found = std::move(line);
  else
    lines_.push_back(std::move(line));
}

std::string StationFile::OwnCall() const { return OwnCallFrom(Get("CALL")).value_or(""); }

// A call that fails the check becomes "", which removes the stored line.
void StationFile::SetOwnCall(std::string_view call) { Set("CALL", OwnCallFrom(call).value_or("")); }

int StationFile::RemindMinutes() const { return RemindMinutesFrom(Get("REMIND")).value_or(DefaultRemindMinutes); }

void StationFile::SetRemindMinutes(int minutes) {
  Set("REMIND", IntToText(std::clamp(minutes, 0, MaxRemindMinutes)));
}

std::optional<std::string> OwnCallFrom(std::string_view text) {
  if (text.empty() || text.size() > MaxOwnCallLength) return std::nullopt;
  // Raised before the check, so "k1abc/p" is accepted as "K1ABC/P".
  std::string call = UpperCase(text);
  auto allowed = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; };
  if (!std::all_of(call.begin(), call.end(), allowed)) return std::nullopt;
  return call;
}

std::optional<int> RemindMinutesFrom(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Signs and blanks are refused, and four digits keep the number at 9999 or less before the range
  // test.
  if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), digit)) return std::nullopt;
  const int minutes = TextToInt(text);
  if (minutes > MaxRemindMinutes) return std::nullopt;
  return minutes;
}

}  // namespace nuv
