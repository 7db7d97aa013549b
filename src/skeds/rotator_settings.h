#pragma once
// The rotator's settings of a net, kept in "STATION.CFG" beside the own call:
// ROTATOR= the daemon's HOST:PORT, ROTATOR_MIN_EL= the Moon's lowest
// elevation followed, ROTATOR_STEP= the degrees the Moon moves before a new
// position is sent, ROTATOR_LEAD= the minutes before an own sked at which
// the antenna goes to the Moon of its start, ROTATOR_AZ= and ROTATOR_EL= the
// rotator's travel as LOW:HIGH. A key unset or unreadable has its default.
#include <optional>
#include <string>
#include <string_view>

#include "platform/rotator_link.h"
#include "skeds/station_file.h"
#include "sky/moon_tracking.h"

namespace nuv {

struct RotatorSettings {
  RotatorAddress address;
  TrackingLimits limits;
  int leadMinutes = 2;  // a sked of the own station this near: point at its start
  bool park = false;    // "K" after the "S" at the end of tracking; for one run only, never kept
  friend bool operator==(const RotatorSettings&, const RotatorSettings&) = default;
};

// The bounds of what an operator may set.
inline constexpr double LowestMinElevation = -10, HighestMinElevation = 90;
inline constexpr double SmallestStep = 0.1, LargestStep = 30;
inline constexpr int LongestLead = 60;

// What the command line sets (--rotator, --rotator-min-el, ...), each kept in STATION.CFG.
struct RotatorChoice {
  std::optional<RotatorAddress> address;
  std::optional<double> minElevation;
  std::optional<double> step;
  std::optional<int> leadMinutes;
  std::optional<AxisRange> azimuth;
  std::optional<AxisRange> elevation;
};

RotatorSettings RotatorSettingsOf(const StationFile& station);
void KeepRotatorChoice(StationFile& station, const RotatorChoice& choice);
// The settings with the command line's choice over what the file holds.
RotatorSettings WithChoice(RotatorSettings settings, const RotatorChoice& choice);

// "LOW:HIGH" in degrees, LOW below HIGH, within [floor, ceiling]; nullopt for anything else.
std::optional<AxisRange> ReadAxisRange(std::string_view text, double floor, double ceiling);
inline constexpr AxisRange AzimuthTravel{-360, 720};
inline constexpr AxisRange ElevationTravel{-10, 180};
// A number of degrees in [low, high] as written; nullopt for anything else.
std::optional<double> ReadDegrees(std::string_view text, double low, double high);

}  // namespace nuv
