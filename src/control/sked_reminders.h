#pragma once
// What the book tells the operator of his own coming skeds while he works:
// the next sked on row 1, redrawn as the minutes pass, and the alarms, N
// minutes before each sked and at its time. Both are timed duties of the key
// waits at the call prompt and in line entry; without an own call they stay
// off.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/devices.h"
#include "screen/main_screen.h"
#include "screen/timed_duties.h"
#include "skeds/own_skeds.h"
#include "skeds/sked_store.h"
#include "skeds/station_file.h"

namespace nuv {

// "0100 DL1AB 144 in 12 min": the next sked, as row 1 shows it after "Next".
std::string NextSkedLine(const OwnSked& sked, int64_t nowMinute);

// The clock's moment in seconds, on the scale of UniversalMinute.
int64_t UniversalSecond(Clock& clock);

class NextSkedDuty final : public TimedDuty {
 public:
  NextSkedDuty(const SkedStore& store, const StationFile& station, MainScreen& screen, Clock& clock);
  // The book or the own station changed: drawn anew at the next wait.
  void Stale() { drawnMinute_.reset(); }
  // Due when the minute has turned since it was drawn, while it shows a sked;
  // showing none (no own call, nothing coming), only when made stale.
  std::optional<int> MillisecondsUntilDue() override;
  void Do(Console& console) override;

 private:
  const SkedStore& store_;
  const StationFile& station_;
  MainScreen& screen_;
  Clock& clock_;
  std::optional<int64_t> drawnMinute_;
  bool shown_ = false;
};

class SkedAlarmDuty final : public TimedDuty {
 public:
  // `desktop` may be null: no desktop notices.
  SkedAlarmDuty(const SkedStore& store, const StationFile& station, Clock& clock, Notifier* desktop);
  // The book or the own station changed: the alarms are worked out again.
  void Stale() { stale_ = true; }
  std::optional<int> MillisecondsUntilDue() override;
  // Every alarm due: the bell, the desktop notice and the box, one after another.
  void Do(Console& console) override;

 private:
  struct Alarm {
    int64_t from = 0;   // second it is due
    int64_t until = 0;  // second past which it is not given any more
    int minutesBefore = 0;
    OwnSked sked;
  };
  // An alarm once given is never given again: the sked's moment, partner,
  // frequency and how long before.
  using AlarmKey = std::tuple<int64_t, std::string, std::string, int>;
  static AlarmKey KeyOf(const Alarm& alarm);
  void WorkOut();

  const SkedStore& store_;
  const StationFile& station_;
  Clock& clock_;
  Notifier* desktop_;
  bool stale_ = true;
  std::vector<Alarm> alarms_;  // not yet given, by `from`
  std::set<AlarmKey> given_;
};

}  // namespace nuv
