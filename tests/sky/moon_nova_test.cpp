// The pointing figures beside an independent, higher-precision ephemeris. The
// net's theory is a low-precision one (fixed obliquity and Moon distance, ten
// periodic terms); this bounds its error where an antenna is pointed.
#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "sky/moon.h"

namespace nuv {
namespace {

constexpr double KmPerAu = 149597870.7;

struct Pointing {
  double azimuth;  // from north through east
  double elevation;
};

// Topocentric apparent place: the geocentric J2000 position precessed to the
// date, the observer's parallax added, then turned by apparent sidereal time.
Pointing ReferencePointing(double latitude, double westLongitude, const ln_date& when) {
  ln_date date = when;
  double jd = ln_get_julian_day(&date);
  double jde = ln_get_jde(jd);
  ln_equ_posn j2000{};
  ln_get_lunar_equ_coords(jde, &j2000);
  ln_equ_posn ofDate{};
  ln_get_equ_prec2(&j2000, JD2000, jde, &ofDate);
  ln_lnlat_posn observer{-westLongitude, latitude};  // east positive there
  ln_equ_posn parallax{};
  ln_get_parallax(&ofDate, ln_get_lunar_earth_dist(jde) / KmPerAu, &observer, 0, jd, &parallax);
  ln_equ_posn topocentric{ofDate.ra + parallax.ra, ofDate.dec + parallax.dec};
  ln_hrz_posn horizontal{};
  ln_get_hrz_from_equ_sidereal_time(&topocentric, &observer, ln_get_apparent_sidereal_time(jd), &horizontal);
  return {std::fmod(horizontal.az + 180, 360), horizontal.alt};  // there azimuth counts from south
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST(MoonCrossCheck, AgreesWithAnIndependentEphemeris) {
  std::mt19937 random(20240521);
  std::uniform_real_distribution<double> latitudes(-60, 70);
  std::uniform_real_distribution<double> longitudes(-180, 180);
  std::uniform_int_distribution<int> years(2020, 2030), months(1, 12), days(1, 28), hours(0, 23), minutes(0, 59);
  std::vector<double> elevationErrors, azimuthErrors;
  int tried = 0;
  while (elevationErrors.size() < 1000) {
    ASSERT_LT(++tried, 100000);
    double latitude = latitudes(random);
    double longitude = longitudes(random);
    ln_date when{years(random), months(random), days(random), hours(random), minutes(random), 0};
    MoonFigures ours = MoonPointingFigures(latitude, longitude, when.years, when.months, when.days, when.hours,
                                           when.minutes, 0);
    if (ours.elevation <= 5) continue;  // the cheap figure first: the reference is slow
    Pointing reference = ReferencePointing(latitude, longitude, when);
    double elevationError = std::fabs(ours.elevation - reference.elevation);
    double azimuthError = std::fabs(std::remainder(ours.azimuth - reference.azimuth, 360.0));
    EXPECT_LT(elevationError, 0.8) << latitude << " " << longitude << " " << when.years << "-" << when.months
                                   << "-" << when.days << " " << when.hours << ":" << when.minutes;
    EXPECT_LT(azimuthError, 4.0) << latitude << " " << longitude << " " << when.years << "-" << when.months
                                 << "-" << when.days << " " << when.hours << ":" << when.minutes
                                 << " elevation " << reference.elevation;
    elevationErrors.push_back(elevationError);
    azimuthErrors.push_back(azimuthError);
  }
  RecordProperty("elevation_median", std::to_string(Median(elevationErrors)));
  RecordProperty("elevation_worst", std::to_string(*std::max_element(elevationErrors.begin(), elevationErrors.end())));
  RecordProperty("azimuth_median", std::to_string(Median(azimuthErrors)));
  RecordProperty("azimuth_worst", std::to_string(*std::max_element(azimuthErrors.begin(), azimuthErrors.end())));
}

}  // namespace
}  // namespace nuv
