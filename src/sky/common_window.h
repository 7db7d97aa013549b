#pragma once
// The common window calculator: both stations' Moon over 20 hours around a
// sked, one row every half hour, with the polarisation figures where the Moon
// is up at both ends, the times already taken by other skeds, and the moon
// rises and sets in between. Only the figures live here; the screen draws the
// table that CommonWindowCalc fills.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "common/text.h"
#include "platform/devices.h"

namespace nuv {

// The date and time of the row being computed (UT, as the sked times).
struct TableClock {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  int16_t hour = 0;
  int16_t minute = 0;
  friend bool operator==(const TableClock&, const TableClock&) = default;
};

// Carries after minutes were added (a minute beyond 30 means a whole hour).
// February has 29 days in a year divisible by 4; a month outside 1-12 (a sked
// typed with a garbled date) counts 31 days and rolls over like any other.
void StepForward(TableClock& clock);
// Borrows after minutes were taken away.
void StepBack(TableClock& clock);

// The time of row 1 for a sked: its time put on the half hour (0-15 down to
// the hour, 16-44 to half past, 45 and more up to the next hour) less 10 hours.
TableClock CommonFirstRowTime(int year, int month, int day, int hour, int minute);

inline constexpr int CommonRowCount = 41;
inline constexpr int CommonSkedRow = 21;  // the row of the sked time, counted from 1
inline constexpr int MoonEventsKept = 3;
// The table as the heap held it: 41 rows of 38 bytes.
inline constexpr std::size_t CommonTableBytes = 41 * 38;

struct CommonRow {
  Text<3> azA;
  Text<5> elA;
  Text<1> takenA{" "};  // "S" when station A has a sked at that time
  Text<4> time;         // HHMM
  Text<1> takenB{" "};
  Text<5> elB;
  Text<3> azB;
  Text<3> pol;  // empty unless the Moon is up at both stations
  Text<4> mnr;
  friend bool operator==(const CommonRow&, const CommonRow&) = default;
};

struct MoonEvent {
  Text<10> event;  // "Moon rise" or "Moon set "
  Text<10> time;   // MM/DD HHMM
  friend bool operator==(const MoonEvent&, const MoonEvent&) = default;
};

struct MoonEventList {
  Text<12> heading;  // the station's call
  std::array<MoonEvent, MoonEventsKept> events{};
  int count = 0;  // the first three found are kept
};

// One end of the path as the calculator needs it.
struct CommonStation {
  Text<12> call;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive
};

// The station's call with the coordinates of its directory entry (0 for a
// coordinate text that is not a number).
CommonStation CommonStationOf(std::string_view call, std::string_view latText, std::string_view lonText);

struct CommonTable {
  std::array<CommonRow, CommonRowCount> rows{};  // rows[0] is row 1
  MoonEventList eventsA;
  MoonEventList eventsB;
};

// A station's Moon is up in a row when its elevation text has no leading "-".
bool MoonUp(std::string_view elevationText);

// Takes the table from the heap; ends the run with stop 501 when the largest
// free block cannot hold it.
std::unique_ptr<CommonTable> TakeCommonTable(Memory& memory);

// Fills the table for a sked of the given year (SkedYear), month, day, hour and
// minute. upperKeys and lowerKeys are the SkedDateKeys of the lines of the
// upper and lower sked windows: they make the taken marks of A and B.
void CommonWindowCalc(CommonTable& table, const CommonStation& a, const CommonStation& b, int year, int month,
                      int day, int hour, int minute, std::span<const double> upperKeys,
                      std::span<const double> lowerKeys);

}  // namespace nuv
