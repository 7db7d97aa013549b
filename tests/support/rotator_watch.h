#pragma once
// Drives a tracker against a daemon in real time, and reads the daemon's
// position on a connection of the test's own.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/rotator_link.h"
#include "utilities/rotator_tracker.h"

namespace nuv::test {

inline int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Works the tracker for the time given, or until `done` says so; answers whether it did.
inline bool TrackUntil(RotatorTracker& tracker, const UtcInstant& utc, int64_t milliseconds,
                       const std::function<bool()>& done, std::optional<double> secondsToSked = std::nullopt) {
  const int64_t end = SteadyMilliseconds() + milliseconds;
  while (SteadyMilliseconds() < end) {
    tracker.Work(utc, secondsToSked);
    if (done && done()) return true;
    tracker.WaitUntilDue();
  }
  return false;
}

// The position the daemon reports now.
inline std::optional<Pointing> DaemonPosition(const RotatorAddress& address) {
  RotatorLink link(address);
  link.Connect(SteadyMilliseconds());
  for (int i = 0; i < 200 && link.phase() != LinkPhase::Closed; ++i) {
    const LinkEvent event = link.Check(SteadyMilliseconds());
    if (event == LinkEvent::Connected) link.Send("+p", SteadyMilliseconds());
    if (event == LinkEvent::Replied) {
      if (!link.reply().azimuth || !link.reply().elevation) return std::nullopt;
      return Pointing{*link.reply().azimuth, *link.reply().elevation};
    }
    link.WaitReady(10);
  }
  return std::nullopt;
}

// Works the tracker until the daemon stands within `within` of the target, at most 20 s.
inline std::optional<Pointing> SettledPosition(RotatorTracker& tracker, const RotatorAddress& address,
                                               const UtcInstant& utc, const Pointing& target, double within,
                                               std::optional<double> secondsToSked = std::nullopt) {
  std::optional<Pointing> position;
  int64_t nextLook = 0;
  TrackUntil(
      tracker, utc, 20000,
      [&] {
        if (SteadyMilliseconds() < nextLook) return false;
        nextLook = SteadyMilliseconds() + 500;
        position = DaemonPosition(address);
        return position && std::abs(position->azimuth - target.azimuth) <= within &&
               std::abs(position->elevation - target.elevation) <= within;
      },
      secondsToSked);
  return position;
}

}  // namespace nuv::test
