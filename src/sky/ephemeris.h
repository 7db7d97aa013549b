#pragma once
// The Moon seen from a station to the precision a microwave dish needs, on
// the IAU's standard algorithms (ERFA): the Moon's geocentric place, the
// Earth's orientation (IAU 2000B precession-nutation, within a milliarcsecond
// of the full model at a sixth of its cost, and the Earth rotation angle), a
// WGS84 station at height 0. UT1 is taken as UTC: the difference stays under
// a second, below anything shown. TT comes from UTC through ERFA's leap-second
// table. Degrees outside, longitude west positive as everywhere in sky/.
#include <array>

namespace nuv {

struct GroundStation {
  double latitude = 0;   // geodetic degrees, north positive
  double longitude = 0;  // degrees, west positive
};

// A UTC instant; the second may carry a fraction.
struct UtcInstant {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  double second = 0;
};

// The instant as two-part Julian dates in TT and UT1 (= UTC).
struct EphemerisTime {
  double tt1 = 0, tt2 = 0;
  double ut1 = 0, ut2 = 0;
  bool valid = false;  // false for a date no calendar has (month 13, 31 April)
};
EphemerisTime EphemerisTimeOf(const UtcInstant& when);
// The same time moved on by some seconds (UT1 and TT alike).
EphemerisTime Later(const EphemerisTime& time, double seconds);

// The Moon's centre in the terrestrial frame (pole: the celestial
// intermediate pole; polar motion, under a third of an arcsecond, left out).
struct MoonPlace {
  std::array<double, 3> position{};  // m, from the geocentre
  std::array<double, 3> velocity{};  // m/s, as a point fixed on the Earth sees it move
  double distanceKm = 0;             // geocentric
  double declination = 0;            // geocentric, of date, degrees
  double greenwichHourAngle = 0;     // degrees west of Greenwich, [0, 360)
  double rangeRate = 0;              // geocentric, m/s, positive receding
  double illumination = 0;           // the lit fraction of the disk, 0 to 1
  std::array<double, 3> sun{};       // unit vector from the geocentre to the Sun
  std::array<double, 3> spin{};      // the Moon's own rotation, rad/s, in the same frame
};
MoonPlace MoonPlaceAt(const EphemerisTime& time);

// Hours from `time` to the Moon's next perigee (or apogee), found on the
// geocentric range rate to the minute.
double HoursToNextPerigee(const EphemerisTime& time);
double HoursToNextApogee(const EphemerisTime& time);

// One station's view of the Moon's centre.
struct StationMoon {
  double azimuth = 0;            // degrees from north through east, [0, 360)
  double elevation = 0;          // geometric (airless), degrees
  double refractedElevation = 0;  // with StandardRefraction, degrees
  double upperLimbElevation = 0;  // the upper limb, refracted: 0 at rise and set
  double parallacticAngle = 0;   // degrees, (-180, 180], positive west of the meridian
  double hourAngle = 0;          // topocentric, degrees, (-180, 180], positive west
  double declination = 0;        // topocentric, degrees
  double distanceKm = 0;         // topocentric
  double rangeRate = 0;          // m/s along the line of sight, positive receding
  double sunAngle = 0;           // degrees between the Moon's centre and the Sun's
  // The Moon's apparent rotation across the line of sight (its own turn less
  // the turn of the line as the station sees it): libration, rad/s.
  double librationRate = 0;
};
StationMoon StationMoonOf(const MoonPlace& moon, const GroundStation& station);

// Refraction to add to a true elevation, in degrees: Saemundsson's formula
// (1010 hPa, 10 degrees C), 0.48 degrees at the true horizon. Below a true
// elevation of -1 degree it is held at its value there (no light reaches the
// station from lower; the hold keeps the figure continuous and rising).
double StandardRefraction(double trueElevation);

inline constexpr double SpeedOfLight = 299792458.0;  // m/s
inline constexpr double MoonRadiusKm = 1737.4;

// The width of an echo, limb to limb, from the apparent rotation: 4 w R f / c.
double DopplerSpread(double librationRate, double frequencyMHz);
// Seconds from a station to the Moon and back, or on to another station.
double EchoDelay(double distanceKmFrom, double distanceKmTo);

// The shift of one's own echo at a frequency: positive while the Moon comes nearer.
double EchoDoppler(double rangeRate, double frequencyMHz);
// The shift of a signal sent from one station and heard at the other.
double PathDoppler(double rangeRateFrom, double rangeRateTo, double frequencyMHz);

}  // namespace nuv
