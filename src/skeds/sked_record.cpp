/*
 * Converts a sked between its stored numbers and its editable texts, and packs a date and time
 * into one stamp. Zero month, day or pass mark becomes an empty text on the way out. The stamp
 * passes through both conversions unchanged; StampNow makes a new one from the clock.
 */
#include "skeds/sked_record.h"

#include <algorithm>
#include <string>

#include "common/calendar.h"
#include "common/helpers.h"

namespace nuv {
namespace {

std::string PassText(char mark) { return mark == 0 ? std::string() : std::string(1, mark); }

char PassMark(const Text<1>& text) { return text.empty() ? char{0} : text[0]; }

}  // namespace

SkedLine BlankLine() { return SkedLine{}; }

SkedLine RecordToLine(const SkedRecord& record, int16_t storePosition) {
  SkedLine line;
  line.callA = record.callA;
  line.callB = record.callB;
  line.stamp = record.stamp;
  line.freq = record.freq;
  line.notes = record.notes;
  // Month 5 with day 0 gives "05", an empty day and an empty time, whatever the hour.
  if (record.month > 0) line.month = TwoDigits(record.month);
  if (record.day > 0) line.day = TwoDigits(record.day);
  // A time belongs only to a fully dated sked.
  if (record.month > 0 && record.day > 0) line.time = TwoDigits(record.hour) + TwoDigits(record.minute);
  line.passA = PassText(record.passA);
  line.passB = PassText(record.passB);
  line.storeIndex = storePosition;
  line.changed = false;
  return line;
}

// The store position and the changed flag have no place in a record, so a caller that needs them
// must keep the line.
SkedRecord LineToRecord(const SkedLine& line) {
  SkedRecord record;
  record.callA = line.callA;
  record.callB = line.callB;
  record.stamp = line.stamp;
  record.freq = line.freq;
  record.notes = line.notes;
  record.month = static_cast<uint8_t>(TextToInt(line.month));
  record.day = static_cast<uint8_t>(TextToInt(line.day));
  const HourMinute time = ParseHourMinute(line.time);
  record.hour = static_cast<uint8_t>(time.hour);
  record.minute = static_cast<uint8_t>(time.minute);
  record.passA = PassMark(line.passA);
  record.passB = PassMark(line.passB);
  return record;
}

int32_t PackStamp(const Date& date, const TimeOfDay& time) {
  // 15 March 2024 gives 44 * 512 + 3 * 32 + 15 = 22639; halving the seconds makes 14:30:20 and
  // 14:30:21 pack alike.
  uint32_t high = static_cast<uint32_t>((date.year - 1980) * 512 + date.month * 32 + date.day) & 0xFFFFu;
  uint32_t low = static_cast<uint32_t>(time.hour * 2048 + time.minute * 32 + time.second / 2) & 0xFFFFu;
  return static_cast<int32_t>((high << 16) | low);
}

int32_t StampNow(Clock& clock) { return PackStamp(clock.Today(), clock.Now()); }

}  // namespace nuv
