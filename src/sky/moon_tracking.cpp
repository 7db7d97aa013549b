/*
 * Fits the Moon's place to what a rotator can reach and decides whether a move is worth sending.
 * TrackTargetAt gets the Moon for the station and time, brings its azimuth into travel through
 * AzimuthInRange and clamps its elevation. No state is kept here: the present azimuth, the
 * position last sent and the time to the sked all come in as arguments.
 */
#include "sky/moon_tracking.h"

#include <algorithm>
#include <cmath>

namespace nuv {

double AzimuthInRange(double azimuth, const AxisRange& range, std::optional<double> present) {
  double best = 0;
  bool found = false;
  // Every turn of the azimuth that a range of up to two turns can hold.
  for (int turn = -2; turn <= 2; ++turn) {
    const double candidate = azimuth + 360.0 * turn;
    if (candidate < range.low || candidate > range.high) continue;
    const double reference = present.value_or(candidate);
    // With a range of 0 to 450, azimuth 10 and the rotator at 400, both 10 and 370 fit; 370 wins,
    // being 30 degrees away against 390.
    if (!found || std::abs(candidate - reference) < std::abs(best - reference)) best = candidate;
    found = true;
  }
  if (found) return best;
  // Out of travel: the end the Moon is nearer to, round the circle.
  auto distance = [&](double end) {
    const double d = std::fmod(std::abs(end - azimuth), 360.0);
    return std::min(d, 360.0 - d);
  };
  return distance(range.low) <= distance(range.high) ? range.low : range.high;
}

TrackTarget TrackTargetAt(const GroundStation& station, const EphemerisTime& time, const TrackingLimits& limits,
                          std::optional<double> present) {
  const StationMoon moon = StationMoonOf(MoonPlaceAt(time), station);
  TrackTarget target;
  target.moon = {moon.azimuth, moon.refractedElevation};
  // Set from the unclamped elevation; the rotator position is filled in even then, so a caller has
  // to look at this flag first.
  target.below = moon.refractedElevation < limits.minElevation;
  target.rotator.azimuth = AzimuthInRange(moon.azimuth, limits.azimuth, present);
  target.rotator.elevation = std::clamp(moon.refractedElevation, limits.elevation.low, limits.elevation.high);
  return target;
}

bool TargetMoved(std::optional<Pointing> sent, const Pointing& target, double step) {
  if (!sent) return true;
  // The azimuth difference is not folded round the circle: from 359 to 1 counts as 358 degrees.
  return std::abs(target.azimuth - sent->azimuth) > step || std::abs(target.elevation - sent->elevation) > step;
}

double PointingLead(std::optional<double> secondsToSked, int leadMinutes) {
  if (!secondsToSked || *secondsToSked <= 0 || *secondsToSked > leadMinutes * 60.0) return 0;
  return *secondsToSked;
}

}  // namespace nuv
