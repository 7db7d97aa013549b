#pragma once
// A low-precision lunar ephemeris made for pointing antennas, and the
// station's view of the Moon. The constants and truncations are those the
// net's stations all use, so that the figures they compare agree digit for digit.
// Angles are radians inside, degrees outside; longitude west positive; azimuth
// from north through east in (0, 360].
#include <string>

#include "common/calendar.h"

namespace nuv {

// The working values of one computation, handed from step to step.
struct MoonState {
  double dayNumber = 0;
  double dayFraction = 0;
  double moonLongitude = 0;   // ecliptic, radians, not reduced
  double moonLatitude = 0;    // ecliptic, radians
  double declination = 0;     // radians
  double rightAscension = 0;  // radians, 0..2pi
  double siderealTime = 0;    // Greenwich, hours
  double hourAngle = 0;       // Greenwich, radians, 0..2pi
  double stationAngle = 0;    // station longitude minus hourAngle, radians
  double geometricAltitude = 0;  // after parallax, before the low-elevation correction
};

// arctan(y/x), plus pi*sign(y) when x < 0 (so y = 0, x < 0 gives 0);
// x = 0 gives +-pi/2 by the sign of y, 0 when y is 0 too.
double ArcTan2(double y, double x);

struct EclipticPosition {
  double moonLongitude = 0;
  double moonLatitude = 0;
};
EclipticPosition MoonPosition(double dayNumber, double dayFraction);

struct EquatorialPosition {
  double rightAscension = 0;
  double declination = 0;
};
EquatorialPosition MoonEquatorial(double moonLongitude, double moonLatitude);

// Greenwich sidereal time in hours, [0, 24).
double SiderealTime(double dayNumber, double dayFraction);

// Greenwich hour angle in radians, reduced once into 0..2pi.
double MoonHourAngle(double siderealTime, double rightAscension);

// The Moon's place, the sidereal time and the hour angle at a UTC instant:
// every step before the station's own.
MoonState MoonStateAt(int year, int month, int day, int hour, int minute, int second);

// Needs hourAngle and declination in the state; sets stationAngle and
// geometricAltitude; answers the elevation in radians.
double MoonElevation(MoonState& state, double latitude, double longitude);

// After MoonElevation for the same station; azimuth in radians, (0, 2pi].
double MoonAzimuth(const MoonState& state, double latitude);

// The three figures of one station in degrees, unrounded.
struct MoonFigures {
  double azimuth = 0;
  double elevation = 0;
  double polarisation = 0;
};
MoonFigures MoonPointingFigures(double latitude, double longitude, int year, int month, int day, int hour,
                                int minute, int second);
// The same figures from the state MoonStateAt gave for the instant, so that
// stations looking at the same minute share its Moon.
MoonFigures MoonFiguresFrom(MoonState state, double latitude, double longitude);
// The elevation alone in degrees, as MoonFiguresFrom gives it.
double MoonElevationFrom(MoonState state, double latitude, double longitude);

// The texts shown for a station: azimuth "164", elevation "34.5", polarisation angle "102.0".
struct PointingTexts {
  std::string azimuth;
  std::string elevation;
  std::string polarisation;
};
PointingTexts PointingTextsOf(const MoonFigures& figures);
PointingTexts MoonPointing(double latitude, double longitude, int year, int month, int day, int hour,
                           int minute, int second);

}  // namespace nuv
