#pragma once
// Alt+T at the call prompt and in line entry: the rotator follows the Moon
// for the own station, as a timed duty of the key wait (the daemon is looked
// at once a second and never holds a key back), with its status on row 2.
// At the end of the run a rotator being tracked is stopped.
#include <optional>
#include <string>

#include "screen/console.h"
#include "screen/main_screen.h"
#include "screen/timed_duties.h"
#include "skeds/directory.h"
#include "skeds/rotator_settings.h"
#include "skeds/sked_store.h"
#include "utilities/rotator_tracker.h"

namespace nuv {

class RotatorControl final : public TimedDuty {
 public:
  // The own call is read from the station's settings at each start of tracking.
  RotatorControl(Console& console, MainScreen& screen, const SkedStore& store, const Directory& directory,
                 const StationFile& station);
  RotatorControl(const RotatorControl&) = delete;
  RotatorControl& operator=(const RotatorControl&) = delete;

  // The rotator's settings of this run, once STATION.CFG is read.
  void SetUp(const RotatorSettings& settings) { settings_ = settings; }
  // Alt+T: starts following the Moon, or stops the rotator and ends it.
  void Toggle();
  bool Tracking() const { return tracker_.has_value(); }
  // The end of the run: "S" (and "K" when parking) when tracking.
  void End();

  std::optional<int> MillisecondsUntilDue() override;
  void Do(Console& console) override;

 private:
  int64_t Milliseconds() const;

  Console& console_;
  MainScreen& screen_;
  const SkedStore& store_;
  const Directory& directory_;
  const StationFile& station_;
  RotatorSettings settings_;
  std::optional<RotatorTracker> tracker_;
};

}  // namespace nuv
