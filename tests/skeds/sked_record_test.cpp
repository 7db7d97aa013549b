/*
 * Checks the conversion between SkedRecord, which holds dates and times as numbers, and SkedLine,
 * which holds them as texts together with a store position and a changed mark. RecordToLine and
 * LineToRecord are inverse for a dated record, but a record without a month or a day loses its
 * time on the way. StampNow and PackStamp put a date and a time into one 32-bit number.
 */
#include "skeds/sked_record.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace nuv {
namespace {

// A record with fixed texts and stamp and no pass marks; the tests vary only the date and time.
SkedRecord Dated(uint8_t month, uint8_t day, uint8_t hour, uint8_t minute) {
  SkedRecord r;
  r.callA = "AA1XX";
  r.callB = "BB2YY";
  r.month = month;
  r.day = day;
  r.hour = hour;
  r.minute = minute;
  r.freq = "144";
  r.notes = "TNX";
  r.stamp = 1570075764;
  return r;
}

// Numbers get two digits, and a zero month or day becomes an empty text. The time is shown only if
// both are set. Midnight on a dated record is "0000", so an empty time cannot be mistaken for it.
TEST(RecordToLine, DateAndTimeTexts) {
  struct Case {
    uint8_t month, day, hour, minute;
    const char* monthText;
    const char* dayText;
    const char* timeText;
  } cases[] = {
      {3, 7, 9, 5, "03", "07", "0905"},
      {3, 0, 9, 5, "03", "", ""},      // no day: no time whatever the hour
      {0, 12, 14, 35, "", "12", ""},   // a request keeps its day but loses its time
      {12, 21, 0, 0, "12", "21", "0000"},
      {12, 31, 23, 59, "12", "31", "2359"},
  };
  for (const Case& c : cases) {
    SkedLine line = RecordToLine(Dated(c.month, c.day, c.hour, c.minute), 42);
    EXPECT_EQ(line.month.str(), c.monthText);
    EXPECT_EQ(line.day.str(), c.dayText);
    EXPECT_EQ(line.time.str(), c.timeText);
    EXPECT_EQ(line.storeIndex, 42);
    EXPECT_FALSE(line.changed);
  }
}

TEST(RecordToLine, CopiesTextsStampAndPassMarks) {
  SkedRecord r = Dated(12, 21, 14, 35);
  r.passA = 'P';
  SkedLine line = RecordToLine(r, 0);
  EXPECT_EQ(line.callA.str(), "AA1XX");
  EXPECT_EQ(line.callB.str(), "BB2YY");
  EXPECT_EQ(line.freq.str(), "144");
  EXPECT_EQ(line.notes.str(), "TNX");
  EXPECT_EQ(line.stamp, 1570075764);
  EXPECT_EQ(line.passA.str(), "P");
  // A pass mark of character 0 means none and becomes an empty text, not a text holding a zero
  // character.
  EXPECT_EQ(line.passB.str(), "");
}

// The first two characters of the time are the hour and the next two the minute, so "7" is 7:00.
// Text that is not a number reads as 0 and a leading space is accepted. There is no range check
// here: "99" gives hour 99.
TEST(LineToRecord, TimeMonthAndDayTexts) {
  struct Case {
    const char* month;
    const char* day;
    const char* time;
    uint8_t monthOut, dayOut, hour, minute;
  } cases[] = {
      {"03", "07", "0905", 3, 7, 9, 5},
      {"05", "12", "7", 5, 12, 7, 0},
      {"05", "12", "12X5", 5, 12, 12, 0},  // the unreadable minute reads as 0
      {"05", "12", "", 5, 12, 0, 0},
      {"", "", "1435", 0, 0, 14, 35},
      {"X", " 9", "99", 0, 9, 99, 0},
  };
  for (const Case& c : cases) {
    SkedLine line = BlankLine();
    line.month = c.month;
    line.day = c.day;
    line.time = c.time;
    SkedRecord r = LineToRecord(line);
    EXPECT_EQ(r.month, c.monthOut) << c.month;
    EXPECT_EQ(r.day, c.dayOut) << c.day;
    EXPECT_EQ(r.hour, c.hour) << c.time;
    EXPECT_EQ(r.minute, c.minute) << c.time;
  }
}

TEST(LineToRecord, RoundTripsADatedRecordAndDropsTheTimeOfARequest) {
  SkedRecord dated = Dated(12, 21, 14, 35);
  dated.passB = 'Q';
  // The position 3 belongs to the line alone and has no place in the record, so it does not affect
  // the comparison.
  EXPECT_EQ(LineToRecord(RecordToLine(dated, 3)), dated);

  SkedRecord request = Dated(0, 12, 14, 35);
  SkedRecord back = LineToRecord(RecordToLine(request, 3));
  EXPECT_EQ(back.day, 12);
  EXPECT_EQ(back.hour, 0);
  EXPECT_EQ(back.minute, 0);
}

TEST(BlankLine, IsEmptyUnstoredAndUnchanged) {
  SkedLine blank = BlankLine();
  EXPECT_TRUE(blank.callA.empty() && blank.callB.empty() && blank.month.empty() && blank.day.empty() &&
              blank.time.empty() && blank.freq.empty() && blank.passA.empty() && blank.passB.empty() &&
              blank.notes.empty());
  EXPECT_EQ(blank.stamp, 0);
  // -1 marks a line that is not in the store; 0 would be the first position there.
  EXPECT_EQ(blank.storeIndex, -1);
  EXPECT_FALSE(blank.changed);
}

TEST(StampNow, PacksDateAndTime) {
  HeadlessPlatform machine;
  machine.today = {2026, 12, 21};
  machine.time = {14, 35, 41};
  int32_t stamp = StampNow(machine);
  // The upper half is the date: 46 years after 1980 x 512, plus month 12 x 32, plus day 21, is
  // 23957. The lower half is the time: 14 x 2048 + 35 x 32 + 41 / 2 = 29812. Seconds are kept in
  // steps of two, so the odd one is lost.
  EXPECT_EQ(stamp >> 16, 23957);
  EXPECT_EQ(stamp & 0xFFFF, 29812);
  EXPECT_EQ(stamp, 1570075764);

  // A date late enough sets the top bit: the stamp is then negative, as stored.
  EXPECT_LT(PackStamp({2044, 1, 1}, {0, 0, 0}), 0);
  // The earliest date is 1 x 32 + 1 = 33, and one second halves to 0. The year 2044 above gives 64
  // x 512 = 32768, the top bit of the upper half.
  EXPECT_EQ(PackStamp({1980, 1, 1}, {0, 0, 1}), (33 << 16) | 0);
}

}  // namespace
}  // namespace nuv
