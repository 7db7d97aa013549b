// The precise ephemeris beside an independent one: a different lunar theory
// (ELP 2000-82), precession and sidereal time of its own, and the station's
// place on the ellipsoid worked out here. Where they agree to a fraction of a
// dish's beam and a few hertz of Doppler, neither has a gross fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "sky/ephemeris.h"
#include "support/nova_reference.h"

namespace nuv {
namespace {

constexpr double Radian = 180 / std::numbers::pi;
// TT - UTC from 2017 on: no leap second has been announced since.
constexpr double TtMinusUtc = 69.184;

struct Reference {
  double azimuth;
  double elevation;
  double distanceKm;  // topocentric
};

double TopocentricDistanceKm(double latitude, double westLongitude, double jd) {
  return test::NovaTopocentricDistanceKm(latitude, westLongitude, jd, jd + TtMinusUtc / 86400);
}

Reference ReferenceAt(double latitude, double westLongitude, double jd) {
  test::NovaPointing pointing = test::NovaTopocentric(latitude, westLongitude, jd, jd + TtMinusUtc / 86400);
  return {pointing.azimuth, pointing.elevation, TopocentricDistanceKm(latitude, westLongitude, jd)};
}

// The echo Doppler at 1296 MHz from the distance one second either side.
double ReferenceEchoDoppler(double latitude, double westLongitude, double jd) {
  double rate = (TopocentricDistanceKm(latitude, westLongitude, jd + 1 / 86400.0) -
                 TopocentricDistanceKm(latitude, westLongitude, jd - 1 / 86400.0)) *
                1000 / 2;
  return -2 * rate / SpeedOfLight * 1296e6;
}

struct Spread {
  std::vector<double> values;
  double Median() {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
  double Worst() const { return *std::max_element(values.begin(), values.end()); }
};

TEST(EphemerisCrossCheck, AgreesWithAnIndependentEphemerisOn1000StationsAndTimes) {
  std::mt19937 random(20250117);
  std::uniform_real_distribution<double> latitudes(-75, 75), longitudes(-180, 180), seconds(0, 60);
  std::uniform_int_distribution<int> years(2020, 2035), months(1, 12), days(1, 28), hours(0, 23), minutes(0, 59);
  Spread azimuth, elevation, distance, doppler;
  for (int i = 0; i < 1000; ++i) {
    GroundStation station{latitudes(random), longitudes(random)};
    UtcInstant when{years(random), months(random), days(random), hours(random), minutes(random), seconds(random)};
    EphemerisTime time = EphemerisTimeOf(when);
    ASSERT_TRUE(time.valid);
    StationMoon ours = StationMoonOf(MoonPlaceAt(time), station);
    ln_date date{when.year, when.month, when.day, when.hour, when.minute, when.second};
    double jd = ln_get_julian_day(&date);
    Reference reference = ReferenceAt(station.latitude, station.longitude, jd);
    // The azimuth as an angle on the sky: near the zenith any small error turns it round.
    double az = std::fabs(std::remainder(ours.azimuth - reference.azimuth, 360.0)) *
                std::cos(reference.elevation / Radian);
    double el = std::fabs(ours.elevation - reference.elevation);
    double km = std::fabs(ours.distanceKm - reference.distanceKm);
    double hz = std::fabs(EchoDoppler(ours.rangeRate, 1296) -
                          ReferenceEchoDoppler(station.latitude, station.longitude, jd));
    SCOPED_TRACE(testing::Message() << station.latitude << " " << station.longitude << " " << when.year << "-"
                                    << when.month << "-" << when.day << " " << when.hour << ":" << when.minute
                                    << ":" << when.second);
    EXPECT_LT(az, 0.05);
    EXPECT_LT(el, 0.05);
    EXPECT_LT(km, 20);
    EXPECT_LT(hz, 5);
    azimuth.values.push_back(az);
    elevation.values.push_back(el);
    distance.values.push_back(km);
    doppler.values.push_back(hz);
  }
  std::printf("azimuth on the sky: median %.5f worst %.5f degrees\n", azimuth.Median(), azimuth.Worst());
  std::printf("elevation: median %.5f worst %.5f degrees\n", elevation.Median(), elevation.Worst());
  std::printf("distance: median %.3f worst %.3f km\n", distance.Median(), distance.Worst());
  std::printf("echo Doppler at 1296 MHz: median %.3f worst %.3f Hz\n", doppler.Median(), doppler.Worst());
  RecordProperty("azimuth_worst", std::to_string(azimuth.Worst()));
  RecordProperty("elevation_worst", std::to_string(elevation.Worst()));
  RecordProperty("distance_worst_km", std::to_string(distance.Worst()));
  RecordProperty("doppler_worst_hz", std::to_string(doppler.Worst()));
}

}  // namespace
}  // namespace nuv
