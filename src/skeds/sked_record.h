#pragma once
// One sked in its two forms: as stored (numbers and single characters) and as
// shown and edited (every date part a text), the conversions between them and
// the packed date-and-time stamp every sked carries.
#include <cstdint>

#include "common/calendar.h"
#include "common/text.h"
#include "platform/devices.h"

namespace nuv {

// The book holds at most this many skeds, in five banks of a thousand.
inline constexpr int StoreCapacity = 5000;

// The stored form; packed it takes 65 bytes, so a thousand fill a 65,000-byte bank.
struct SkedRecord {
  Text<11> callA;
  Text<11> callB;
  uint8_t month = 0;  // 1-12; 0 marks a request
  uint8_t day = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  Text<4> freq;
  char passA = 0;  // 0 = no pass mark
  char passB = 0;
  Text<25> notes;
  int32_t stamp = 0;  // packed date and time of the last commit; 0 = none
  friend bool operator==(const SkedRecord&, const SkedRecord&) = default;
};

// The form the windows, reports and files work with.
struct SkedLine {
  Text<11> callA;
  Text<11> callB;
  int32_t stamp = 0;
  Text<2> month;  // two digits or empty
  Text<2> day;
  Text<4> time;  // HHMM or empty
  Text<4> freq;
  Text<1> passA;
  Text<1> passB;
  Text<25> notes;
  int16_t storeIndex = -1;  // -1 for a sked not stored yet
  bool changed = false;
  friend bool operator==(const SkedLine&, const SkedLine&) = default;
};

// A sked with a pass mark on either side has taken place.
inline SkedHappened HappenedOf(const SkedRecord& sked) {
  return sked.passA != 0 || sked.passB != 0 ? SkedHappened::Passed : SkedHappened::NotYet;
}
inline SkedHappened HappenedOf(const SkedLine& line) {
  return !line.passA.empty() || !line.passB.empty() ? SkedHappened::Passed : SkedHappened::NotYet;
}

// Every text empty, no stamp, not stored, unchanged.
SkedLine BlankLine();

SkedLine RecordToLine(const SkedRecord& record, int16_t storePosition);
SkedRecord LineToRecord(const SkedLine& line);

// (year - 1980) * 512 + month * 32 + day in the high half,
// hour * 2048 + minute * 32 + second / 2 in the low half.
int32_t PackStamp(const Date& date, const TimeOfDay& time);
int32_t StampNow(Clock& clock);

}  // namespace nuv
