#include "sky/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sky/eme_details.h"

namespace nuv {
namespace {

TEST(EphemerisTime, TtFollowsTheLeapSecondTableAndBadDatesAreRefused) {
  struct Case {
    UtcInstant when;
    double ttMinusUtc;  // seconds
  };
  const Case cases[] = {
      {{2000, 1, 1, 12, 0, 0}, 64.184},
      {{2016, 12, 30, 12, 0, 0}, 68.184},
      {{2017, 1, 1, 0, 0, 0}, 69.184},
      {{2034, 6, 1, 0, 0, 0}, 69.184},  // past the table's horizon: still computed
  };
  for (const Case& c : cases) {
    EphemerisTime time = EphemerisTimeOf(c.when);
    ASSERT_TRUE(time.valid) << c.when.year;
    double seconds = ((time.tt1 - time.ut1) + (time.tt2 - time.ut2)) * 86400;
    EXPECT_NEAR(seconds, c.ttMinusUtc, 1e-4) << c.when.year;
  }
  EXPECT_FALSE(EphemerisTimeOf({2026, 13, 1, 0, 0, 0}).valid);
  EXPECT_FALSE(EphemerisTimeOf({2026, 4, 31, 0, 0, 0}).valid);
  EXPECT_FALSE(EphemerisTimeOf({2026, 0, 10, 0, 0, 0}).valid);
}

TEST(EphemerisUnits, FiguresComeInTheirStatedUnitsAndRanges) {
  const GroundStation fn42{42.520833, 70.958333};
  for (int hour = 0; hour < 24; hour += 3) {
    MoonPlace moon = MoonPlaceAt(EphemerisTimeOf({2026, 3, 2, hour, 0, 0}));
    EXPECT_GT(moon.distanceKm, 356000);
    EXPECT_LT(moon.distanceKm, 407000);
    EXPECT_LE(std::fabs(moon.declination), 29);
    StationMoon view = StationMoonOf(moon, fn42);
    EXPECT_GE(view.azimuth, 0);
    EXPECT_LT(view.azimuth, 360);
    EXPECT_LE(std::fabs(view.elevation), 90);
    // Topocentric: nearer than the geocentre by about the Earth's radius times the sine of the elevation.
    EXPECT_NEAR(moon.distanceKm - view.distanceKm, 6368 * std::sin(view.elevation / 57.2957795), 60);
    // The Moon's own motion is under 100 m/s along the line; the Earth's turn adds up to 465 cos(lat).
    EXPECT_LT(std::fabs(view.rangeRate), 500);
    EXPECT_GT(view.hourAngle, -180);
    EXPECT_LE(view.hourAngle, 180);
    EXPECT_GT(view.parallacticAngle, -180);
    EXPECT_LE(view.parallacticAngle, 180);
  }
  // Coming nearer by 100 m/s: the echo rises by 2 * 100 / c of 1296 MHz.
  EXPECT_NEAR(EchoDoppler(-100, 1296), 864.6, 0.1);
  EXPECT_NEAR(PathDoppler(-100, 50, 1296), 216.1, 0.1);
}

// Instants where the Moon is low in the east (rising) or in the west
// (setting); the expected shifts at 1296 MHz were worked out on the
// independent ephemeris by differencing its topocentric distance over 2 s.
TEST(EchoDoppler, RisingMoonGivesAPositiveShiftSettingANegativeOne) {
  struct Case {
    GroundStation station;
    UtcInstant when;
    bool rising;
    double referenceHz;
  };
  const Case cases[] = {
      {{42.520833, 70.958333}, {2026, 3, 2, 23, 0, 0}, true, 2405.5},
      {{52.0, -5.0}, {2026, 3, 1, 16, 0, 0}, true, 1940.1},
      {{-33.9, -18.4}, {2026, 3, 1, 17, 0, 0}, true, 2628.6},
      {{42.520833, 70.958333}, {2026, 3, 1, 10, 0, 0}, false, -2979.9},
      {{52.0, -5.0}, {2026, 3, 2, 5, 0, 0}, false, -2698.2},
      {{-33.9, -18.4}, {2026, 3, 3, 4, 0, 0}, false, -3477.9},
  };
  for (const Case& c : cases) {
    StationMoon view = StationMoonOf(MoonPlaceAt(EphemerisTimeOf(c.when)), c.station);
    double hz = EchoDoppler(view.rangeRate, 1296);
    SCOPED_TRACE(testing::Message() << c.station.latitude << " " << c.when.day << " " << c.when.hour);
    EXPECT_EQ(hz > 0, c.rising);
    EXPECT_EQ(view.hourAngle < 0, c.rising);  // east of the meridian
    EXPECT_NEAR(hz, c.referenceHz, 5);
  }
}

TEST(StandardRefraction, SaemundssonNearTheHorizonHeldBelowIt) {
  struct Case {
    double trueElevation;
    double arcMinutes;
  };
  const Case cases[] = {
      {0, 28.98}, {5, 9.67}, {10, 5.41}, {45, 1.01}, {90, 0}, {-1, 38.79}, {-5, 38.79}, {-90, 38.79},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(StandardRefraction(c.trueElevation) * 60, c.arcMinutes, 0.02) << c.trueElevation;
  // The refracted elevation keeps rising with the true one, so rise and set stay single crossings.
  double before = -10 + StandardRefraction(-10);
  for (double h = -9.95; h <= 90; h += 0.05) {
    double refracted = h + StandardRefraction(h);
    EXPECT_GT(refracted, before) << h;
    before = refracted;
  }
}

TEST(SkedFrequencyText, ReadsTheBookFieldAsMegahertz) {
  struct Case {
    const char* text;
    double mhz;  // 0: not a frequency
  };
  const Case cases[] = {
      {"1296", 1296}, {"144", 144},   {"432", 432},     {"50", 50},       {"2304", 2304},  {"432.", 432},
      {" 144", 144},  {"28", 28},     {"10G", 10368},   {"10g", 10368},   {"24G", 24048},  {"5.7G", 5760},
      {"2.3G", 2304}, {"3.4", 3400},  {"10", 10368},    {"24", 24048},    {"47G", 47088},  {"2.4G", 2400},
      {"432M", 432},  {"1.2", 1296},  {"",  0},         {"SSB", 0},       {"0", 0},
      {"10M", 0},     {"1.2.", 0},    {"-144", 0},      {"G", 0},         {"JT", 0},       {"14 4", 0},
      // Band names, in any case and with a blank or none.
      {"6m", 50},     {"4m", 70},     {"2m", 144},      {"2 M", 144},     {"1.25m", 222},  {"70cm", 432},
      {"70 CM", 432}, {"33cm", 902},  {"23cm", 1296},   {"23Cm", 1296},   {"13cm", 2304},  {"9cm", 3400},
      {"6cm", 5760},  {"3cm", 10368}, {"1.2cm", 24048}, {"1.2 cm", 24048},
      {"8m", 0},      {"2mm", 0},     {"cm", 0},        {"m", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFrequencyMHz(c.text).value_or(0), c.mhz) << '"' << c.text << '"';
  }
}

TEST(SkedFrequencyText, TheSkedFirstThenEachStationsListEntryThenAnAssumed1296) {
  SkedFrequency f = ChooseSkedFrequency("432", "1296", "144");
  EXPECT_EQ(f.source, FrequencySource::Sked);
  EXPECT_EQ(f.mhz, 432);
  f = ChooseSkedFrequency("SSB", "10G", "144");
  EXPECT_EQ(f.source, FrequencySource::StationA);
  EXPECT_EQ(f.mhz, 10368);
  f = ChooseSkedFrequency("", "", "144");
  EXPECT_EQ(f.source, FrequencySource::StationB);
  EXPECT_EQ(f.mhz, 144);
  f = ChooseSkedFrequency("?", "", "EME");
  EXPECT_EQ(f.source, FrequencySource::Assumed);
  EXPECT_EQ(f.mhz, AssumedFrequencyMHz);
}

}  // namespace
}  // namespace nuv
