#include "sky/common_window.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/helpers.h"
#include "common/real_text.h"
#include "platform/memory_stop.h"
#include "sky/locator.h"
#include "sky/moon.h"
#include "sky/polarisation.h"

namespace nuv {

namespace {

// The Moon's place at each minute one calculation visits. It depends on the
// instant alone, so both stations' rows and both rise and set searches share
// it. A calculation visits at most 41 rows and 2 x 3 searches of 30 minutes,
// well inside the slots; a full table (never expected) just computes anew.
class MinuteMoons {
 public:
  MinuteMoons() {
    slots_.fill(Empty);
    states_.reserve(Slots / 2);
  }

  const MoonState& At(const TableClock& clock) {
    std::size_t slot = Hash(clock) % Slots;
    for (std::size_t probe = 0; probe < Slots; ++probe, slot = (slot + 1) % Slots) {
      if (slots_[slot] == Empty) {
        if (states_.size() * 2 >= Slots) break;
        slots_[slot] = static_cast<int16_t>(states_.size());
        clocks_[slot] = clock;
        return states_.emplace_back(StateAt(clock));
      }
      if (clocks_[slot] == clock) return states_[static_cast<std::size_t>(slots_[slot])];
    }
    spare_ = StateAt(clock);
    return spare_;
  }

 private:
  static constexpr std::size_t Slots = 512;
  static constexpr int16_t Empty = -1;

  static MoonState StateAt(const TableClock& c) { return MoonStateAt(c.year, c.month, c.day, c.hour, c.minute, 0); }
  static std::size_t Hash(const TableClock& c) {
    const auto bits = [](int16_t v) { return static_cast<std::size_t>(static_cast<uint16_t>(v)); };
    return (((bits(c.year) * 31 + bits(c.month)) * 37 + bits(c.day)) * 24 + bits(c.hour)) * 61 + bits(c.minute);
  }

  std::array<int16_t, Slots> slots_;  // index into states_, or Empty
  std::array<TableClock, Slots> clocks_;
  std::vector<MoonState> states_;
  MoonState spare_;
};

bool Below(std::string_view elevationText) { return !MoonUp(elevationText); }

// Below() of the elevation's text (RealToText to one decimal) without making
// the text: it starts with "-" exactly when the sign bit is set on a value
// other than zero (a negative zero is written as 0.0; a NaN keeps its sign).
bool BelowFigure(double elevation) { return std::signbit(elevation) && elevation != 0; }

// Walks back minute by minute from row i's time to the last minute whose
// elevation still has the sign of row i - 1: the Moon was still down there
// for a rise, still up for a set. Row i - 1 itself has that sign, so 30 steps
// always suffice; the bound only keeps a garbled date from walking on.
void SearchMoonEvent(MoonEventList& list, MinuteMoons& moons, const CommonStation& station, TableClock clock,
                     std::string_view previous, std::string_view current) {
  if (list.count >= MoonEventsKept) return;
  const bool wasBelow = Below(previous);
  bool moved = false;
  double at = 0;
  for (int step = 0; step < 30 && (moved ? BelowFigure(at) : Below(current)) != wasBelow; ++step) {
    --clock.minute;
    StepBack(clock);
    at = MoonElevationFrom(moons.At(clock), station.latitude, station.longitude);
    moved = true;
  }
  const double atValue = moved ? TextToReal(RealToText(at, 1, 1)) : TextToReal(current);
  MoonEvent& event = list.events[static_cast<std::size_t>(list.count++)];
  event.event = TextToReal(current) > atValue ? "Moon rise" : "Moon set ";
  event.time = TwoDigits(clock.month) + "/" + TwoDigits(clock.day) + " " + TwoDigits(clock.hour) +
               TwoDigits(clock.minute);
}

}  // namespace

void StepForward(TableClock& clock) {
  if (clock.minute > 30) {
    clock.minute = 0;
    ++clock.hour;
  }
  if (clock.hour > 23) {
    clock.hour = 0;
    ++clock.day;
  }
  if (clock.day > MonthLength(clock.year, clock.month)) {
    clock.day = 1;
    ++clock.month;
  }
  if (clock.month > 12) {
    clock.month = 1;
    ++clock.year;
  }
}

void StepBack(TableClock& clock) {
  if (clock.minute < 0) {
    clock.minute = static_cast<int16_t>(60 + clock.minute);
    --clock.hour;
  }
  if (clock.hour < 0) {
    clock.hour = 23;
    --clock.day;
  }
  if (clock.day < 1) {
    if (--clock.month < 1) {
      clock.month = 12;
      --clock.year;
    }
    clock.day = static_cast<int16_t>(MonthLength(clock.year, clock.month));
  }
}

TableClock CommonFirstRowTime(int year, int month, int day, int hour, int minute) {
  TableClock clock{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                   static_cast<int16_t>(hour), 0};
  if (minute >= 45) ++clock.hour;
  else if (minute >= 16) clock.minute = 30;
  StepForward(clock);
  for (int step = 0; step < CommonSkedRow - 1; ++step) {
    clock.minute = static_cast<int16_t>(clock.minute - 30);
    StepBack(clock);
  }
  return clock;
}

CommonStation CommonStationOf(std::string_view call, std::string_view latText, std::string_view lonText) {
  return {Text<12>(call), ParseCoordinate(latText), ParseCoordinate(lonText)};
}

bool MoonUp(std::string_view elevationText) { return elevationText.empty() || elevationText.front() != '-'; }

std::unique_ptr<CommonTable> TakeCommonTable(Memory& memory) {
  RequireFreeBlock(memory, CommonTableBytes);
  return std::make_unique<CommonTable>();
}

void CommonWindowCalc(CommonTable& table, const CommonStation& a, const CommonStation& b, int year, int month,
                      int day, int hour, int minute, std::span<const double> upperKeys,
                      std::span<const double> lowerKeys) {
  table.eventsA = MoonEventList{a.call, {}, 0};
  table.eventsB = MoonEventList{b.call, {}, 0};
  TableClock clock = CommonFirstRowTime(year, month, day, hour, minute);
  MinuteMoons moons;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    CommonRow& row = table.rows[i];
    row = CommonRow{};
    row.time = TwoDigits(clock.hour) + TwoDigits(clock.minute);
    const MoonState& moon = moons.At(clock);
    const MoonFigures pointA = MoonFiguresFrom(moon, a.latitude, a.longitude);
    const MoonFigures pointB = MoonFiguresFrom(moon, b.latitude, b.longitude);
    // As MoonPointing writes them; the polarisation texts only where the path is open.
    row.azA = RealToText(pointA.azimuth, 1, 0);
    row.elA = RealToText(pointA.elevation, 1, 1);
    row.azB = RealToText(pointB.azimuth, 1, 0);
    row.elB = RealToText(pointB.elevation, 1, 1);
    if (i > 0) {
      const CommonRow& previous = table.rows[i - 1];
      if (Below(previous.elA) != Below(row.elA)) SearchMoonEvent(table.eventsA, moons, a, clock, previous.elA, row.elA);
      if (Below(previous.elB) != Below(row.elB)) SearchMoonEvent(table.eventsB, moons, b, clock, previous.elB, row.elB);
    }
    double rowKey = DayNumber(clock.year, clock.month, clock.day) + DayFraction(clock.hour, clock.minute, 0);
    if (TimeTaken(upperKeys, rowKey)) row.takenA = "S";
    if (TimeTaken(lowerKeys, rowKey)) row.takenB = "S";
    if (MoonUp(row.elA) && MoonUp(row.elB)) {
      PathTexts path =
          PathFigures(RealToText(pointA.polarisation, 1, 1), RealToText(pointB.polarisation, 1, 1));
      row.pol = path.pol;
      row.mnr = path.mnr;
    }
    clock.minute = static_cast<int16_t>(clock.minute + 30);
    StepForward(clock);
  }
}

}  // namespace nuv
