// The rotator's settings in STATION.CFG: what the command line sets is kept
// and read back; a value out of bounds or unreadable falls back to its default.
#include "skeds/rotator_settings.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

TEST(RotatorSettings, TheChoiceIsKeptAndReadBack) {
  StationFile station;
  EXPECT_EQ(RotatorSettingsOf(station), RotatorSettings{});
  RotatorChoice choice;
  choice.address = RotatorAddress{"shack", 4600};
  choice.minElevation = 2.5;
  choice.step = 0.5;
  choice.leadMinutes = 5;
  choice.azimuth = AxisRange{-180, 180};
  choice.elevation = AxisRange{0, 180};
  KeepRotatorChoice(station, choice);
  // The raw text is checked as well as the values read back, because a writer and a reader that
  // shared the same mistake would still agree with each other.
  EXPECT_EQ(station.Get("ROTATOR"), "shack:4600");
  EXPECT_EQ(station.Get("ROTATOR_AZ"), "-180:180");
  const RotatorSettings read = RotatorSettingsOf(station);
  // Comparing whole settings means that a field the choice does not set must read back as its
  // default.
  EXPECT_EQ(read, WithChoice(RotatorSettings{}, choice));
  EXPECT_EQ(read.limits.step, 0.5);
  EXPECT_EQ(read.leadMinutes, 5);
}

TEST(RotatorSettings, UnreadableValuesHaveTheirDefaults) {
  StationFile station;
  // Each value breaks a rule of its own: port 99999 is past 65535, "2x" has a letter after the
  // number, "360:0" runs backwards and "0-90" lacks the colon.
  for (auto [key, value] : {std::pair{"ROTATOR", "host:99999"}, {"ROTATOR_MIN_EL", "95"}, {"ROTATOR_STEP", "0"},
                            {"ROTATOR_LEAD", "2x"}, {"ROTATOR_AZ", "360:0"}, {"ROTATOR_EL", "0-90"}})
    station.Set(key, value);
  EXPECT_EQ(RotatorSettingsOf(station), RotatorSettings{});
}

TEST(RotatorSettings, RangesAndDegrees) {
  EXPECT_EQ(ReadAxisRange("0:450", -360, 720), (AxisRange{0, 450}));
  EXPECT_EQ(ReadAxisRange("-180:180", -360, 720), (AxisRange{-180, 180}));
  // "90:90" shows that the low end must lie strictly below the high one; "0:800" passes the bound
  // of 720.
  for (const char* bad : {"", "90", "90:90", "10:5", "0:800", "a:b", "0:90 "})
    EXPECT_FALSE(ReadAxisRange(bad, -360, 720)) << bad;
  EXPECT_EQ(ReadDegrees("-2.5", -10, 90), -2.5);
  // NaN compares false with both bounds, so a plain test for "too low or too high" would let it
  // through.
  EXPECT_FALSE(ReadDegrees("nan", -10, 90));
}

}  // namespace
}  // namespace nuv
