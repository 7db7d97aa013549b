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
double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }
Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// The angle between two directions, degrees; atan2 keeps it exact near 0 and 180.
double AngleBetween(const Vector& a, const Vector& b) { return std::atan2(Length(Cross(a, b)), Dot(a, b)) * Radian; }

// The Moon's mean rotation, 13.17635815 degrees a day, about the IAU pole
// (right ascension and declination in the ICRS with their two largest
// periodic terms, which follow the node of the orbit; the rest stay under
// 0.07 degrees, nothing in a spread).
Vector MoonSpinInTheSky(const EphemerisTime& time) {
  double d = (time.tt1 - ERFA_DJ00) + time.tt2;
  double e1 = (125.045 - 0.0529921 * d) / Radian, e2 = (250.089 - 0.1059842 * d) / Radian;
  double t = d / 36525;
  double ra = (269.9949 + 0.0031 * t - 3.8787 * std::sin(e1) - 0.1204 * std::sin(e2)) / Radian;
  double dec = (66.5392 + 0.0130 * t + 1.5419 * std::cos(e1) + 0.0239 * std::cos(e2)) / Radian;
  double rate = 13.17635815 / Radian / SecondsPerDay;
  return {rate * std::cos(dec) * std::cos(ra), rate * std::cos(dec) * std::sin(ra), rate * std::sin(dec)};
}

// The geocentric range rate alone, from the Moon's celestial place: what the perigee search needs.
double GeocentricRangeRate(const EphemerisTime& time) {
  double pv[2][3];
  eraMoon98(time.tt1, time.tt2, pv);
  return eraPdp(pv[0], pv[1]) / eraPm(pv[0]);
}

// The hours to the range rate's next turn from falling to rising (a perigee)
// or from rising to falling (an apogee): a twelve-hour walk, then halving to
// half a minute. A perigee and an apogee lie about two weeks apart, so no
// step can hold two turns.
double HoursToNextTurn(const EphemerisTime& time, bool perigee) {
  auto past = [perigee](double rate) { return perigee ? rate > 0 : rate < 0; };
  constexpr double Step = 12 * 3600;
  double before = 0;
  bool wasPast = past(GeocentricRangeRate(time));
  // The anomalistic month is 27.55 days: a turn of each kind comes within 28.
  for (double after = Step; after <= 29 * SecondsPerDay; after += Step) {
    bool isPast = past(GeocentricRangeRate(Later(time, after)));
    if (isPast && !wasPast) {
      double lo = before, hi = after;
      while (hi - lo > 30) {
        double mid = (lo + hi) / 2;
        (past(GeocentricRangeRate(Later(time, mid))) ? hi : lo) = mid;
      }
      return (lo + hi) / 2 / 3600;
    }
    wasPast = isPast;
    before = after;
  }
  return 0;  // not reached: every month has both
}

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
  // The Sun from the Earth's heliocentric place (TDB taken as TT: 2 ms apart).
  double earthHelio[2][3], earthBary[2][3];
  eraEpv00(time.tt1, time.tt2, earthHelio, earthBary);
  double sunSky[3] = {-earthHelio[0][0], -earthHelio[0][1], -earthHelio[0][2]};
  Vector spinSky = MoonSpinInTheSky(time);
  MoonPlace moon;
  Vector sun = Rotate(c2t, sunSky);
  moon.spin = Rotate(c2t, spinSky.data());
  Vector r = Rotate(c2t, pv[0]);
  Vector v = Rotate(c2t, pv[1]);
  for (std::size_t i = 0; i < 3; ++i) {
    moon.position[i] = r[i] * MetresPerAu;
    v[i] *= MetresPerAu / SecondsPerDay;
  }
  // Seen from the turning Earth the Moon moves by -omega x r besides its own motion.
  moon.velocity = {v[0] + EarthRotation * moon.position[1], v[1] - EarthRotation * moon.position[0], v[2]};
  double distance = Length(moon.position);
  moon.distanceKm = distance / 1000;
  moon.declination = std::asin(moon.position[2] / distance) * Radian;
  moon.greenwichHourAngle = -std::atan2(moon.position[1], moon.position[0]) * Radian;
  if (moon.greenwichHourAngle < 0) moon.greenwichHourAngle += 360;
  moon.rangeRate = Dot(moon.position, moon.velocity) / distance;
  double sunDistance = Length(sun);
  for (std::size_t i = 0; i < 3; ++i) moon.sun[i] = sun[i] / sunDistance;
  // The phase angle at the Moon, between the Sun and the Earth.
  Vector toSun, toEarth;
  for (std::size_t i = 0; i < 3; ++i) {
    toSun[i] = sun[i] * MetresPerAu - moon.position[i];
    toEarth[i] = -moon.position[i];
  }
  moon.illumination = (1 + std::cos(AngleBetween(toSun, toEarth) / Radian)) / 2;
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
  view.sunAngle = AngleBetween(d, moon.sun);
  // The line of sight turns by u x v / range in the Earth's frame, which
  // itself turns with the Earth; what remains of the Moon's own turn across
  // the line is what spreads the echo.
  Vector sightward{d[0] / range, d[1] / range, d[2] / range};
  Vector sight = Cross(sightward, moon.velocity);
  Vector apparent{moon.spin[0] - sight[0] / range, moon.spin[1] - sight[1] / range,
                  moon.spin[2] - EarthRotation - sight[2] / range};
  double along = Dot(apparent, sightward);
  view.librationRate = Length({apparent[0] - along * sightward[0], apparent[1] - along * sightward[1],
                               apparent[2] - along * sightward[2]});
  return view;
}

double StandardRefraction(double trueElevation) {
  double h = std::max(trueElevation, -1.0);
  double arcMinutes = 1.02 / std::tan((h + 10.3 / (h + 5.11)) / Radian);
  // Near the zenith the formula dips a hair below 0.
  return std::max(arcMinutes, 0.0) / 60;
}

double HoursToNextPerigee(const EphemerisTime& time) { return HoursToNextTurn(time, true); }
double HoursToNextApogee(const EphemerisTime& time) { return HoursToNextTurn(time, false); }

double DopplerSpread(double librationRate, double frequencyMHz) {
  return 4 * librationRate * MoonRadiusKm * 1000 * frequencyMHz * 1e6 / SpeedOfLight;
}

double EchoDelay(double distanceKmFrom, double distanceKmTo) {
  return (distanceKmFrom + distanceKmTo) * 1000 / SpeedOfLight;
}

double EchoDoppler(double rangeRate, double frequencyMHz) { return PathDoppler(rangeRate, rangeRate, frequencyMHz); }

double PathDoppler(double rangeRateFrom, double rangeRateTo, double frequencyMHz) {
  return -(rangeRateFrom + rangeRateTo) / SpeedOfLight * frequencyMHz * 1e6;
}

}  // namespace nuv
