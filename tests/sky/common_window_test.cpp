/*
 * Checks the half-hour table in which two stations look for a time when both see the Moon: the
 * calendar walk under its rows, the pointing and path figures, the marks on rows already taken,
 * the rise and set events, its memory block and the reading of station coordinates. Compute
 * supplies a filled table, and the expected side is rebuilt beside it from CommonFirstRowTime and
 * StepForward. That second walk has to begin at the first row and advance once per row, or the
 * comparisons drift onto the wrong time.
 */
#include "sky/common_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "sky/moon.h"
#include "sky/polarisation.h"

namespace nuv {
namespace {

// Degrees, north positive and west positive, so the -5.0 below lies east of Greenwich. The two
// ends are about 76 degrees of longitude apart.
const CommonStation StationA{"W1AW", 42.520833, 70.958333};  // FN42MM
const CommonStation StationB{"PA0XYZ", 52.0, -5.0};

// Fields are taken as given, so a case can hold minute 60 or -30 before a step puts it right. The
// casts are needed because brace initialisation refuses to narrow an int variable to int16_t.
TableClock Clock(int year, int month, int day, int hour, int minute) {
  return {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
          static_cast<int16_t>(hour), static_cast<int16_t>(minute)};
}

// The clock of every row, as the table walks it.
std::vector<TableClock> RowClocks(TableClock first) {
  std::vector<TableClock> clocks;
  for (int i = 0; i < CommonRowCount; ++i) {
    // Stored before the step, so element 0 is the first row itself. The step after the last row is
    // computed and dropped.
    clocks.push_back(first);
    first.minute = static_cast<int16_t>(first.minute + 30);
    StepForward(first);
  }
  return clocks;
}

// Skeds are keyed in days, with the time as a fraction: 20 minutes add about 0.0139. The extra
// minutes go in without a carry into the hour; the uses here stay below 60.
double KeyAt(const TableClock& c, int minutesLater = 0) {
  return DayNumber(c.year, c.month, c.day) + DayFraction(c.hour, c.minute + minutesLater, 0);
}

// Keys in upper mark the takenA column and keys in lower the takenB column. With both left empty
// no row is taken.
CommonTable Compute(int year, int month, int day, int hour, int minute, std::vector<double> upper = {},
                    std::vector<double> lower = {}, const CommonStation& a = StationA,
                    const CommonStation& b = StationB) {
  CommonTable table;
  CommonWindowCalc(table, a, b, year, month, day, hour, minute, upper, lower);
  return table;
}

TEST(CommonWindowClock, StepsCarryAndBorrowThroughTheCalendar) {
  struct Case {
    TableClock before;
    bool forward;
    TableClock after;
  };
  // Forward cases start at minute 60, which is what a row at half past becomes after adding 30.
  // Backward cases start below zero: 0:-30 on 1 March borrows an hour, then a day, and lands on 28
  // February, or on the 29th in 2028.
  const Case cases[] = {
      {Clock(2026, 6, 15, 10, 60), true, Clock(2026, 6, 15, 11, 0)},
      {Clock(2026, 6, 15, 23, 60), true, Clock(2026, 6, 16, 0, 0)},
      {Clock(2026, 1, 31, 23, 60), true, Clock(2026, 2, 1, 0, 0)},
      {Clock(2026, 12, 31, 23, 60), true, Clock(2027, 1, 1, 0, 0)},
      {Clock(2027, 2, 28, 23, 60), true, Clock(2027, 3, 1, 0, 0)},
      {Clock(2028, 2, 28, 23, 60), true, Clock(2028, 2, 29, 0, 0)},
      {Clock(2028, 2, 29, 23, 60), true, Clock(2028, 3, 1, 0, 0)},
      {Clock(2026, 6, 15, 10, -30), false, Clock(2026, 6, 15, 9, 30)},
      {Clock(2026, 6, 15, 10, -1), false, Clock(2026, 6, 15, 9, 59)},
      {Clock(2026, 6, 16, 0, -30), false, Clock(2026, 6, 15, 23, 30)},
      {Clock(2026, 3, 1, 0, -30), false, Clock(2026, 2, 28, 23, 30)},
      {Clock(2028, 3, 1, 0, -30), false, Clock(2028, 2, 29, 23, 30)},
      {Clock(2027, 1, 1, 0, -1), false, Clock(2026, 12, 31, 23, 59)},
  };
  for (const Case& c : cases) {
    TableClock clock = c.before;
    if (c.forward) StepForward(clock);
    else StepBack(clock);
    EXPECT_EQ(clock, c.after) << c.before.month << "/" << c.before.day << " " << c.before.hour << ":"
                              << c.before.minute;
  }
}

// Row 21 is the sked time on the half hour, row 1 ten hours earlier, row 41 ten hours later.
TEST(CommonWindowClock, RowsSpanTenHoursEitherSideOfTheSkedHalfHour) {
  struct Case {
    TableClock sked;
    TableClock first, centre, last;
  };
  // The sked is first brought to a half hour: minute 15 goes down to 0, 16 to 44 go to 30, and 45
  // goes up to the next hour. So 23:50 centres on 00:00 of the 16th, with the first row at 14:00
  // on the 15th and the last at 10:00 on the 16th.
  const Case cases[] = {
      {Clock(2026, 6, 15, 23, 50), Clock(2026, 6, 15, 14, 0), Clock(2026, 6, 16, 0, 0), Clock(2026, 6, 16, 10, 0)},
      {Clock(2026, 6, 15, 12, 15), Clock(2026, 6, 15, 2, 0), Clock(2026, 6, 15, 12, 0), Clock(2026, 6, 15, 22, 0)},
      {Clock(2026, 6, 15, 12, 16), Clock(2026, 6, 15, 2, 30), Clock(2026, 6, 15, 12, 30), Clock(2026, 6, 15, 22, 30)},
      {Clock(2026, 6, 15, 12, 44), Clock(2026, 6, 15, 2, 30), Clock(2026, 6, 15, 12, 30), Clock(2026, 6, 15, 22, 30)},
      {Clock(2026, 6, 15, 12, 45), Clock(2026, 6, 15, 3, 0), Clock(2026, 6, 15, 13, 0), Clock(2026, 6, 15, 23, 0)},
      {Clock(2026, 1, 31, 20, 0), Clock(2026, 1, 31, 10, 0), Clock(2026, 1, 31, 20, 0), Clock(2026, 2, 1, 6, 0)},
      {Clock(2027, 1, 1, 4, 0), Clock(2026, 12, 31, 18, 0), Clock(2027, 1, 1, 4, 0), Clock(2027, 1, 1, 14, 0)},
      {Clock(2028, 2, 29, 22, 0), Clock(2028, 2, 29, 12, 0), Clock(2028, 2, 29, 22, 0), Clock(2028, 3, 1, 8, 0)},
  };
  for (const Case& c : cases) {
    TableClock first = CommonFirstRowTime(c.sked.year, c.sked.month, c.sked.day, c.sked.hour, c.sked.minute);
    std::vector<TableClock> rows = RowClocks(first);
    SCOPED_TRACE(std::to_string(c.sked.month) + "/" + std::to_string(c.sked.day) + " " +
                 std::to_string(c.sked.hour) + ":" + std::to_string(c.sked.minute));
    EXPECT_EQ(rows[0], c.first);
    // Row numbers count from 1 and the vector from 0, hence the minus one.
    EXPECT_EQ(rows[CommonSkedRow - 1], c.centre);
    EXPECT_EQ(rows[CommonRowCount - 1], c.last);

    // A table row shows only hours and minutes, so the dates are checked on the clocks above and
    // the table is then tied to the same walk by its time text.
    CommonTable table = Compute(c.sked.year, c.sked.month, c.sked.day, c.sked.hour, c.sked.minute);
    for (int i = 0; i < CommonRowCount; ++i) {
      const TableClock& r = rows[static_cast<std::size_t>(i)];
      std::string hhmm = (r.hour < 10 ? "0" : "") + std::to_string(r.hour) + (r.minute < 10 ? "0" : "") +
                         std::to_string(r.minute);
      EXPECT_EQ(table.rows[static_cast<std::size_t>(i)].time.str(), hhmm) << "row " << i + 1;
    }
  }
}

// Each row holds both stations' pointing at its time; pol and mnr only where
// the Moon is up at both ends.
TEST(CommonWindowCalc, RowsCarryBothStationsPointingAndThePathFiguresWhereBothSeeTheMoon) {
  CommonTable table = Compute(2000, 1, 1, 12, 0);
  const CommonRow& centre = table.rows[CommonSkedRow - 1];
  EXPECT_EQ(centre.time.str(), "1200");
  // These two literal figures pin the pointing itself. The loop below compares with a fresh
  // MoonPointing call, so a change there that also reached the table would go unnoticed by it.
  EXPECT_EQ(centre.azA.str(), "164");
  EXPECT_EQ(centre.elA.str(), "34.5");

  TableClock clock = CommonFirstRowTime(2000, 1, 1, 12, 0);
  int both = 0, notBoth = 0;
  for (const CommonRow& row : table.rows) {
    PointingTexts a = MoonPointing(StationA.latitude, StationA.longitude, clock.year, clock.month, clock.day,
                                   clock.hour, clock.minute, 0);
    PointingTexts b = MoonPointing(StationB.latitude, StationB.longitude, clock.year, clock.month, clock.day,
                                   clock.hour, clock.minute, 0);
    EXPECT_EQ(row.azA.str(), a.azimuth);
    EXPECT_EQ(row.elA.str(), a.elevation);
    EXPECT_EQ(row.azB.str(), b.azimuth);
    EXPECT_EQ(row.elB.str(), b.elevation);
    // Up or down is read from the first character of the rounded text, so an elevation that prints
    // without a minus sign counts as up.
    if (a.elevation[0] != '-' && b.elevation[0] != '-') {
      PathTexts path = PathFigures(a.polarisation, b.polarisation);
      EXPECT_EQ(row.pol.str(), path.pol) << row.time.str();
      EXPECT_EQ(row.mnr.str(), path.mnr) << row.time.str();
      ++both;
    } else {
      // With the Moon down at either end the cells have to be empty, not zero, since a zero would
      // read as a real figure.
      EXPECT_TRUE(row.pol.empty()) << row.time.str();
      EXPECT_TRUE(row.mnr.empty()) << row.time.str();
      ++notBoth;
    }
    // No sked keys were passed, and a free row holds one space rather than an empty text.
    EXPECT_EQ(row.takenA.str(), " ");
    EXPECT_EQ(row.takenB.str(), " ");
    clock.minute = static_cast<int16_t>(clock.minute + 30);
    StepForward(clock);
  }
  EXPECT_GT(both, 0);  // the day must show both cases
  EXPECT_GT(notBoth, 0);
}

TEST(CommonWindowCalc, SkedsWithinTwentyFiveMinutesOfARowMarkItTaken) {
  TableClock first = CommonFirstRowTime(2026, 6, 15, 12, 0);
  std::vector<TableClock> rows = RowClocks(first);
  // The first row is 02:00, so row 5 is 04:00 and row 30 is 16:30. The keys below stand at 04:20
  // and 16:55.
  const TableClock& row5 = rows[4];
  const TableClock& row30 = rows[29];

  // 20 minutes after row 5 (10 before row 6) takes both; 25 minutes after row 30
  // (5 before row 31) takes row 31 only.
  CommonTable table = Compute(2026, 6, 15, 12, 0, {KeyAt(row5, 20)}, {KeyAt(row30, 25)});
  for (int i = 0; i < CommonRowCount; ++i) {
    const CommonRow& row = table.rows[static_cast<std::size_t>(i)];
    // 04:20 is 20 minutes from row 5 and 10 from row 6, so both are marked. In the other column
    // 16:55 is 5 minutes from row 31 but exactly 25 from row 30, which stays free: the limit
    // itself is outside.
    EXPECT_EQ(row.takenA.str(), (i == 4 || i == 5) ? "S" : " ") << "row " << i + 1;
    EXPECT_EQ(row.takenB.str(), i == 30 ? "S" : " ") << "row " << i + 1;
  }

  // The sked itself is a line of the upper window: at 1215 it takes its own row
  // (1200) and the next (1230), not 1130 or 1300.
  TableClock sked = Clock(2026, 6, 15, 12, 15);
  // 12:15 is 15 minutes from both 1200 and 1230 and 45 from 1130 and 1300.
  table = Compute(2026, 6, 15, 12, 15, {KeyAt(sked)}, {});
  for (int i = 0; i < CommonRowCount; ++i)
    EXPECT_EQ(table.rows[static_cast<std::size_t>(i)].takenA.str(), (i == 20 || i == 21) ? "S" : " ")
        << "row " << i + 1;

  // Across midnight the key is a day number, so 23:50 takes 00:00 of the next day.
  sked = Clock(2026, 6, 15, 23, 50);
  table = Compute(2026, 6, 15, 23, 50, {KeyAt(sked)}, {});
  // The centre row is 00:00 on the 16th, 10 minutes after the key. The row before it is 20 minutes
  // away and the row after it 40.
  EXPECT_EQ(table.rows[CommonSkedRow - 1].takenA.str(), "S");
  EXPECT_EQ(table.rows[CommonSkedRow - 2].takenA.str(), "S");  // 23:30
  EXPECT_EQ(table.rows[CommonSkedRow].takenA.str(), " ");      // 00:30
}

struct Crossing {
  bool rise;
  TableClock lastBefore;  // the last minute with the old sign
};

// Every sign change of a station's elevation text, minute by minute.
std::vector<Crossing> Crossings(const CommonStation& station, TableClock clock) {
  // The scan covers 20 hours in 1200 steps, the same span as the table from first to last row.
  std::vector<Crossing> found;
  auto elevation = [&](const TableClock& c) {
    return MoonPointing(station.latitude, station.longitude, c.year, c.month, c.day, c.hour, c.minute, 0).elevation;
  };
  std::string previous = elevation(clock);
  for (int minute = 0; minute < 20 * 60; ++minute) {
    TableClock next = clock;
    ++next.minute;
    if (next.minute == 60) {
      next.minute = 61;  // StepForward carries a minute beyond 30
      StepForward(next);
    }
    std::string current = elevation(next);
    // The clock still holds the earlier minute here, because it moves on only after the
    // comparison. A minus sign that disappears is a rise, one that appears is a set.
    if ((previous[0] == '-') != (current[0] == '-')) found.push_back({previous[0] == '-', clock});
    previous = current;
    clock = next;
  }
  return found;
}

std::string EventTime(const TableClock& c) {
  char text[40];
  // Gives month, day, hour and minute as in "01/05 2347". Four int16_t values of at most six
  // characters each, with the separators, fit the buffer.
  std::snprintf(text, sizeof text, "%02d/%02d %02d%02d", c.month, c.day, c.hour, c.minute);
  return text;
}

// A rise is reported at the last minute the Moon was still below, a set at the
// last minute it was still up: checked against a minute-by-minute scan. Skeds
// at 0000 through January put midnight, the turn of the year included, in the
// middle of the table, so some searches walk back across a day's end.
TEST(CommonWindowCalc, MoonEventsAreTheLastMinuteBeforeEachSignChange) {
  int events = 0, acrossMidnight = 0;
  for (int day = 1; day <= 31; ++day) {
    CommonTable table = Compute(2026, 1, day, 0, 0);
    TableClock first = CommonFirstRowTime(2026, 1, day, 0, 0);
    // Each station is paired with a pointer into this day's table, so the lists are valid only
    // within this turn of the outer loop.
    for (const auto& [station, list] : {std::pair{StationA, &table.eventsA}, std::pair{StationB, &table.eventsB}}) {
      EXPECT_EQ(list->heading, station.call);
      std::vector<Crossing> expected = Crossings(station, first);
      // The scan may find more changes than the table keeps, so its count is capped. This has to
      // stop the test on a mismatch, because the loop below indexes the scan's results by the
      // table's count.
      ASSERT_EQ(list->count, static_cast<int>(std::min<std::size_t>(expected.size(), MoonEventsKept)));
      for (int i = 0; i < list->count; ++i) {
        const MoonEvent& event = list->events[static_cast<std::size_t>(i)];
        const Crossing& crossing = expected[static_cast<std::size_t>(i)];
        // The space after "set" brings both texts to nine characters.
        EXPECT_EQ(event.event.str(), crossing.rise ? "Moon rise" : "Moon set ");
        EXPECT_EQ(event.time.str(), EventTime(crossing.lastBefore));
        ++events;
        // An event from 23:30 on falls between the last row of one day and the 0000 row of the
        // next.
        if (crossing.lastBefore.hour == 23 && crossing.lastBefore.minute >= 30) ++acrossMidnight;
      }
    }
  }
  // 31 days and two stations give 62 lists, so this asks for nearly one event per list and keeps
  // the loop from passing on empty ones.
  EXPECT_GT(events, 60);
  EXPECT_GT(acrossMidnight, 0);
}

TEST(CommonWindowCalc, GarbledSkedDatesStayInsideTheTables) {
  // Month, day, hour and minute, with the year fixed. The dates shown for such input are left
  // open; only the row times have to be legal half hours.
  const int dates[][4] = {{0, 0, 0, 0}, {99, 45, 99, 99}, {13, 31, 24, 60}, {2, 30, -1, -5}};
  for (const auto& d : dates) {
    CommonTable table = Compute(2026, d[0], d[1], d[2], d[3]);
    for (const CommonRow& row : table.rows) {
      // Checked first because substr and stoi throw on a text that is too short.
      ASSERT_EQ(row.time.size(), 4U);
      int hour = std::stoi(row.time.str().substr(0, 2));
      int minute = std::stoi(row.time.str().substr(2, 2));
      EXPECT_TRUE(hour >= 0 && hour <= 23 && (minute == 0 || minute == 30)) << row.time.str();
    }
  }
}

TEST(CommonWindowCalc, TableNeedsOneFreeBlockOf1558Bytes) {
  HeadlessPlatform machine;
  machine.largestBlock = 1558;
  EXPECT_NE(TakeCommonTable(machine), nullptr);
  // One byte less than the block needed has to end in a ProgramStop carrying code 501, not in a
  // null pointer.
  machine.largestBlock = 1557;
  try {
    TakeCommonTable(machine);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
}

TEST(CommonWindowCalc, StationsComeFromTheDirectoryCoordinateTexts) {
  CommonStation station = CommonStationOf("PA0XYZ", "42.52 N", "5.00 E");
  EXPECT_EQ(station.call.str(), "PA0XYZ");
  EXPECT_DOUBLE_EQ(station.latitude, 42.52);
  // East comes out negative, in line with the west-positive longitudes of the stations above.
  EXPECT_DOUBLE_EQ(station.longitude, -5.0);
  // A latitude text that cannot be read gives 0 and no error.
  EXPECT_DOUBLE_EQ(CommonStationOf("PA0XYZ", "X", "5.00 E").latitude, 0.0);
}

}  // namespace
}  // namespace nuv
