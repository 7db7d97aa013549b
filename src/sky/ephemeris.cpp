#include "sky/ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nuv {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Radian = 180 / Pi;
constexpr double SecondsPerDay = 86400;
constexpr double MetresPerAu = 149597870.7e3;
// The Earth's rotation rate in radians per second of UT1 (the Earth rotation angle's rate).
constexpr double EarthRotation = 2 * Pi * 1.00273781191135448 / SecondsPerDay;

using Vector = std::array<double, 3>;

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector Rotate(double r[3][3], const double p[3]) {
  return {r[0][0] * p[0] + r[0][1] * p[1] + r[0][2] * p[2], r[1][0] * p[0] + r[1][1] * p[1] + r[1][2] * p[2],
          r[2][0] * p[0] + r[2][1] * p[1] + r[2][2] * p[2]};
}

// An angle in degrees into (-180, 180].
double Signed(double degrees) {
  double a = std::remainder(degrees, 360.0);
  return a == -180 ? 180 : a;
}

}  // namespace

EphemerisTime EphemerisTimeOf(const UtcInstant& when) {
  EphemerisTime time;
  double utc1 = 0, utc2 = 0, tai1 = 0, tai2 = 0;
  // A positive status is a warning (a date past the leap-second table's
  // horizon, a leap second itself); only a negative one is a refusal.
  if (eraDtf2d("UTC", when.year, when.month, when.day, when.hour, when.minute, when.second, &utc1, &utc2) < 0)
    return time;
  if (eraUtctai(utc1, utc2, &tai1, &tai2) < 0) return time;
  eraTaitt(tai1, tai2, &time.tt1, &time.tt2);
  time.ut1 = utc1;
  time.ut2 = utc2;
  time.valid = true;
  return time;
}

EphemerisTime Later(const EphemerisTime& time, double seconds) {
  EphemerisTime later = time;
  later.tt2 += seconds / SecondsPerDay;
  later.ut2 += seconds / SecondsPerDay;
  return later;
}

MoonPlace MoonPlaceAt(const EphemerisTime& time) {
  double pv[2][3];
  eraMoon98(time.tt1, time.tt2, pv);
  double c2t[3][3];
  eraC2t00b(time.tt1, time.tt2, time.ut1, time.ut2, 0, 0, c2t);
  MoonPlace moon;
  Vector r = Rotate(c2t, pv[0]);
  Vector v = Rotate(c2t, pv[1]);
  for (std::size_t i = 0; i < 3; ++i) {
    moon.position[i] = r[i] * MetresPerAu;
    v[i] *= MetresPerAu / SecondsPerDay;
  }
  // Seen from the turning Earth the Moon moves by -omega x r besides its own motion.
  moon.velocity = {v[0] + EarthRotation * moon.position[1], v[1] - EarthRotation * moon.position[0], v[2]};
  double distance = std::sqrt(Dot(moon.position, moon.position));
  moon.distanceKm = distance / 1000;
  moon.declination = std::asin(moon.position[2] / distance) * Radian;
  return moon;
}

StationMoon StationMoonOf(const MoonPlace& moon, const GroundStation& station) {
  double phi = station.latitude / Radian;
  double east = -station.longitude / Radian;
  double site[3];
  eraGd2gc(ERFA_WGS84, east, phi, 0, site);
  Vector d{moon.position[0] - site[0], moon.position[1] - site[1], moon.position[2] - site[2]};
  double range = std::sqrt(Dot(d, d));
  double sinPhi = std::sin(phi), cosPhi = std::cos(phi), sinLam = std::sin(east), cosLam = std::cos(east);
  // The local frame on the ellipsoid's normal: east, north, up.
  double e = -sinLam * d[0] + cosLam * d[1];
  double n = -sinPhi * cosLam * d[0] - sinPhi * sinLam * d[1] + cosPhi * d[2];
  double u = cosPhi * cosLam * d[0] + cosPhi * sinLam * d[1] + sinPhi * d[2];
  double az = std::atan2(e, n);
  if (az < 0) az += 2 * Pi;
  double el = std::atan2(u, std::hypot(e, n));

  StationMoon view;
  view.azimuth = az * Radian;
  if (view.azimuth >= 360) view.azimuth -= 360;
  view.elevation = el * Radian;
  view.refractedElevation = view.elevation + StandardRefraction(view.elevation);
  double limb = view.elevation + std::asin(MoonRadiusKm * 1000 / range) * Radian;
  view.upperLimbElevation = limb + StandardRefraction(limb);
  double ha = 0, dec = 0;
  eraAe2hd(az, el, phi, &ha, &dec);
  view.hourAngle = Signed(ha * Radian);
  view.declination = dec * Radian;
  view.parallacticAngle = Signed(eraHd2pa(ha, dec, phi) * Radian);
  view.distanceKm = range / 1000;
  view.rangeRate = Dot(d, moon.velocity) / range;
  return view;
}

double StandardRefraction(double trueElevation) {
  double h = std::max(trueElevation, -1.0);
  double arcMinutes = 1.02 / std::tan((h + 10.3 / (h + 5.11)) / Radian);
  // Near the zenith the formula dips a hair below 0.
  return std::max(arcMinutes, 0.0) / 60;
}

double EchoDoppler(double rangeRate, double frequencyMHz) { return PathDoppler(rangeRate, rangeRate, frequencyMHz); }

double PathDoppler(double rangeRateFrom, double rangeRateTo, double frequencyMHz) {
  return -(rangeRateFrom + rangeRateTo) / SpeedOfLight * frequencyMHz * 1e6;
}

}  // namespace nuv
