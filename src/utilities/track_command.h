#pragma once
// `nuv track`: the rotator follows the Moon for the own station without the
// screen, for a station computer with no terminal. One status line a minute
// on the output; SIGINT or SIGTERM, the --until time or the end of --for ends
// it with "S" to the rotator (exit 0). A daemon that cannot be reached at
// the start, or an own station not in DIR.NUV, is an error (exit 1); no own
// call named at all is NoOwnStationExit, as for `nuv next`.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/devices.h"
#include "skeds/rotator_settings.h"

namespace nuv {

struct TrackOptions {
  std::optional<std::string> ownCall;  // over STATION.CFG's
  RotatorChoice rotator;               // over STATION.CFG's, for this run only
  bool park = false;
  std::optional<int> untilMinute;  // minute of the UT day (HHMM read) at which to end
  std::optional<int> forMinutes;
  bool utf8 = true;  // the output's locale: else the degree sign and the like as ASCII look-alikes
};

// Minutes of the day from "HHMM" (0000-2359); nullopt for anything else.
std::optional<int> ReadUntilTime(const std::string& text);

int Track(const TrackOptions& options, Clock& clock, Memory& memory, const std::function<int64_t()>& monotonic,
          std::ostream& out, std::ostream& err);

}  // namespace nuv
