/*
 * Checks the conversions between numbers and text, along with the date forms and the blank
 * stripping, mostly by tables of input and expected result. Fixed-point output is also compared
 * with std::to_chars over a seeded run of values. The edges are fixed too: an unreadable number
 * becomes zero, and overlong output is cut.
 */
#include "common/real_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>


namespace nuv {
namespace {

// The width is a minimum: 7.5 in six columns gets three blanks in front, while 1234.5 in three
// keeps all six characters. A negative zero loses its sign, but -0.04 rounded to one decimal keeps
// it.
TEST(RealToText, FixedPointRightAligned) {
  struct Case {
    double value;
    int width;
    int decimals;
    const char* text;
  } cases[] = {
      {-0.25, 1, 1, "-0.2"},  // halfway: the binary value is exact, ties go to even
      {3, 1, 0, "3"},         {164.023, 1, 0, "164"},  {359.6, 1, 0, "360"},   {34.48124, 1, 1, "34.5"},
      {-56.3, 1, 1, "-56.3"}, {42.520833, 1, 2, "42.52"}, {0.0, 1, 2, "0.00"}, {-0.0, 1, 1, "0.0"},
      {-0.04, 1, 1, "-0.0"},  {7.5, 6, 1, "   7.5"},   {1234.5, 3, 1, "1234.5"}, {-46, 1, 0, "-46"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RealToText(c.value, c.width, c.decimals), c.text) << c.value << " " << c.width << " " << c.decimals;
}

// Figures the screens show are made in whole numbers where that is sure;
// every text must still be the correctly rounded one, ties to even.
TEST(RealToText, EveryFigureAsTheGeneralConversionGivesIt) {
  auto general = [](double value, int decimals) {
    char buffer[400];
    // std::to_chars would write -0.0 with its sign, so a zero of either sign goes in as plain 0.0.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value, std::chars_format::fixed, decimals).ptr;
    return std::string(buffer, end);
  };
  std::mt19937_64 random(11);
  std::vector<double> values = {0.5,    1.5,     2.5,   0.05,  0.15,  0.25, 0.35, 1.005, 2.675, 0.0005, 0.0015,
                                359.95, 359.995, 999999.5, 999999.4999, 1e6, -1e6, 123456.789, 1e-9, -1e-9, 0.95};
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, static_cast<double>(random() % 9) - 3);
    double value = std::uniform_real_distribution<double>(-magnitude, magnitude)(random);
    if (i % 4 == 0) value = std::round(value * 2000) / 2000;  // on or next to halves of the last decimal
    values.push_back(value);
  }
  // The loop walks a copy, because push_back may move the vector's storage under the iterators.
  for (double value : std::vector<double>(values)) values.push_back(-value);
  for (double value : values)
    for (int decimals = 0; decimals <= 4; ++decimals)
      ASSERT_EQ(RealToText(value, 1, decimals), general(value, decimals)) << value << " " << decimals;
}

// In full, 1e300 with two decimals takes 304 characters and the padded 1 takes 300; both are cut
// to 255.
TEST(RealToText, HugeValuesStayWithinOneText) {
  EXPECT_EQ(RealToText(1e300, 1, 2).size(), 255u);
  EXPECT_EQ(RealToText(1, 300, 0).size(), 255u);
}

// Leading blanks are skipped, but a trailing one makes the result zero, so the value alone does
// not tell a refused text from a written 0.
TEST(TextToReal, OneWholeDecimalNumberOrZero) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"  1.5", 1.5}, {"1.5X", 0},   {"1.5 ", 0},     {"42.", 42},   {".5", 0.5},    {"-12.25", -12.25},
      {"+3", 3},      {"1e3", 1000}, {"2.5E-1", 0.25}, {"1e", 0},    {"e5", 0},      {"", 0},
      {"   ", 0},     {"-", 0},      {".", 0},         {"nan", 0},   {"inf", 0},     {"0x10", 0},
      {"1e999", 0},   {"1,5", 0},    {"--1", 0},       {"5 N", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << '"' << c.text << '"';
}

// Form 1 ends after ten characters, which cuts the year 12345 to 1234; form 3 gives an empty text.
TEST(DateText, BothFormsOfToday) {
  EXPECT_EQ(DateText(1, Date{2026, 3, 5}), "03-05-2026");
  EXPECT_EQ(DateText(2, Date{2026, 3, 5}), "March 5 ,2026");
  EXPECT_EQ(DateText(2, Date{2026, 12, 21}), "December 21 ,2026");
  EXPECT_EQ(DateText(1, Date{2026, 12, 21}), "12-21-2026");
  EXPECT_EQ(DateText(1, Date{12345, 1, 9}), "01-09-1234");
  EXPECT_EQ(DateText(3, Date{2026, 3, 5}), "");
}

TEST(StripBlanks, RemovesOnlyBlanks) {
  EXPECT_EQ(StripBlanks("X Y Z"), "XYZ");
  EXPECT_EQ(StripBlanks("  42.52 N "), "42.52N");
  EXPECT_EQ(StripBlanks("A\tB"), "A\tB");
  EXPECT_EQ(StripBlanks("   "), "");
}

}  // namespace
}  // namespace nuv
