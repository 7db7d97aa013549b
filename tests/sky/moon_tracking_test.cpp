// Where the rotator is sent: the azimuth within the rotator's travel, the step,
// the lead before a sked, and the Moon below the limit.
#include "sky/moon_tracking.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

TEST(MoonTracking, AzimuthFallsInTheRotatorsTravel) {
  struct Case {
    double azimuth;
    AxisRange range;
    std::optional<double> present;
    double expected;
  };
  const Case cases[] = {
      {123.4, {0, 360}, std::nullopt, 123.4},
      {350, {-180, 180}, std::nullopt, -10},      // stopped in the north
      {10, {0, 450}, 400.0, 370},                  // in the overlap: no turn back round
      {10, {0, 450}, 20.0, 10},
      {100, {0, 450}, std::nullopt, 100},
      {320, {0, 300}, std::nullopt, 300},           // out of travel: the nearer end
      {20, {40, 300}, std::nullopt, 40},
      {350, {40, 300}, std::nullopt, 40},           // nearer to 40 round north than to 300
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(AzimuthInRange(c.azimuth, c.range, c.present), c.expected)
        << c.azimuth << " in " << c.range.low << "-" << c.range.high;
}

TEST(MoonTracking, ANewPositionOnlyPastTheStep) {
  EXPECT_TRUE(TargetMoved(std::nullopt, {10, 10}, 1));
  EXPECT_FALSE(TargetMoved(Pointing{10, 10}, {10.9, 9.1}, 1));
  EXPECT_TRUE(TargetMoved(Pointing{10, 10}, {11.1, 10}, 1));
  EXPECT_TRUE(TargetMoved(Pointing{10, 10}, {10, 8.9}, 1));
  EXPECT_TRUE(TargetMoved(Pointing{10, 10}, {10.2, 10}, 0.1));
}

TEST(MoonTracking, ASkedWithinTheLeadIsPointedAtItsStart) {
  EXPECT_EQ(PointingLead(std::nullopt, 2), 0);
  EXPECT_EQ(PointingLead(120, 2), 120);
  EXPECT_EQ(PointingLead(121, 2), 0);
  EXPECT_EQ(PointingLead(0, 2), 0);    // under way: the Moon of now
  EXPECT_EQ(PointingLead(-60, 2), 0);
  EXPECT_EQ(PointingLead(30, 0), 0);   // no lead asked for
}

TEST(MoonTracking, TargetIsTheMoonWithinTheLimits) {
  const GroundStation station{-35, -150};  // 35 S, 150 E
  const EphemerisTime high = EphemerisTimeOf({2026, 12, 21, 10, 0, 0});
  const StationMoon moon = StationMoonOf(MoonPlaceAt(high), station);
  TrackingLimits limits;
  TrackTarget target = TrackTargetAt(station, high, limits, std::nullopt);
  EXPECT_FALSE(target.below);
  EXPECT_DOUBLE_EQ(target.moon.azimuth, moon.azimuth);
  EXPECT_DOUBLE_EQ(target.moon.elevation, moon.refractedElevation);
  EXPECT_DOUBLE_EQ(target.rotator.azimuth, moon.azimuth);

  limits.elevation = {0, 20};  // a rotator that stops short of the Moon
  limits.minElevation = 5;
  target = TrackTargetAt(station, high, limits, std::nullopt);
  EXPECT_FALSE(target.below);
  EXPECT_DOUBLE_EQ(target.rotator.elevation, 20);

  limits.minElevation = moon.refractedElevation + 1;
  EXPECT_TRUE(TrackTargetAt(station, high, limits, std::nullopt).below);
}

}  // namespace
}  // namespace nuv
