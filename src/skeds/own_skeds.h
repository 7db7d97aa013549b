#pragma once
// The own station's coming skeds: its dated skeds without a pass mark, each
// at its moment in Universal Time, soonest first. What the next-sked line,
// the alarms and "nuv next" show.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "skeds/sked_store.h"

namespace nuv {

// A sked is "now" from its time for this many minutes; after them the next one is next.
inline constexpr int SkedNowMinutes = 5;

struct OwnSked {
  int64_t at = 0;  // its moment, as UniversalMinute counts
  Date date;
  int hour = 0;
  int minute = 0;
  std::string partner;  // the other station's call, as the book holds it
  std::string freq;
};

// Minutes since the calendar's day 0 at 0 h UT: one scale for skeds and the clock.
int64_t UniversalMinute(const Date& date, int hour, int minute);

// The own station's dated, unpassed skeds (as station A or B, the call as the
// book holds it) whose moment is at most SkedNowMinutes - 1 minutes before
// `nowMinute`, soonest first. A sked with a date or time no calendar has is
// left out.
std::vector<OwnSked> OwnComingSkeds(const SkedStore& store, std::string_view ownCall, const Date& today,
                                    int64_t nowMinute);

// How long until a sked `minutesUntil` away: "now" (up to SkedNowMinutes after
// its time), "in 12 min", past 99 minutes "in 2 h 05 min".
std::string UntilText(int64_t minutesUntil);

// "0100 DL1AB 144": the sked's time, partner and frequency (when it has one),
// in the book's bytes.
std::string OwnSkedText(const OwnSked& sked);

}  // namespace nuv
