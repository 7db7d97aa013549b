#pragma once
// Where a rotator that follows the Moon is to point: the Moon of the precise
// ephemeris for the own station, within the rotator's travel, and only once
// the Moon has moved on by more than the step since the position last sent.
#include <optional>

#include "sky/ephemeris.h"

namespace nuv {

struct AxisRange {
  double low = 0, high = 0;
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

struct TrackingLimits {
  AxisRange azimuth{0, 360};  // a rotator past north (0-450) or stopped in the north (-180-180) sets its own
  AxisRange elevation{0, 90};
  double minElevation = 0;  // below it the Moon is not followed
  double step = 1.0;        // degrees the target must move before it is sent
  friend bool operator==(const TrackingLimits&, const TrackingLimits&) = default;
};

struct Pointing {
  double azimuth = 0, elevation = 0;
};

struct TrackTarget {
  Pointing moon;    // the Moon's centre, refracted elevation, azimuth in [0, 360)
  bool below = false;  // under minElevation: the rotator is left where it is
  Pointing rotator;    // the moon within the rotator's travel
};

// The Moon's azimuth in the rotator's range: of the turns that fall inside it,
// the one nearest the rotator's present azimuth (a rotator with overlap need
// not go round); past the range's ends the nearer end.
double AzimuthInRange(double azimuth, const AxisRange& range, std::optional<double> present);

// The target for the station at a time; present is the rotator's azimuth when known.
TrackTarget TrackTargetAt(const GroundStation& station, const EphemerisTime& time, const TrackingLimits& limits,
                          std::optional<double> present);

// True when the target is to be sent: nothing sent yet, or either axis moved by more than the step.
bool TargetMoved(std::optional<Pointing> sent, const Pointing& target, double step);

// How far ahead of now to point, in seconds: a sked starting within lead
// minutes brings the antenna to its start at once; otherwise 0. secondsToSked
// is the time from now to the own station's next sked, when it has one.
double PointingLead(std::optional<double> secondsToSked, int leadMinutes);

}  // namespace nuv
