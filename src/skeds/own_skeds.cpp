/*
 * Turns the sked book into the own station's agenda. OwnComingSkeds takes the records indexed
 * under the own call, drops those that are undated, passed, impossible or over, and sorts the rest
 * by UniversalMinute, the scale the caller's clock minute must share. UntilText and OwnSkedText
 * then word a result for display.
 */
#include "skeds/own_skeds.h"

#include <algorithm>
#include <cmath>

#include "common/helpers.h"

namespace nuv {

int64_t UniversalMinute(const Date& date, int hour, int minute) {
  // The day number is rounded to a whole day before it is multiplied, so no fraction of a day
  // leaks into the minutes; 01:05 adds 65.
  return static_cast<int64_t>(std::llround(DayNumber(date.year, date.month, date.day))) * 1440 + hour * 60 + minute;
}

std::vector<OwnSked> OwnComingSkeds(const SkedStore& store, std::string_view ownCall, const Date& today,
                                    int64_t nowMinute) {
  std::vector<OwnSked> coming;
  if (ownCall.empty()) return coming;
  SkedRecord record;
  // The call index names the station's records: the book is not read through.
  for (const int16_t i : store.PositionsOf(ownCall)) {
    store.StoreGet(i, record);
    if (record.month == 0 || record.day == 0 || HappenedOf(record) == SkedHappened::Passed) continue;
    const bool isA = record.callA == ownCall;
    const int year = SkedYear(record.month, record.day, today, SkedHappened::NotYet);
    // The month is tested first, so MonthLength is asked only about months 1 to 12.
    if (record.month > 12 || record.day > MonthLength(year, record.month) || record.hour > 23 || record.minute > 59)
      continue;
    OwnSked sked;
    sked.date = {year, record.month, record.day};
    sked.hour = record.hour;
    sked.minute = record.minute;
    sked.at = UniversalMinute(sked.date, record.hour, record.minute);
    // With nowMinute 1000, a sked at 995 is dropped and one at 996 stays.
    if (sked.at <= nowMinute - SkedNowMinutes) continue;
    sked.partner = isA ? record.callB.str() : record.callA.str();
    sked.freq = record.freq.str();
    coming.push_back(std::move(sked));
  }
  std::stable_sort(coming.begin(), coming.end(), [](const OwnSked& a, const OwnSked& b) { return a.at < b.at; });
  return coming;
}

std::string UntilText(int64_t minutesUntil) {
  if (minutesUntil <= 0) return "now";
  // 99 gives "in 99 min", 100 gives "in 1 h 40 min".
  if (minutesUntil <= 99) return "in " + IntToText(static_cast<int32_t>(minutesUntil)) + " min";
  return "in " + IntToText(static_cast<int32_t>(minutesUntil / 60)) + " h " +
         TwoDigits(static_cast<int>(minutesUntil % 60)) + " min";
}

std::string OwnSkedText(const OwnSked& sked) {
  std::string text = TwoDigits(sked.hour) + TwoDigits(sked.minute) + " " + sked.partner;
  if (!sked.freq.empty()) text += " " + sked.freq;
  return text;
}

}  // namespace nuv
