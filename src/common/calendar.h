#pragma once
// The calendar of skeds. A sked carries a month, a day and a UT time but no
// year; every part of the program that orders, computes or removes skeds by
// their date takes the year, the month lengths, the time and the span of a
// sked from here, so that they all agree.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace nuv {

struct Date {
  int year = 1980;
  int month = 1;
  int day = 1;
};
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Days since Julian Date 2397547.5 at 0 h UT; every fourth year a leap year.
double DayNumber(int year, int month, int day);

// (3600 h + 60 mi + s) / 86400.
double DayFraction(int hour, int minute, int second);

// Every fourth year, as DayNumber counts them (right from 1901 to 2099).
bool LeapYear(int year);

// Days of the month in that year; a month outside 1 to 12 takes the longest
// length, so that its end is never earlier than a real month's.
int MonthLength(int year, int month);

// Whether a sked has taken place: one that carries a pass mark has.
enum class SkedHappened : bool { NotYet, Passed };

// The year of a sked's month and day. One not yet passed takes the year that
// puts it nearest to today, so within six months either way; an exact half
// year goes ahead. A passed one lies on or before today: the latest such
// year (a passed 12/04 seen in June is last December's, not next). A day of
// 0 (a month alone) counts as the first; a month outside 1 to 12 is today's
// year. A date typed for a search or a purge is NotYet.
int SkedYear(int month, int day, const Date& today, SkedHappened happened);

// A sked's time text: hour from its first two characters, minute from the
// next two; an unreadable or missing part is 0.
struct HourMinute {
  int hour = 0;
  int minute = 0;
};
HourMinute ParseHourMinuteInFull(std::string_view time);
inline HourMinute ParseHourMinute(std::string_view time) {
  // Four digits, as every dated sked of a book has them, read at once and in
  // line: every line of the book has a time.
  if (time.size() == 4) {
    uint32_t word = 0;
    std::memcpy(&word, time.data(), sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
      // Each byte less '0' is 0-9 exactly when no byte borrows and none passes 9.
      const uint32_t digits = word - 0x30303030u;
      if (((digits | (digits + 0x76767676u)) & 0x80808080u) == 0)
        return {static_cast<int>((digits & 0xFF) * 10 + (digits >> 8 & 0xFF)),
                static_cast<int>((digits >> 16 & 0xFF) * 10 + (digits >> 24))};
    }
  }
  return ParseHourMinuteInFull(time);
}

// Just under 25 minutes in days: two skeds closer than this share their time.
inline constexpr double SkedSpan = 0.0173611;

// True when a sked of one of the keys (day keys, as DayNumber plus the day
// fraction) lies within the span of the given key: its time is taken.
bool TimeTaken(std::span<const double> keys, double key);

}  // namespace nuv
