/*
 * Turns calendar dates into day numbers that can be subtracted, and uses those differences to
 * supply the year a sked leaves out. SkedYear runs its candidate years through DayNumber and
 * compares their offsets from today. No state is kept here: today's date and the keys to test come
 * from the caller.
 */
#include "common/calendar.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "common/helpers.h"

namespace nuv {
namespace {

double Int(double x) { return std::trunc(x); }

constexpr std::array<int, 12> MonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

double DayNumber(int year, int month, int day) {
  double y = year;
  // (m + 9) / 12 truncates to 0 for January and February and to 1 from March on, so a leap day
  // counts only once February is over.
  double m = month;
  double n = 367 * y - Int(7 * (y + Int((m + 9) / 12)) / 4) + Int(275 * m / 9) + day - 676534;
  return Int(10 * n + 0.5) / 10;
}

double DayFraction(int hour, int minute, int second) {
  int32_t seconds = int32_t{3600} * hour + int32_t{60} * minute + second;
  return seconds / 86400.0;
}

bool LeapYear(int year) { return year % 4 == 0; }

int MonthLength(int year, int month) {
  if (month < 1 || month > 12) return 31;
  if (month == 2 && LeapYear(year)) return 29;
  return MonthDays[static_cast<std::size_t>(month - 1)];
}

int SkedYear(int month, int day, const Date& today, SkedHappened happened) {
  if (month < 1 || month > 12) return today.year;
  const double now = DayNumber(today.year, today.month, today.day);
  const int skedDay = day < 1 ? 1 : day;
  if (happened == SkedHappened::Passed)
    return DayNumber(today.year, month, skedDay) <= now ? today.year : today.year - 1;
  int best = today.year;
  double bestOffset = DayNumber(best, month, skedDay) - now;
  // Seen on 10 January 2026, an unpassed 12/28 is 352 days ahead this year but 13 days back last
  // year, so 2025 wins.
  for (int year : {today.year - 1, today.year + 1}) {
    const double offset = DayNumber(year, month, skedDay) - now;
    const bool nearer = std::fabs(offset) < std::fabs(bestOffset);
    const bool aheadOnATie = std::fabs(offset) == std::fabs(bestOffset) && offset > 0;
    if (nearer || aheadOnATie) {
      best = year;
      bestOffset = offset;
    }
  }
  return best;
}

HourMinute ParseHourMinuteInFull(std::string_view time) {
  return {TextToInt(SubText(time, 0, 2)), TextToInt(SubText(time, 2, 2))};
}

bool TimeTaken(std::span<const double> keys, double key) {
  // Both bounds are open, and 25 minutes (0.01736111 days) just exceeds SkedSpan, so a sked
  // exactly 25 minutes away leaves the time free.
  for (double other : keys)
    if (other > key - SkedSpan && other < key + SkedSpan) return true;
  return false;
}

}  // namespace nuv
