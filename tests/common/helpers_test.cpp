#include "common/helpers.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace nuv {
namespace {

TEST(TextToInt, ReadsOnlyWholeNumbers) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"12", 12},     {"  7", 7},     {"-5", -5},     {"+3", 3},  {"$1F", 31},          {"$ff", 255},
      {"7 ", 0},      {"", 0},        {"   ", 0},     {"12X5", 0}, {"2147483647", 2147483647},
      {"2147483648", 0}, {"-2147483648", INT32_MIN}, {"-", 0},   {"$", 0},  {"0x10", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Padding, NeverTruncates) {
  EXPECT_EQ(PadLeft("7", '0', 2), "07");
  EXPECT_EQ(PadLeft("123", '0', 2), "123");
  EXPECT_EQ(PadRight("AB", ' ', 4), "AB  ");
  EXPECT_EQ(PadRight("ABCDE", ' ', 4), "ABCDE");
  EXPECT_EQ(IntToText(-42), "-42");
  EXPECT_EQ(IntToText(0), "0");
}

TEST(NextField, RepeatsTheRestWhenNoCommaIsLeft) {
  std::string line = "AA1XX,BB2YY";
  EXPECT_EQ(NextField(line), "AA1XX");
  EXPECT_EQ(NextField(line), "BB2YY");
  EXPECT_EQ(NextField(line), "BB2YY");
  std::string empty = ",,x";
  EXPECT_EQ(NextField(empty), "");
  EXPECT_EQ(NextField(empty), "");
  EXPECT_EQ(NextField(empty), "x");
}

TEST(Text, CutsWhatIsAssigned) {
  Text<4> freq = "1296000";
  EXPECT_EQ(freq.str(), "1296");
  freq = std::string("14");
  EXPECT_EQ(freq.str(), "14");
  EXPECT_LT(Text<11>("SM"), Text<11>("SM5"));
  EXPECT_LT(Text<11>("Z"), Text<11>("\xC4"));  // unsigned bytes
}

}  // namespace
}  // namespace nuv
