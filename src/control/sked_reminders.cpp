#include "control/sked_reminders.h"

#include <algorithm>

#include "common/helpers.h"
#include "screen/dialogs.h"

namespace nuv {
namespace {

int64_t NowMinute(Clock& clock) { return UniversalSecond(clock) / 60; }

}  // namespace

std::string NextSkedLine(const OwnSked& sked, int64_t nowMinute) {
  return OwnSkedText(sked) + " " + UntilText(sked.at - nowMinute);
}

int64_t UniversalSecond(Clock& clock) {
  const TimeOfDay now = clock.Now();
  return UniversalMinute(clock.Today(), now.hour, now.minute) * 60 + now.second;
}

NextSkedDuty::NextSkedDuty(const SkedStore& store, const StationFile& station, MainScreen& screen, Clock& clock)
    : store_(store), station_(station), screen_(screen), clock_(clock) {}

std::optional<int> NextSkedDuty::MillisecondsUntilDue() {
  if (!drawnMinute_) return 0;
  if (!shown_) return std::nullopt;  // nothing to follow until the book or the station changes
  const int64_t second = UniversalSecond(clock_);
  if (*drawnMinute_ != second / 60) return 0;
  // The clock tells whole seconds: waking at the next one's start is never early.
  return static_cast<int>((60 - second % 60) * 1000);
}

void NextSkedDuty::Do(Console&) {
  const int64_t now = NowMinute(clock_);
  const std::vector<OwnSked> coming = OwnComingSkeds(store_, station_.OwnCall(), clock_.Today(), now);
  const std::string text = coming.empty() ? "" : NextSkedLine(coming.front(), now);
  screen_.ShowNextSked(text);
  shown_ = !text.empty();
  drawnMinute_ = now;
}

SkedAlarmDuty::SkedAlarmDuty(const SkedStore& store, const StationFile& station, Clock& clock, Notifier* desktop)
    : store_(store), station_(station), clock_(clock), desktop_(desktop) {}

SkedAlarmDuty::AlarmKey SkedAlarmDuty::KeyOf(const Alarm& alarm) {
  return {alarm.sked.at, alarm.sked.partner, alarm.sked.freq, alarm.minutesBefore};
}

void SkedAlarmDuty::WorkOut() {
  stale_ = false;
  alarms_.clear();
  const std::string call = station_.OwnCall();
  const int remind = station_.RemindMinutes();
  // Without an own call there is nothing to remind of; 0 minutes is the quiet choice.
  if (call.empty() || remind == 0) return;
  for (const OwnSked& sked : OwnComingSkeds(store_, call, clock_.Today(), NowMinute(clock_))) {
    const int64_t at = sked.at * 60;
    // The early alarm stands until the sked's time, the one at its time for
    // the minutes it counts as now.
    alarms_.push_back({at - remind * 60, at, remind, sked});
    alarms_.push_back({at, at + SkedNowMinutes * 60, 0, sked});
  }
  std::erase_if(alarms_, [this](const Alarm& alarm) { return given_.contains(KeyOf(alarm)); });
  std::stable_sort(alarms_.begin(), alarms_.end(), [](const Alarm& a, const Alarm& b) { return a.from < b.from; });
}

std::optional<int> SkedAlarmDuty::MillisecondsUntilDue() {
  if (stale_) WorkOut();
  if (alarms_.empty()) return std::nullopt;
  const int64_t now = UniversalSecond(clock_);
  // One missed while a dialog or a utility had the screen past its time is over.
  std::erase_if(alarms_, [now](const Alarm& alarm) { return alarm.until <= now; });
  if (alarms_.empty()) return std::nullopt;
  return static_cast<int>(std::clamp<int64_t>((alarms_.front().from - now) * 1000, 0, 24 * 3600 * 1000));
}

void SkedAlarmDuty::Do(Console& console) {
  const int64_t now = UniversalSecond(clock_);
  std::vector<Alarm> due;
  for (const Alarm& alarm : alarms_)
    if (alarm.from <= now && now < alarm.until) due.push_back(alarm);
  std::erase_if(alarms_, [now](const Alarm& alarm) { return alarm.from <= now; });
  for (const Alarm& alarm : due) {
    given_.insert(KeyOf(alarm));
    const OwnSked& sked = alarm.sked;
    std::string what = sked.partner;
    if (!sked.freq.empty()) what += " on " + sked.freq;
    what += " at " + TwoDigits(sked.hour) + TwoDigits(sked.minute) + " UT";
    // An early alarm given late (at start-up, after a utility) tells the time left.
    const std::string when = alarm.minutesBefore == 0 ? "now" : UntilText(sked.at - now / 60);
    if (desktop_) desktop_->Notify("Sked " + when, what);
    AlarmNotice(console, "Sked with " + what, when == "now" ? "It is time now." : "It begins " + when + ".");
  }
}

}  // namespace nuv
