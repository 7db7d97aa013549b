#include "sky/common_window.h"

#include <string>

#include "common/calendar.h"
#include "common/helpers.h"
#include "common/real_text.h"
#include "platform/memory_stop.h"
#include "sky/locator.h"
#include "sky/moon.h"
#include "sky/polarisation.h"

namespace nuv {

namespace {

// The elevation text of MoonPointing alone: the rise and set search steps
// minute by minute and needs neither the azimuth nor the polarisation.
std::string Elevation(const CommonStation& station, const TableClock& clock) {
  return RealToText(MoonPointingFigures(station.latitude, station.longitude, clock.year, clock.month, clock.day,
                                        clock.hour, clock.minute, 0)
                        .elevation,
                    1, 1);
}

bool Below(std::string_view elevationText) { return !MoonUp(elevationText); }

// Walks back minute by minute from row i's time to the last minute whose
// elevation still has the sign of row i - 1: the Moon was still down there
// for a rise, still up for a set. Row i - 1 itself has that sign, so 30 steps
// always suffice; the bound only keeps a garbled date from walking on.
void SearchMoonEvent(MoonEventList& list, const CommonStation& station, TableClock clock, std::string_view previous,
                     std::string_view current) {
  if (list.count >= MoonEventsKept) return;
  std::string at(current);
  for (int step = 0; step < 30 && Below(at) != Below(previous); ++step) {
    --clock.minute;
    StepBack(clock);
    at = Elevation(station, clock);
  }
  MoonEvent& event = list.events[static_cast<std::size_t>(list.count++)];
  event.event = TextToReal(current) > TextToReal(at) ? "Moon rise" : "Moon set ";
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
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    CommonRow& row = table.rows[i];
    row = CommonRow{};
    row.time = TwoDigits(clock.hour) + TwoDigits(clock.minute);
    PointingTexts pointA =
        MoonPointing(a.latitude, a.longitude, clock.year, clock.month, clock.day, clock.hour, clock.minute, 0);
    PointingTexts pointB =
        MoonPointing(b.latitude, b.longitude, clock.year, clock.month, clock.day, clock.hour, clock.minute, 0);
    row.azA = pointA.azimuth;
    row.elA = pointA.elevation;
    row.azB = pointB.azimuth;
    row.elB = pointB.elevation;
    if (i > 0) {
      const CommonRow& previous = table.rows[i - 1];
      if (Below(previous.elA) != Below(row.elA)) SearchMoonEvent(table.eventsA, a, clock, previous.elA, row.elA);
      if (Below(previous.elB) != Below(row.elB)) SearchMoonEvent(table.eventsB, b, clock, previous.elB, row.elB);
    }
    double rowKey = DayNumber(clock.year, clock.month, clock.day) + DayFraction(clock.hour, clock.minute, 0);
    if (TimeTaken(upperKeys, rowKey)) row.takenA = "S";
    if (TimeTaken(lowerKeys, rowKey)) row.takenB = "S";
    if (MoonUp(row.elA) && MoonUp(row.elB)) {
      PathTexts path = PathFigures(pointA.polarisation, pointB.polarisation);
      row.pol = path.pol;
      row.mnr = path.mnr;
    }
    clock.minute = static_cast<int16_t>(clock.minute + 30);
    StepForward(clock);
  }
}

}  // namespace nuv
