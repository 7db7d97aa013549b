#include "common/calendar.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

TEST(Calendar, SkedYearIsTheNearestToToday) {
  struct Case {
    Date today;
    int month, day;
    int year;
  } cases[] = {
      // Around the turn of the year, as skeds within two months always were.
      {{2026, 1, 10}, 12, 20, 2025},
      {{2026, 2, 28}, 11, 15, 2025},
      {{2026, 12, 21}, 1, 5, 2027},
      {{2026, 11, 2}, 2, 1, 2027},
      {{2026, 6, 1}, 1, 5, 2026},
      // More than two months away across the turn of the year.
      {{2026, 12, 21}, 3, 15, 2027},
      {{2026, 10, 1}, 3, 1, 2027},
      {{2027, 2, 1}, 9, 1, 2026},
      {{2026, 1, 10}, 10, 1, 2025},
      // Within the year, behind and ahead.
      {{2026, 7, 1}, 3, 1, 2026},
      {{2026, 7, 1}, 12, 20, 2026},
      // Half a year away: a day more or less decides; an exact half year goes ahead.
      {{2026, 6, 1}, 12, 1, 2025},
      {{2026, 6, 1}, 11, 30, 2026},
      {{2028, 1, 1}, 7, 2, 2028},
      // A month alone counts from its first day; no month, or an unreadable one, is this year's.
      {{2026, 12, 21}, 6, 0, 2027},
      {{2026, 1, 10}, 0, 0, 2026},
      {{2026, 1, 10}, 13, 5, 2026},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkedYear(c.month, c.day, c.today, SkedHappened::NotYet), c.year)
        << c.today.year << "-" << c.today.month << "-" << c.today.day << " sked " << c.month << "/" << c.day;
}

// A passed sked has taken place: on or before today, however far back.
TEST(Calendar, APassedSkedLiesOnOrBeforeToday) {
  struct Case {
    Date today;
    int month, day, year;
  } cases[] = {
      {{2027, 6, 10}, 12, 4, 2026},   // not next December, half a year ahead
      {{2026, 12, 10}, 12, 4, 2026},
      {{2026, 12, 4}, 12, 4, 2026},   // today itself
      {{2026, 12, 3}, 12, 4, 2025},   // tomorrow's date has not come yet
      {{2027, 1, 1}, 12, 31, 2026},   // across the year end
      {{2026, 12, 21}, 6, 0, 2026},   // a month alone from its first day
      {{2026, 1, 10}, 13, 5, 2026},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkedYear(c.month, c.day, c.today, SkedHappened::Passed), c.year)
        << c.today.year << "-" << c.today.month << "-" << c.today.day << " sked " << c.month << "/" << c.day;
}

TEST(Calendar, MonthLengthsFollowTheLeapRuleOfTheirYear) {
  struct Case {
    int year, month, days;
  } cases[] = {
      {2026, 1, 31}, {2026, 2, 28}, {2028, 2, 29}, {2029, 2, 28}, {2026, 4, 30},
      {2026, 12, 31}, {2028, 0, 31}, {2028, 13, 31},
  };
  for (const Case& c : cases) EXPECT_EQ(MonthLength(c.year, c.month), c.days) << c.year << "/" << c.month;
  // The month lengths and the day count agree: the day after a month's end is the next month's first.
  for (int year : {2026, 2028})
    for (int month = 1; month <= 12; ++month)
      EXPECT_EQ(DayNumber(year, month, MonthLength(year, month)) + 1,
                month == 12 ? DayNumber(year + 1, 1, 1) : DayNumber(year, month + 1, 1))
          << year << "/" << month;
}

TEST(Calendar, HourAndMinuteOfATimeText) {
  struct Case {
    const char* time;
    int hour, minute;
  } cases[] = {
      {"0905", 9, 5}, {"2359", 23, 59}, {"7", 7, 0}, {"12X5", 12, 0}, {"", 0, 0}, {"123", 12, 3}, {"AB30", 0, 30},
      // Four characters, each of them just outside the digits in turn.
      {"0000", 0, 0}, {"9999", 99, 99}, {"/959", 0, 59}, {"0:59", 0, 59}, {"09/9", 9, 0}, {"095:", 9, 0},
      {"\xb9" "959", 0, 59}, {"09 9", 9, 9},
  };
  for (const Case& c : cases) {
    const HourMinute parsed = ParseHourMinute(c.time);
    EXPECT_EQ(parsed.hour, c.hour) << c.time;
    EXPECT_EQ(parsed.minute, c.minute) << c.time;
  }
}

}  // namespace
}  // namespace nuv
