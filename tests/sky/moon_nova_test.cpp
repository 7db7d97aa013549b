// The pointing figures beside an independent, higher-precision ephemeris. The
// net's theory is a low-precision one (fixed obliquity and Moon distance, ten
// periodic terms); this bounds its error where an antenna is pointed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "sky/moon.h"
#include "support/nova_reference.h"

namespace nuv {
namespace {

using test::NovaPointing;

// The reference's own TT - UT.
NovaPointing ReferencePointing(double latitude, double westLongitude, const ln_date& when) {
  // libnova takes a pointer to a non-const date, hence the copy.
  ln_date date = when;
  double jd = ln_get_julian_day(&date);
  return test::NovaTopocentric(latitude, westLongitude, jd, ln_get_jde(jd));
}

// Sorts its own copy, leaving the caller's order alone. For an even count this is the upper middle
// value, index 500 of 1000; the vector must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST(MoonCrossCheck, AgreesWithAnIndependentEphemeris) {
  // The fixed seed repeats the same draws on each run with the same standard library.
  std::mt19937 random(20240521);
  std::uniform_real_distribution<double> latitudes(-60, 70);
  std::uniform_real_distribution<double> longitudes(-180, 180);
  // Days stop at 28 so that a drawn date exists in any month.
  std::uniform_int_distribution<int> years(2020, 2030), months(1, 12), days(1, 28), hours(0, 23), minutes(0, 59);
  std::vector<double> elevationErrors, azimuthErrors;
  int tried = 0;
  while (elevationErrors.size() < 1000) {
    // Draws with the Moon low are thrown away, so the cap ends the test if too few are accepted.
    ASSERT_LT(++tried, 100000);
    double latitude = latitudes(random);
    double longitude = longitudes(random);
    // Braces evaluate their items left to right, which fixes the order of the draws.
    ln_date when{years(random), months(random), days(random), hours(random), minutes(random), 0};
    MoonFigures ours = MoonPointingFigures(latitude, longitude, when.years, when.months, when.days, when.hours,
                                           when.minutes, 0);
    if (ours.elevation <= 5) continue;  // the cheap figure first: the reference is slow
    NovaPointing reference = ReferencePointing(latitude, longitude, when);
    double elevationError = std::fabs(ours.elevation - reference.elevation);
    // remainder brings the difference into -180 to 180 across north: 359.5 against 0.5 counts as 1
    // degree, not 359.
    double azimuthError = std::fabs(std::remainder(ours.azimuth - reference.azimuth, 360.0));
    EXPECT_LT(elevationError, 0.8) << latitude << " " << longitude << " " << when.years << "-" << when.months
                                   << "-" << when.days << " " << when.hours << ":" << when.minutes;
    // Azimuth circles shrink towards the zenith, so the same error on the sky grows by about
    // 1/cos(elevation) in azimuth and needs a wider limit.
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
