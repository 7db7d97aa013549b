/*
 * Pins the Moon pointing and polarisation figures to known printed values and to the limits they
 * must keep. A date and time become a MoonState of angles; MoonElevation combines that state with
 * a station's place, and MoonPointing gives azimuth, elevation and polarisation as texts. The
 * polarisation texts of two stations then feed PathFigures, whose second text is the kind
 * PolarityClass grades. MoonElevation works in radians and the pointing calls take degrees, both
 * with west longitude positive.
 */
#include "sky/moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "common/real_text.h"
#include "sky/polarisation.h"

namespace nuv {
namespace {

constexpr double Degrees = 57.29577951;

// Rounds as well as formats, so 359.6 with no decimals becomes 360, and an azimuth text can read
// 360 rather than 0.
std::string Fixed(double value, int decimals) { return RealToText(value, 1, decimals); }

MoonState StateAt(int year, int month, int day, int hour, int minute) {
  return MoonStateAt(year, month, day, hour, minute, 0);
}

std::string Texts(const PointingTexts& t) { return t.azimuth + " " + t.elevation + " " + t.polarisation; }
// The joining space is there even when both parts are empty, so an absent path compares equal to a
// single space.
std::string Texts(const PathTexts& t) { return t.pol + " " + t.mnr; }
const char* ClassName(Polarity p) { return p == Polarity::Good ? "good" : p == Polarity::Poor ? "poor" : "bad"; }

// Every figure the net's stations compare, to the last printed digit, in double precision.
TEST(SkyFigures, ReproduceThePublishedExamples) {
  // Centre of FN42MM. The [&] rows refer to these two constants, so they must be called within
  // this test.
  const double fn42Lat = 42.520833;
  const double fn42Lon = 70.958333;
  // The day rows fit together: 53997 - 17472.5 + 0.5 = 36525 days, one Julian century.
  struct Example {
    const char* what;
    // std::function lets lambdas with and without captures share this column.
    std::function<std::string()> compute;
    const char* printed;
  } examples[] = {
      {"DayNumber 2000-01-01", [] { return Fixed(DayNumber(2000, 1, 1), 1); }, "53997.0"},
      {"DayNumber 1950-01-01", [] { return Fixed(DayNumber(1950, 1, 1), 1); }, "35735.0"},
      {"DayNumber 1900-01-01", [] { return Fixed(DayNumber(1900, 1, 1), 1); }, "17472.0"},
      {"DayNumber 1995-06-15", [] { return Fixed(DayNumber(1995, 6, 15), 1); }, "52336.0"},
      {"DayNumber 2100-02-28", [] { return Fixed(DayNumber(2100, 2, 28), 1); }, "90580.0"},
      {"DayFraction 12:00:00", [] { return Fixed(DayFraction(12, 0, 0), 4); }, "0.5000"},
      {"DayFraction 23:59:59", [] { return Fixed(DayFraction(23, 59, 59), 8); }, "0.99998843"},
      {"t at 2000-01-01 12:00",
       [] { return Fixed(DayNumber(2000, 1, 1) - 17472.5 + DayFraction(12, 0, 0), 1); }, "36525.0"},
      {"moon longitude", [] { return Fixed(StateAt(2000, 1, 1, 12, 0).moonLongitude * Degrees, 2); }, "223.31"},
      {"moon latitude", [] { return Fixed(StateAt(2000, 1, 1, 12, 0).moonLatitude * Degrees, 2); }, "5.18"},
      {"right ascension h", [] { return Fixed(StateAt(2000, 1, 1, 12, 0).rightAscension * Degrees / 15, 3); },
       "14.830"},
      {"declination", [] { return Fixed(StateAt(2000, 1, 1, 12, 0).declination * Degrees, 2); }, "-10.89"},
      {"sidereal time h", [] { return Fixed(StateAt(2000, 1, 1, 12, 0).siderealTime, 4); }, "18.6976"},
      {"FN42MM 2000-01-01 12:00", [&] { return Texts(MoonPointing(fn42Lat, fn42Lon, 2000, 1, 1, 12, 0, 0)); },
       "164 34.5 102.0"},
      {"FN42MM 2000-01-01 00:00", [&] { return Texts(MoonPointing(fn42Lat, fn42Lon, 2000, 1, 1, 0, 0, 0)); },
       "347 -56.3 80.1"},
      {"52N 5E 1995-06-15 22:30 geometric",
       [] {
         // MoonElevation also stores geometricAltitude in the state, so it must run before that
         // field is read; the corrected value it returns is dropped here. East is negative: 5 E is
         // passed as -5.
         MoonState state = StateAt(1995, 6, 15, 22, 30);
         MoonElevation(state, 52.0 / Degrees, -5.0 / Degrees);
         return Fixed(state.geometricAltitude * Degrees, 2);
       },
       "5.76"},
      {"52N 5E 1995-06-15 22:30 corrected",
       [] {
         MoonState state = StateAt(1995, 6, 15, 22, 30);
         // The returned value for the same instant is 0.14 degree lower than the geometric one,
         // about 0.0024 radian.
         return Fixed(MoonElevation(state, 52.0 / Degrees, -5.0 / Degrees) * Degrees, 2);
       },
       "5.62"},
      {"52N 5E 1995-06-15 22:30", [] { return Texts(MoonPointing(52.0, -5.0, 1995, 6, 15, 22, 30, 0)); },
       "123 5.6 122.3"},
      {"azimuth 359.6", [] { return Fixed(359.6, 0); }, "360"},
      {"path 102.0 / 56.0", [] { return Texts(PathFigures("102.0", "56.0")); }, "-46 25.0"},
      {"path 63.9 / 51.5", [] { return Texts(PathFigures("63.9", "51.5")); }, "-12 0.8"},
      {"class of 25.0", [] { return std::string(ClassName(PolarityClass("25.0"))); }, "bad"},
      {"class of 0.8", [] { return std::string(ClassName(PolarityClass("0.8"))); }, "good"},
      {"offset 100 20", [] { return Fixed(PolarisationOffset(100, 20), 0); }, "-80"},
      {"offset 20 100", [] { return Fixed(PolarisationOffset(20, 100), 0); }, "80"},
      {"offset 10 170", [] { return Fixed(PolarisationOffset(10, 170), 0); }, "-20"},
      {"offset 170 10", [] { return Fixed(PolarisationOffset(170, 10), 0); }, "-20"},
      {"offset 55 55", [] { return Fixed(PolarisationOffset(55, 55), 0); }, "0"},
      {"offset 0 90", [] { return Fixed(PolarisationOffset(0, 90), 0); }, "90"},
      {"offset 90 0", [] { return Fixed(PolarisationOffset(90, 0), 0); }, "-90"},
      {"mnr 30", [] { return Fixed(std::fabs(MnrFigure(30)), 1); }, "6.0"},
      {"mnr -30", [] { return Fixed(std::fabs(MnrFigure(-30)), 1); }, "6.0"},
      {"mnr 30 exact", [] { return Fixed(std::fabs(MnrFigure(30)), 2); }, "6.02"},
      {"mnr 60 exact", [] { return Fixed(std::fabs(MnrFigure(60)), 2); }, "6.02"},
      {"mnr 20", [] { return Fixed(std::fabs(MnrFigure(20)), 1); }, "2.3"},
      {"mnr 40", [] { return Fixed(std::fabs(MnrFigure(40)), 1); }, "15.2"},
      {"mnr 43", [] { return Fixed(std::fabs(MnrFigure(43)), 1); }, "23.1"},
      {"mnr 44", [] { return Fixed(std::fabs(MnrFigure(44)), 1); }, "25.0"},
      {"mnr 45", [] { return Fixed(std::fabs(MnrFigure(45)), 1); }, "25.0"},
      {"mnr 46", [] { return Fixed(std::fabs(MnrFigure(46)), 1); }, "25.0"},
      {"mnr -90", [] { return Fixed(std::fabs(MnrFigure(-90)), 1); }, "0.0"},
      {"mnr 0", [] { return Fixed(std::fabs(MnrFigure(0)), 1); }, "0.0"},
      {"mnr 90", [] { return Fixed(std::fabs(MnrFigure(90)), 1); }, "0.0"},
      {"path 30 apart", [] { return Texts(PathFigures("50.0", "80.0")); }, "30 6.0"},
      {"path -30 apart", [] { return Texts(PathFigures("80.0", "50.0")); }, "-30 6.0"},
      {"path equal", [] { return Texts(PathFigures("12.5", "12.5")); }, "0 0.0"},
      {"class of 3.0", [] { return std::string(ClassName(PolarityClass("3.0"))); }, "good"},
      {"class of 3.1", [] { return std::string(ClassName(PolarityClass("3.1"))); }, "poor"},
      {"class of 6.0", [] { return std::string(ClassName(PolarityClass("6.0"))); }, "poor"},
      {"class of 6.1", [] { return std::string(ClassName(PolarityClass("6.1"))); }, "bad"},
      {"class of -6.0", [] { return std::string(ClassName(PolarityClass("-6.0"))); }, "poor"},
      {"class of empty", [] { return std::string(ClassName(PolarityClass(""))); }, "good"},
      {"class of junk", [] { return std::string(ClassName(PolarityClass("x9"))); }, "good"},
  };
  // The mnr rows fit 20*log10|cos(2*offset)| held at 25: 30 gives cos 60 = 0.5 and so 6.02, while
  // 44 would give 29.1 and shows 25.0. fabs leaves their sign unchecked. Class limits are
  // inclusive, good to 3.0 and poor to 6.0, by size without sign, and text that is no number
  // grades good. An offset beyond 90 takes its size less 180, so 10 to 170 and 170 to 10 both give
  // -20.
  for (const Example& example : examples) EXPECT_EQ(example.compute(), example.printed) << example.what;
}

TEST(PathFigures, EmptyWhenAStationWasNotFound) {
  EXPECT_EQ(Texts(PathFigures("102.0", "")), " ");
  EXPECT_EQ(Texts(PathFigures("", "56.0")), " ");
  EXPECT_EQ(Texts(PathFigures("", "")), " ");
  // The figure is made for a station below the horizon as well: only the angle texts count.
  PointingTexts below = MoonPointing(42.520833, 70.958333, 2000, 1, 1, 0, 0, 0);
  PointingTexts above = MoonPointing(42.520833, 70.958333, 2000, 1, 1, 12, 0, 0);
  // 80.1 - 102.0 is -21.9, shown as -22. The 2.9 fits that rounded offset: cos 44 gives 2.86,
  // where cos 43.8 would give 2.83 and print 2.8.
  EXPECT_EQ(Texts(PathFigures(above.polarisation, below.polarisation)), "-22 2.9");
}

// For negative x, half a turn with the sign of y is added: (1, -1) has arctangent -pi/4, and
// adding pi makes 3*pi/4. With x = 0 there is no quotient, and the sign of y alone picks pi/2,
// -pi/2 or 0.
TEST(ArcTan2, QuadrantsAndTheAxis) {
  constexpr double Pi = std::numbers::pi;
  struct Case {
    double y;
    double x;
    double angle;
  } cases[] = {
      {1, 1, Pi / 4},  {1, -1, 3 * Pi / 4}, {-1, -1, -3 * Pi / 4}, {-1, 1, -Pi / 4},
      {0, -1, 0},      // not pi: the sign of y is 0
      {0, 1, 0},       {1, 0, Pi / 2},      {-2, 0, -Pi / 2},      {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ArcTan2(c.y, c.x), c.angle) << c.y << "," << c.x;
}

TEST(MoonElevation, HorizonTermOnlyInsideItsBand) {
  // A station on the equator at the Moon's meridian: the altitude is set by the declination alone.
  auto altitudes = [](double declination) {
    MoonState state;
    state.declination = declination;
    state.hourAngle = 0;
    double elevation = MoonElevation(state, 0, 0);
    // geometricAltitude is read after the call that fills it in; here it is pi/2 less the size of
    // the declination.
    return std::pair{state.geometricAltitude, elevation};
  };
  // The altitudes are about 0.371, 0.291, 0.071, 0.021, 0.011 and 1.371 radians, so the band
  // starts between 0.011 and 0.021 and ends between 0.291 and 0.371.
  struct Case {
    double declination;
    bool lowered;
  } cases[] = {{1.20, false}, {1.28, true}, {1.50, true}, {1.55, true}, {1.56, false}, {-0.2, false}};
  for (const Case& c : cases) {
    auto [geometric, elevation] = altitudes(c.declination);
    if (c.lowered) {
      EXPECT_LT(elevation, geometric) << c.declination;
      EXPECT_GT(geometric - elevation, 0.0009) << c.declination;
      EXPECT_LT(geometric - elevation, 0.0099) << c.declination;
    } else {
      // Exact equality, since outside the band nothing is taken from the geometric value.
      EXPECT_EQ(elevation, geometric) << c.declination;
    }
  }
}

// 28 days cover a little more than one circuit of the Moon, about 27.3 days, so its declination
// swings through both extremes.
TEST(MoonAzimuth, StaysInItsRangeAndTheAngleInItsOwn) {
  for (int day = 1; day <= 28; day += 3) {
    for (int hour = 0; hour < 24; hour += 5) {
      for (double latitude : {-89.0, -33.9, 0.0, 42.52, 89.9}) {
        MoonFigures figures = MoonPointingFigures(latitude, 70.96, 2024, 7, day, hour, 17, 0);
        // Due north is 360, not 0, and the small excess leaves room for rounding. Polarisation has
        // it the other way: 0 is included and 180 is not.
        EXPECT_GT(figures.azimuth, 0);
        EXPECT_LE(figures.azimuth, 360.0001);
        EXPECT_GE(figures.polarisation, 0);
        EXPECT_LT(figures.polarisation, 180);
        EXPECT_TRUE(std::isfinite(figures.elevation));
      }
    }
  }
}

}  // namespace
}  // namespace nuv
