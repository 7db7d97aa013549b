/*
 * Checks conversions between Maidenhead locators, degrees and coordinate texts, in both
 * directions, against tables of expected results. Degrees count north and west as positive, so an
 * eastern longitude is negative, the reverse of the usual map sign. A LocatorPoint holds a locator
 * together with its latitude and longitude, and the conversions that take one fill in or adjust
 * its parts in place.
 */
#include "sky/locator.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

// A short locator is completed first, so FN42 and FN42MM give the same pair; the sign of the
// degrees becomes the letter.
TEST(Locator, TextsFromLocator) {
  struct Case {
    const char* locator;
    const char* latText;
    const char* lonText;
  } cases[] = {
      {"FN42", "42.52 N", "70.96 W"},   {"FN42MM", "42.52 N", "70.96 W"}, {"JO", "55.52 N", "11.04 E"},
      {"AA00AA", "89.98 S", "179.96 W"}, {"RR99XX", "89.98 N", "179.96 E"}, {"FNX2", "42.52 N", "78.96 W"},
  };
  for (const Case& c : cases) {
    CoordinateTexts texts = TextsFromLocator(c.locator);
    EXPECT_EQ(texts.latText, c.latText) << c.locator;
    EXPECT_EQ(texts.lonText, c.lonText) << c.locator;
  }
}

// For FN42MM the longitude is 5*20 + 4*2 + 12/12 + 1/24 - 180 = -70.958333 counted east, stored as
// +70.958333. The 1/24, and 1/48 in latitude, are half a subsquare.
TEST(Locator, LocatorToLatLonGivesTheSubsquareCentre) {
  struct Case {
    const char* locator;
    const char* completed;
    double latitude;
    double longitude;
  } cases[] = {
      {"FN42", "FN42MM", 42.520833, 70.958333}, {"JO", "JO55MM", 55.520833, -11.041667},
      {"AA00AA", "AA00AA", -89.979167, 179.958333}, {"RR99XX", "RR99XX", 89.979167, -179.958333},
      {"FNX2", "FNX2MM", 42.520833, 78.958333},  // a letter in a digit place counts as 0
  };
  for (const Case& c : cases) {
    LocatorPoint point;
    LocatorToLatLon(c.locator, point);
    EXPECT_EQ(point.locator.str(), c.completed);
    EXPECT_NEAR(point.latitude, c.latitude, 1e-6) << c.locator;
    EXPECT_NEAR(point.longitude, c.longitude, 1e-6) << c.locator;
  }
}

// Lengths 3, 5, 0 and 7 are not taken as locators, so the second call leaves JO22MM and its centre
// from the first.
TEST(Locator, OtherLengthsWorkOnTheHeldLocator) {
  for (const char* odd : {"FN4", "FN42M", "", "FN42MMX"}) {
    LocatorPoint point;
    LocatorToLatLon("JO22", point);
    LocatorToLatLon(odd, point);
    EXPECT_EQ(point.locator.str(), "JO22MM") << odd;
    EXPECT_NEAR(point.latitude, 52.520833, 1e-6) << odd;
    EXPECT_NEAR(point.longitude, -5.041667, 1e-6) << odd;
  }
}

// An axis is shifted to start at 0 and then cut down in steps: 51.50 N is 141.5, giving O (14), 1
// and M (0.5*24 = 12). Text without a number counts as 0, hence JJ00AA for junk.
TEST(Locator, LocatorFromTexts) {
  struct Case {
    const char* latText;
    const char* lonText;
    const char* locator;
  } cases[] = {
      {"42.52 N", "70.96 W", "FN42MM"},  {"51.50 N", "0.12 W", "IO91WM"},  {"33.90 S", "151.20 E", "QF56OC"},
      {"0.00 N", "0.00 W", "JJ00AA"},    {"90.00 N", "5.00 W", "N POLE"},  {"90.00 S", "5.00 W", "S POLE"},
      {"10.00 N", "180.00 E", "AK00AA"}, {"10.00 N", "180.00 W", "AK00AA"}, {"42.55", "70.96 W", "FN42MM"},  // the last character goes: 42.5, not 42.55 (FN42MN)
     
      {"4 2 . 5 2 N", "7 0.9 6W", "FN42MM"}, {"42.52 n", "70.96 e", "FN42MM"},  // only capitals negate
      {"", "", "JJ00AA"},                {"junk", "W", "JJ00AA"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocatorFromTexts(c.latText, c.lonText), c.locator) << c.latText << " / " << c.lonText;
}

TEST(Locator, LatLonToLocatorEdges) {
  LocatorPoint point;
  point.latitude = 10;
  point.longitude = -180;
  LatLonToLocator(point);
  EXPECT_EQ(point.locator.str(), "AK00AA");
  // The argument is also output: -180 and 180 are one meridian, and the point is left holding the
  // positive form.
  EXPECT_EQ(point.longitude, 180);

  point = {};
  point.latitude = 89.99;
  LatLonToLocator(point);
  EXPECT_EQ(point.locator[1], 'R');

  // No range check: beyond 90 the letters run past R, and a figure no
  // integer holds still gives six defined characters.
  point = {};
  point.latitude = 95;
  LatLonToLocator(point);
  // 95 + 90 = 185, and 185/10 is letter 18 counted from A = 0, which is S.
  EXPECT_EQ(point.locator[1], 'S');
  point.latitude = 1e300;
  point.longitude = -1e300;
  LatLonToLocator(point);
  EXPECT_EQ(point.locator.size(), 6u);
}

// A coordinate on a square or subsquare edge falls into the square that starts
// there, on both axes, in every hemisphere; the poles have their own names.
TEST(Locator, CoordinatesOnAnEdgeStartTheirSquare) {
  // 33.75 S becomes 56.25 once 90 is added, and the remainder 0.25*24 = 6 gives G. Truncating the
  // negative figure itself would move towards the equator and pick another square.
  struct Case {
    const char* latText;
    const char* lonText;
    const char* locator;
  } cases[] = {
      {"42.00 N", "70.00 W", "FN52AA"},  {"52.00 N", "5.00 E", "JO22MA"},    {"42.25 N", "70.25 W", "FN42VG"},
      {"33.00 S", "151.00 E", "QF57MA"}, {"33.75 S", "151.75 E", "QF56VG"}, {"1.00 S", "2.00 W", "II99AA"},
      {"10.50 N", "20.00 E", "KK00AM"},  {"44.00 N", "178.00 W", "AN14AA"}, {"12.00 N", "2.00 E", "JK12AA"},
      {"70.00 S", "50.00 E", "LC50AA"},  {"60.00 N", "140.00 W", "CP00AA"}, {"45.50 N", "8.50 E", "JN45GM"},
      {"0.00 N", "0.00 W", "JJ00AA"},    {"89.99 N", "179.99 E", "RR99XX"}, {"89.99 S", "180.00 W", "AA00AA"},
      {"90.00 N", "10.00 W", "N POLE"},  {"90.00 S", "10.00 E", "S POLE"},
  };
  for (const Case& c : cases) EXPECT_EQ(LocatorFromTexts(c.latText, c.lonText), c.locator) << c.latText << " " << c.lonText;
}

TEST(Locator, ParseLatLonTextsWrapsTheLongitudeOnce) {
  LocatorPoint point;
  ParseLatLonTexts("10.00 N", "190.00 W", point);
  EXPECT_DOUBLE_EQ(point.longitude, -170);
  ParseLatLonTexts("10.00 N", "190.00 E", point);
  EXPECT_DOUBLE_EQ(point.longitude, 170);
  // One turn is taken off and no more: 900 - 360 = 540 stays outside -180 to 180.
  ParseLatLonTexts("10.00 N", "900.00 W", point);
  EXPECT_DOUBLE_EQ(point.longitude, 540);
  ParseLatLonTexts("33.90 S", "151.20 E", point);
  EXPECT_DOUBLE_EQ(point.latitude, -33.9);
  EXPECT_DOUBLE_EQ(point.longitude, -151.2);
}

TEST(Locator, FormatLatLonTexts) {
  LocatorPoint point;
  point.latitude = -33.904;
  point.longitude = -151.2;
  CoordinateTexts texts = FormatLatLonTexts(point);
  EXPECT_EQ(texts.latText, "33.90 S");
  EXPECT_EQ(texts.lonText, "151.20 E");
  point = {};
  texts = FormatLatLonTexts(point);
  EXPECT_EQ(texts.latText, "0.00 N");
  EXPECT_EQ(texts.lonText, "0.00 W");
}

TEST(Locator, ParseCoordinate) {
  struct Case {
    const char* text;
    double degrees;
  } cases[] = {
      {"42.52 N", 42.52}, {"70.96 W", 70.96}, {"11.04 E", -11.04}, {"33.90 S", -33.9}, {"190.00 W", 190},
      {"W", 0},           {"", 0},            {"42.5", 42},        {"1 2.5 E", -12.5}, {"x.y N", 0},
  };
  // The last character is dropped whatever it is, so 42.5 reads as 42; S and E negate, inner
  // blanks are skipped, and 190 is not wrapped here.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseCoordinate(c.text), c.degrees) << c.text;
}

}  // namespace
}  // namespace nuv
