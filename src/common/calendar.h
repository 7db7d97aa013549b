#pragma once
// The calendar of skeds. A sked carries a month, a day and a UT time but no
// year; every part of the program that orders, computes or removes skeds by
// their date takes the year, the month lengths, the time and the span of a
// sked from here, so that they all agree.
#include <cstdint>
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
HourMinute ParseHourMinute(std::string_view time);

// Two skeds closer than this share their time (the clash check, the taken
// marks of the common window).
inline constexpr int ClashSpanMinutes = 25;
// The same span in days, the unit of day keys, cut to seven decimals: just
// under 25 minutes, so that skeds exactly 25 minutes apart never clash,
// however their day fractions round.
inline constexpr double SkedSpan =
    static_cast<double>(static_cast<int64_t>(ClashSpanMinutes / (24.0 * 60.0) * 1e7)) / 1e7;

// True when day keys (as DayNumber plus the day fraction) lie within the
// span of each other.
inline bool WithinSkedSpan(double key, double other) { return key - SkedSpan < other && other < key + SkedSpan; }

// True when a sked of one of the keys (day keys, as DayNumber plus the day
// fraction) lies within the span of the given key: its time is taken.
bool TimeTaken(std::span<const double> keys, double key);

}  // namespace nuv
