#include "sky/polarisation.h"

#include <gtest/gtest.h>

#include <numbers>

namespace nuv {
namespace {

TEST(PolarisationAngle, FoldsTheArctangentIntoItsRange) {
  // A positive arctangent lands in (90, 180), a negative one in (0, 90).
  EXPECT_NEAR(PolarisationAngle(0.5, 1.0, 0.2), 180 - 26.9633, 0.0001);
  EXPECT_NEAR(PolarisationAngle(-0.5, 1.0, 0.2), 37.3743, 0.0001);
}

TEST(PolarisationAngle, DueNorthOrAtAPole) {
  constexpr double Pi = std::numbers::pi;
  // The Moon exactly due north: the limit of the arctangent, 90 degrees either side.
  EXPECT_DOUBLE_EQ(PolarisationAngle(0.8, 0, 0.1), 90);
  EXPECT_DOUBLE_EQ(PolarisationAngle(0.1, 0, 0.8), 90);
  EXPECT_DOUBLE_EQ(PolarisationAngle(0.3, 0, 0.3), 0);
  // Due south and at the pole the double figures stay clear of zero and stay finite.
  EXPECT_NEAR(PolarisationAngle(0.8, Pi, 0.1), 90, 1e-6);
  EXPECT_NEAR(PolarisationAngle(Pi / 2, 1.0, 0.4), 90, 1e-6);
}

}  // namespace
}  // namespace nuv
