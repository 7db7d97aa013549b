/*
 * The optional tracker is the on/off state, and this object is registered among the console's
 * duties while it exists. Toggle builds it from the own call's directory entry, the key wait then
 * runs Do whenever MillisecondsUntilDue says so, and End undoes both.
 */
#include "control/rotator_control.h"

#include "sky/common_window.h"

namespace nuv {
namespace {

}  // namespace

RotatorControl::RotatorControl(Console& console, MainScreen& screen, const SkedStore& store,
                               const Directory& directory, const StationFile& station)
    : console_(console), screen_(screen), store_(store), directory_(directory), station_(station) {}

// 182 ticks make 10000 ms, so a single tick gives 54 after the integer division; the cast comes
// first so that the multiplication is done in 64 bits.
int64_t RotatorControl::Milliseconds() const {
  // The clock's ticks run from a monotonic clock (and with the test machine's waits).
  return static_cast<int64_t>(console_.platform().clock.Ticks()) * 10000 / 182;
}

void RotatorControl::Toggle() {
  if (tracker_) {
    End();
    screen_.ShowRotatorStatus("");
    return;
  }
  const std::string ownCall = station_.OwnCall();
  if (ownCall.empty()) {
    screen_.ShowRotatorStatus("Rot: whose station? Name the own call (--me, F10 1)");
    return;
  }
  DirEntry entry;
  entry.call = ownCall;
  directory_.DirLookup(entry);
  // An empty locator is taken as no entry found; the position itself comes from the latitude and
  // longitude texts.
  if (entry.locator.empty()) {
    screen_.ShowRotatorStatus("Rot: " + ownCall + " is not in DIR.NUV");
    return;
  }
  const CommonStation place = CommonStationOf(ownCall, entry.latText, entry.lonText);
  tracker_.emplace(settings_, GroundStation{place.latitude, place.longitude}, [this] { return Milliseconds(); });
  screen_.ShowRotatorStatus(tracker_->Status());
  console_.duties().Add(*this);
}

void RotatorControl::End() {
  // Lets Program's shutdown call this whether or not tracking was on.
  if (!tracker_) return;
  console_.duties().Remove(*this);
  tracker_->Stop();
  tracker_.reset();
}

std::optional<int> RotatorControl::MillisecondsUntilDue() {
  if (!tracker_) return std::nullopt;
  return static_cast<int>(tracker_->MillisecondsUntilDue());
}

void RotatorControl::Do(Console& console) {
  if (!tracker_) return;
  Clock& clock = console.platform().clock;
  tracker_->Work(UtcNow(clock), SecondsToOwnSked(store_, station_.OwnCall(), clock));
  screen_.ShowRotatorStatus(tracker_->Status());
}

}  // namespace nuv
