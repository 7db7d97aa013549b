// The EME planner's figures beside the independent ephemeris: its own lunar
// theory and solar theory, and for the Moon's turn Cassini's laws on its own
// node instead of the IAU pole. Stations at both poles, on the equator, at 70
// degrees north and south and between; dates over a year; the lowest, a
// middle and the highest band. Each figure has its tolerance; the median and
// the worst difference are printed and recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "sky/eme_details.h"
#include "support/nova_reference.h"

namespace nuv {
namespace {

using test::Vector3;

constexpr double Radian = 180 / std::numbers::pi;
constexpr double TtMinusUtc = 69.184;  // from 2017 on

double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vector3 Unit(const Vector3& a) {
  double l = std::sqrt(Dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}
Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double AngleBetween(const Vector3& a, const Vector3& b) {
  Vector3 c = Cross(a, b);
  return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b)) * Radian;
}
Vector3 FromEquatorial(const ln_equ_posn& p) {
  return {std::cos(p.dec / Radian) * std::cos(p.ra / Radian), std::cos(p.dec / Radian) * std::sin(p.ra / Radian),
          std::sin(p.dec / Radian)};
}

struct Instant {
  double jd, jde;
};
Instant Later(const Instant& t, double seconds) { return {t.jd + seconds / 86400, t.jde + seconds / 86400}; }

Vector3 Sight(double latitude, double westLongitude, const Instant& t) {
  test::NovaSky sky = test::NovaSkyAt(latitude, westLongitude, t.jd, t.jde);
  return Minus(sky.moon, sky.site);
}

// The echo's width from the turn of the line of sight, by differences over
// 20 s, and the Moon's own turn about its Cassini pole: 1.54 degrees from the
// ecliptic's pole, on the side away from the orbit's ascending node.
double ReferenceSpread(double latitude, double westLongitude, const Instant& t, double mhz) {
  Vector3 before = Unit(Sight(latitude, westLongitude, Later(t, -10)));
  Vector3 after = Unit(Sight(latitude, westLongitude, Later(t, 10)));
  Vector3 now = Unit(Sight(latitude, westLongitude, t));
  Vector3 turn = Cross(now, {(after[0] - before[0]) / 20, (after[1] - before[1]) / 20, (after[2] - before[2]) / 20});
  ln_lnlat_posn pole{std::fmod(ln_get_lunar_long_asc_node(t.jde) + 90, 360), 90 - 1.5424};
  ln_equ_posn poleOfDate{};
  ln_get_equ_from_ecl(&pole, t.jde, &poleOfDate);
  double rate = 2 * std::numbers::pi / (27.321661 * 86400);
  Vector3 spin = FromEquatorial(poleOfDate);
  Vector3 apparent{spin[0] * rate - turn[0], spin[1] * rate - turn[1], spin[2] * rate - turn[2]};
  double along = Dot(apparent, now);
  Vector3 across{apparent[0] - along * now[0], apparent[1] - along * now[1], apparent[2] - along * now[2]};
  return 4 * std::sqrt(Dot(across, across)) * MoonRadiusKm * 1000 * mhz * 1e6 / SpeedOfLight;
}

// The hours to the next minimum (or maximum) of the geocentric distance: an
// hourly walk, then a golden section to a few seconds.
double ReferenceHoursToTurn(const Instant& t, bool perigee) {
  auto distance = [&](double hours) {
    double d = ln_get_lunar_earth_dist(t.jde + hours / 24);
    return perigee ? d : -d;
  };
  for (double h = 1; h < 30 * 24; h += 1) {
    if (!(distance(h) < distance(h - 1) && distance(h) <= distance(h + 1))) continue;
    double lo = h - 1, hi = h + 1;
    const double g = (std::sqrt(5.0) - 1) / 2;
    while (hi - lo > 1e-3) {
      double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
      (distance(x1) < distance(x2) ? hi : lo) = distance(x1) < distance(x2) ? x2 : x1;
    }
    return (lo + hi) / 2;
  }
  return -1;
}

struct Spread {
  std::vector<double> values;
  double tolerance;
  double Median() {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
  double Worst() const { return *std::max_element(values.begin(), values.end()); }
};

TEST(EmeDetailsCrossCheck, EveryNewFigureAgreesWithTheIndependentEphemeris) {
  // The tolerances: above the worst difference seen, below what the box shows.
  std::map<std::string, Spread> figures{
      {"echo delay (ms)", {{}, 0.2}},          {"path delay (ms)", {{}, 0.2}},
      {"spread (% of the figure)", {{}, 3}},   {"spread at 1296 MHz (Hz)", {{}, 0.3}},
      {"echo Doppler (Hz per GHz)", {{}, 2}},  {"Sun-Moon angle (deg)", {{}, 0.02}},
      {"declination (deg)", {{}, 0.01}},       {"GHA (deg)", {{}, 0.02}},
      {"illumination (points)", {{}, 0.3}},    {"extra loss (dB)", {{}, 0.002}},
      {"hours to perigee", {{}, 0.5}},         {"hours to apogee", {{}, 0.5}},
  };
  auto check = [&](const char* name, double difference) {
    Spread& s = figures.at(name);
    EXPECT_LT(std::fabs(difference), s.tolerance) << name;
    s.values.push_back(std::fabs(difference));
  };
  const double latitudes[] = {90, 70, 45, 0, -30, -70, -90};
  const double longitudes[] = {70.96, -151.2};
  const double bands[] = {50, 1296, 47088};
  int cases = 0;
  for (int month = 1; month <= 12; ++month)
    for (int day : {4, 19}) {
      const UtcInstant when{2027, month, day, (month * 7 + day) % 24, (month * 13) % 60, 0};
      ln_date date{when.year, when.month, when.day, when.hour, when.minute, 0};
      const double jd = ln_get_julian_day(&date);
      const Instant t{jd, jd + TtMinusUtc / 86400};
      const SkedFrequency frequency{bands[(month + day) % 3], FrequencySource::Sked};
      const double partnerLatitude = 52, partnerLongitude = -5;
      // The Moon's own figures, once a date.
      const EmeDetails moon = EmeDetailsAt(std::nullopt, std::nullopt, when, frequency);
      const ln_equ_posn ofDate = test::NovaMoonOfDate(t.jde);
      const double geocentric = ln_get_lunar_earth_dist(t.jde);
      SCOPED_TRACE(testing::Message() << when.month << "-" << when.day << " " << when.hour << ":" << when.minute);
      check("declination (deg)", moon.declination - ofDate.dec);
      check("GHA (deg)", std::remainder(moon.greenwichHourAngle - (ln_get_apparent_sidereal_time(jd) * 15 - ofDate.ra),
                                        360.0));
      check("illumination (points)", moon.illumination - 100 * ln_get_lunar_disk(t.jde));
      check("extra loss (dB)", moon.perigeeLoss - 40 * std::log10(geocentric / PerigeeDistanceKm));
      check("hours to perigee", moon.hoursToPerigee - ReferenceHoursToTurn(t, true));
      check("hours to apogee", moon.hoursToApogee - ReferenceHoursToTurn(t, false));
      // The Sun comes in the J2000 frame: precessed to date as the Moon is.
      ln_equ_posn sunJ2000{}, sun{};
      ln_get_solar_equ_coords(t.jde, &sunJ2000);
      ln_get_equ_prec2(&sunJ2000, JD2000, t.jde, &sun);
      for (double latitude : latitudes)
        for (double longitude : longitudes) {
          ++cases;
          const GroundStation station{latitude, longitude};
          const EmeDetails pair =
              EmeDetailsAt(station, GroundStation{partnerLatitude, partnerLongitude}, when, frequency);
          SCOPED_TRACE(testing::Message() << latitude << " " << longitude << " at " << frequency.mhz << " MHz");
          const Vector3 sight = Sight(latitude, longitude, t);
          const double km = std::sqrt(Dot(sight, sight));
          const Vector3 partner = Sight(partnerLatitude, partnerLongitude, t);
          check("echo delay (ms)", (pair.a.echoDelay - 2 * km * 1000 / SpeedOfLight) * 1000);
          if (pair.path == PairPath::Shared) {
            check("path delay (ms)",
                  (pair.pathDelay - (km + std::sqrt(Dot(partner, partner))) * 1000 / SpeedOfLight) * 1000);
          }
          const double rate = (test::NovaTopocentricDistanceKm(latitude, longitude, t.jd + 1 / 86400.0, t.jde + 1 / 86400.0) -
                               test::NovaTopocentricDistanceKm(latitude, longitude, t.jd - 1 / 86400.0, t.jde - 1 / 86400.0)) *
                              1000 / 2;
          check("echo Doppler (Hz per GHz)",
                (pair.a.echoDoppler - (-2 * rate / SpeedOfLight * frequency.mhz * 1e6)) / (frequency.mhz / 1000));
          const double spread = ReferenceSpread(latitude, longitude, t, frequency.mhz);
          check("spread (% of the figure)", 100 * (pair.a.spread - spread) / spread);
          check("spread at 1296 MHz (Hz)", (pair.a.spread - spread) * 1296 / frequency.mhz);
          check("Sun-Moon angle (deg)", pair.a.moon.sunAngle - AngleBetween(sight, FromEquatorial(sun)));
        }
    }
  EXPECT_EQ(cases, 24 * 14);
  for (auto& [name, spread] : figures) {
    std::printf("%-28s median %.5f worst %.5f (tolerance %g)\n", name.c_str(), spread.Median(), spread.Worst(),
                spread.tolerance);
    RecordProperty(name + " worst", std::to_string(spread.Worst()));
  }
}

}  // namespace
}  // namespace nuv
