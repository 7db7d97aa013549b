#pragma once
// The rotator following the Moon for the own station: once a second the
// position is read from the daemon, and the Moon's place, moved on by more
// than the step, is sent. A fault closes the connection, which is tried again
// every ten seconds. The full-screen program drives it from its key wait,
// `nuv track` from a loop of its own; both show its one-line status.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/rotator_link.h"
#include "skeds/rotator_settings.h"
#include "skeds/sked_store.h"
#include "sky/ephemeris.h"
#include "sky/moon_tracking.h"

namespace nuv {

// The clock's present instant, as the ephemeris takes it.
UtcInstant UtcNow(Clock& clock);

// Seconds from the clock's now to the start of the own station's next sked
// still to come (a sked under way does not count), when it has one.
std::optional<double> SecondsToOwnSked(const SkedStore& store, std::string_view ownCall, Clock& clock);

inline constexpr int64_t RotatorPollInterval = 1000;
inline constexpr int64_t RotatorRetryInterval = 10000;
// How often a reply is looked for while one is awaited.
inline constexpr int64_t RotatorReplySlice = 20;

class RotatorTracker {
 public:
  // monotonic: milliseconds of a clock that never jumps.
  RotatorTracker(const RotatorSettings& settings, const GroundStation& station,
                 std::function<int64_t()> monotonic);
  RotatorTracker(const RotatorTracker&) = delete;
  RotatorTracker& operator=(const RotatorTracker&) = delete;

  // Does what is due now; utc is the present instant, secondsToSked the time
  // to the own station's next sked, when it has one.
  void Work(const UtcInstant& utc, std::optional<double> secondsToSked);
  // Milliseconds until Work has something to do.
  int64_t MillisecondsUntilDue() const;
  // Waits up to that long for the daemon (a loop without keys sleeps here).
  void WaitUntilDue() const;

  // "Rot 123.4/45.6 -> Moon 124.0/45.9", "Rot: Moon below 0°" (code page 437),
  // "Rot: no answer from localhost:4533 (Connection refused)".
  const std::string& Status() const { return status_; }
  // The first attempt has ended: connected, or failed.
  bool Settled() const { return settled_; }
  bool Connected() const;

  // The end of tracking: "S", and "K" when parking is asked for, each
  // awaited up to the reply timeout; then the connection is closed.
  void Stop();

 private:
  enum class Awaited : uint8_t { Nothing, Position, NewPosition };
  void Reply(const UtcInstant& utc, std::optional<double> secondsToSked, int64_t now);
  void Fault(int64_t now);
  void Exchange(const char* command);

  RotatorSettings settings_;
  GroundStation station_;
  std::function<int64_t()> monotonic_;
  RotatorLink link_;
  Awaited awaited_ = Awaited::Nothing;
  int64_t nextPoll_ = 0;
  int64_t nextConnect_ = 0;
  bool settled_ = false;
  std::optional<Pointing> read_;  // the rotator's position as last read
  std::optional<Pointing> sent_;  // the position last accepted by the daemon
  Pointing sending_;
  std::string status_;
};

}  // namespace nuv
