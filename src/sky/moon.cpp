/*
 * Works out where the Moon stands for a station at a UTC instant, as azimuth, elevation and
 * polarisation angle. MoonStateAt does the part common to all stations: ecliptic place, then
 * equatorial place, sidereal time and Greenwich hour angle, all kept in a MoonState.
 * MoonFiguresFrom adds the station, turning degrees into radians on the way in and back on the way
 * out. It must run MoonElevation before MoonAzimuth, which reads the stationAngle and
 * geometricAltitude that the first one writes.
 */
#include "sky/moon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "common/real_text.h"
#include "sky/polarisation.h"

namespace nuv {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2 * Pi;
constexpr double DegreesPerRadian = 57.29577951;
constexpr double SinObliquity = 0.397821;
constexpr double CosObliquity = 0.917463;
constexpr double EarthRadius = 6378.16;     // km
constexpr double MoonDistance = 375000.0;  // km, held fixed

double Int(double x) { return std::trunc(x); }
// Keeps the sign of x: Frac(-1.25) is -0.25, so a date before the epoch gives a negative argument,
// which sines take as well.
double Frac(double x) { return x - std::trunc(x); }

// The arcsine as the net's figures take it. Rounding can carry |s| a hair
// past 1; the root is then taken of 0 instead of failing.
double ArcSine(double s) { return ArcTan2(s, std::sqrt(std::max(0.0, 1 - s * s))); }

// A mean argument in radians from its value at the epoch and its daily motion, in revolutions.
double MeanArgument(double a, double b, double t) { return TwoPi * Frac(a + b * t); }

}  // namespace

// Not interchangeable with std::atan2, which gives pi for y = 0, x < 0 where this gives 0.
double ArcTan2(double y, double x) {
  if (x == 0) return y > 0 ? Pi / 2 : (y < 0 ? -Pi / 2 : 0);
  double angle = std::atan(y / x);
  // Moves the angle into the left half plane: y = 1, x = -1 gives -pi/4 + pi = 3pi/4, and y = -1,
  // x = -1 gives pi/4 - pi = -3pi/4.
  if (x < 0) angle += Pi * ((y > 0) - (y < 0));
  return angle;
}

EclipticPosition MoonPosition(double dayNumber, double dayFraction) {
  // This offset and the one in SiderealTime must rest on the same day count: 35735 - 17472 is
  // 18263, the days from 1900 January 0 to 1950 January 1.
  double t = dayNumber - 17472.5 + dayFraction;  // days since 1900 January 0.5 UT
  // The daily motions are inverse periods in days: 1 / 0.036601102 is 27.32, the Moon's sidereal
  // month, the one for ms gives 365.26 and the one for d 29.53.
  double l = MeanArgument(0.751213, 0.036601102, t);
  double mm = MeanArgument(0.822513, 0.0362916457, t);
  double ms = MeanArgument(0.995766, 0.00273777852, t);
  double d = MeanArgument(0.974271, 0.0338631922, t);
  double f = MeanArgument(0.0312525, 0.0367481957, t);
  double sinMm = std::sin(mm);
  double sin2D = std::sin(2 * d);
  double sinMm2D = std::sin(mm - 2 * d);
  // The amplitudes are in degrees, hence the division at the return. The sum with l may leave
  // 0..2pi, which does no harm because MoonEquatorial takes only its sine and cosine.
  double delta = 6.289 * sinMm - 1.274 * sinMm2D + 0.658 * sin2D + 0.214 * std::sin(2 * mm) -
                 0.186 * std::sin(ms) - 0.114 * std::sin(2 * f) - 0.059 * std::sin(2 * mm - 2 * d) -
                 0.057 * std::sin(mm + ms - 2 * d);
  double s = f + (0.6593 * sin2D + 6.2303 * sinMm - 1.272 * sinMm2D) / DegreesPerRadian;
  return {l + delta / DegreesPerRadian, (5.144 * std::sin(s) - 0.146 * std::sin(f - 2 * d)) / DegreesPerRadian};
}

EquatorialPosition MoonEquatorial(double moonLongitude, double moonLatitude) {
  double cosB = std::cos(moonLatitude);
  double sinB = std::sin(moonLatitude);
  double sinL = std::sin(moonLongitude);
  // Turns the ecliptic direction by the obliquity. With MoonPosition's latitudes, at most 5.29
  // degrees, the declination stays within about 28.8 degrees, so cosDelta is never near zero in
  // the divisions below.
  double sinDelta = cosB * sinL * SinObliquity + sinB * CosObliquity;
  double declination = ArcSine(sinDelta);
  double cosDelta = std::cos(declination);
  double cosAlpha = cosB * std::cos(moonLongitude) / cosDelta;
  double sinAlpha = (cosB * sinL * CosObliquity - sinB * SinObliquity) / cosDelta;
  double alpha = ArcTan2(sinAlpha, cosAlpha);
  // ArcTan2 answers within -pi..pi, so one turn is enough: -pi/2 becomes 3pi/2.
  if (alpha < 0) alpha += TwoPi;
  if (alpha > TwoPi) alpha -= TwoPi;
  return {alpha, declination};
}

double SiderealTime(double dayNumber, double dayFraction) {
  double t0 = dayNumber - 35735;  // days since 1950 January 1.0 UT
  double g = 0.0657098232 * t0;
  // For t0 = 1000 and noon, g is 65.7098; less 48 that leaves 17.7098, plus 6.6717 and 12.0329
  // makes 36.4144, and the last line brings it to 12.4144 hours.
  double s = g - 24 * Int(g / 24) + 6.67170278 + 24 * 1.0027379093 * dayFraction;
  double node = (372.1133 - 0.0529539 * (t0 + dayFraction)) / DegreesPerRadian;
  // The nutation term, about one second of time at most; the node goes round once in 360 /
  // 0.0529539 = 6798 days.
  s += 0.00029 * std::sin(node);
  return s - 24 * Int(s / 24);
}

double MoonHourAngle(double siderealTime, double rightAscension) {
  // 0.2617994 is 2pi / 24, radians per hour. Both terms lie within one turn, so a single
  // correction is enough.
  double h = siderealTime * 0.2617994 - rightAscension;
  if (h < 0) h += TwoPi;
  if (h > TwoPi) h -= TwoPi;
  return h;
}

double MoonElevation(MoonState& state, double latitude, double longitude) {
  // Positive when the Moon is east of the station's meridian: hour angle 30 degrees and station 75
  // west give 45. It isn't reduced, as only its sine and cosine are used.
  state.stationAngle = longitude - state.hourAngle;
  double sinH = std::cos(latitude) * std::cos(state.stationAngle) * std::cos(state.declination) +
                std::sin(state.declination) * std::sin(latitude);
  double h = ArcSine(sinH);
  // Seen from the surface instead of the Earth's centre the Moon stands lower, by 0.97 degrees at
  // h = 0 and by nothing overhead.
  double parallax = ArcTan2(EarthRadius * std::cos(h), MoonDistance - EarthRadius * std::sin(h));
  double h1 = h - parallax;
  // Stored before the horizon term, because MoonAzimuth works from the altitude without it.
  state.geometricAltitude = h1;
  // 0.27925 radians is 16 degrees; at or beyond either limit the altitude after parallax is the
  // answer as it is.
  if (h1 > 0 && h1 < 0.27925) {
    // The net's horizon term: it lowers the Moon by up to about half a degree.
    double z = Pi / 2 - h1;
    double x = ArcSine(0.9986047 * std::sin(0.9967614 * z));
    double r = ((z - x) * 196.5411 - 0.6393802 * z) * 0.00104329;
    return h1 - r;
  }
  return h1;
}

double MoonAzimuth(const MoonState& state, double latitude) {
  double h1 = state.geometricAltitude;
  double hn = state.stationAngle;
  double delta = state.declination;
  double cosPhi = std::cos(latitude);
  double sinPhi = std::sin(latitude);
  // The cosine term uses the altitude after parallax, the sine term the one
  // before it; the figures every station compares are made this way.
  double cosA = std::sin(delta) / (cosPhi * std::cos(h1)) - (sinPhi / cosPhi) * (std::sin(h1) / std::cos(h1));
  // The same sum as sinH in MoonElevation, so the root below is the cosine of the altitude before
  // parallax.
  double s2 = sinPhi * std::sin(delta) + cosPhi * std::cos(delta) * std::cos(hn);
  double sinA = std::sin(hn) * std::cos(delta) / std::sqrt(std::max(0.0, 1 - s2 * s2));
  double a = ArcTan2(sinA, cosA);
  // An angle of 0 becomes a full turn, 360 degrees, and -pi/2 becomes 270 degrees.
  if (a <= 0) a += TwoPi;
  return a;
}

MoonState MoonStateAt(int year, int month, int day, int hour, int minute, int second) {
  // stationAngle and geometricAltitude stay 0 here, so MoonAzimuth can't be used on this state
  // until MoonElevation has run.
  MoonState state;
  state.dayNumber = DayNumber(year, month, day);
  state.dayFraction = DayFraction(hour, minute, second);
  EclipticPosition ecliptic = MoonPosition(state.dayNumber, state.dayFraction);
  state.moonLongitude = ecliptic.moonLongitude;
  state.moonLatitude = ecliptic.moonLatitude;
  EquatorialPosition equatorial = MoonEquatorial(state.moonLongitude, state.moonLatitude);
  state.rightAscension = equatorial.rightAscension;
  state.declination = equatorial.declination;
  state.siderealTime = SiderealTime(state.dayNumber, state.dayFraction);
  state.hourAngle = MoonHourAngle(state.siderealTime, state.rightAscension);
  return state;
}

// The state comes by value: MoonElevation writes to this copy, and the caller can use its own for
// the next station.
MoonFigures MoonFiguresFrom(MoonState state, double latitude, double longitude) {
  double phi = latitude / DegreesPerRadian;
  double elevation = MoonElevation(state, phi, longitude / DegreesPerRadian);
  double azimuth = MoonAzimuth(state, phi);
  return {azimuth * DegreesPerRadian, elevation * DegreesPerRadian, PolarisationAngle(phi, azimuth, elevation)};
}

double MoonElevationFrom(MoonState state, double latitude, double longitude) {
  return MoonElevation(state, latitude / DegreesPerRadian, longitude / DegreesPerRadian) * DegreesPerRadian;
}

MoonFigures MoonPointingFigures(double latitude, double longitude, int year, int month, int day, int hour,
                                int minute, int second) {
  return MoonFiguresFrom(MoonStateAt(year, month, day, hour, minute, second), latitude, longitude);
}

PointingTexts PointingTextsOf(const MoonFigures& figures) {
  return {RealToText(figures.azimuth, 1, 0), RealToText(figures.elevation, 1, 1),
          RealToText(figures.polarisation, 1, 1)};
}

PointingTexts MoonPointing(double latitude, double longitude, int year, int month, int day, int hour, int minute,
                           int second) {
  return PointingTextsOf(MoonPointingFigures(latitude, longitude, year, month, day, hour, minute, second));
}

}  // namespace nuv
