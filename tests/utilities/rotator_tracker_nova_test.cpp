// The position the real daemon reads back after tracking, beside the Moon of
// an independent ephemeris for the same station and instant.
#include <gtest/gtest.h>

#include "support/nova_reference.h"
#include "support/rotator_watch.h"
#include "support/rotctld_daemon.h"
#include "utilities/rotator_tracker.h"

namespace nuv {
namespace {

TEST(RotatorTrackerCrossCheck, TheRotatorStandsOnTheMoonOfAnIndependentEphemeris) {
  test::RotctldDaemon daemon;
  RotatorSettings settings;
  settings.address = *ReadRotatorAddress(daemon.address());
  const GroundStation station{-35, -150};
  const UtcInstant when{2026, 12, 21, 10, 0, 0};
  RotatorTracker tracker(settings, station, test::SteadyMilliseconds);

  ln_date date{when.year, when.month, when.day, when.hour, when.minute, when.second};
  const double jd = ln_get_julian_day(&date);
  constexpr double TtMinusUtc = 69.184;
  const test::NovaPointing moon = test::NovaTopocentric(station.latitude, station.longitude, jd, jd + TtMinusUtc / 86400);
  ASSERT_GT(moon.elevation, 10);  // well up: refraction is a tenth of a degree at most

  const double within = 1.0 + settings.limits.step;
  const std::optional<Pointing> position =
      test::SettledPosition(tracker, settings.address, when, {moon.azimuth, moon.elevation}, within);
  ASSERT_TRUE(position);
  EXPECT_NEAR(position->azimuth, moon.azimuth, within);
  EXPECT_NEAR(position->elevation, moon.elevation, within);
  tracker.Stop();
}

}  // namespace
}  // namespace nuv
