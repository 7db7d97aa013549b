#include "common/helpers.h"

#include <gtest/gtest.h>

#include <array>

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
      // long runs of digits, below and above eighteen of them
      {"000000000000000007", 7}, {"999999999999999999", 0}, {"0000000000000000012", 12},
      {"99999999999999999999999", 0},
      // eight at a time: a stamp, and a byte just outside the digits anywhere in the eight
      {"1570075764", 1570075764}, {"12345678", 12345678}, {"9876543210", 0}, {"1234:678", 0},
      {"/2345678", 0}, {"1234567\xb0", 0}, {"12345678 ", 0}, {"123456781234567", 0},
      // ten: eight at a time, then the last two
      {"0000000012", 12}, {"157007576/", 0}, {"15700757:4", 0}, {"4294967299", 0},
      // two characters, as months, days and halves of times are written
      {"09", 9}, {"/9", 0}, {"9:", 0}, {" 9", 9}, {"-9", -9}, {"$A", 10},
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

TEST(TwoDigits, LeadingZeroAndNeverCut) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {12, "12"}, {59, "59"}, {123, "123"}, {255, "255"}, {-5, "-5"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TwoDigits(c.value), c.text) << c.value;
    std::string line = "x,";
    AppendTwoDigits(line, c.value);
    EXPECT_EQ(line, std::string("x,") + c.text) << c.value;
  }
}

TEST(CommaToSemicolon, NoFieldCanSplitItsLine) {
  struct Case {
    const char* field;
    const char* stored;
  } cases[] = {{"", ""}, {"W1ABC", "W1ABC"}, {",", ";"}, {"A,B,,C", "A;B;;C"}, {"a;b", "a;b"}, {"\xC4,", "\xC4;"}};
  std::string line;
  std::string expected;
  for (const Case& c : cases) {
    EXPECT_EQ(CommaToSemicolon(c.field), c.stored) << c.field;
    AppendField(line, c.field);
    expected += std::string(c.stored) + ",";
  }
  EXPECT_EQ(line, expected);
  // The written line reads back field by field.
  for (const Case& c : cases) EXPECT_EQ(NextField(line), c.stored) << c.field;
  EXPECT_EQ(CommaToSemicolon(','), ';');
  EXPECT_EQ(CommaToSemicolon('.'), '.');
}

TEST(CaseFolding, AsciiLettersOnly) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"", "", ""},
      {"dir.nuv", "DIR.NUV", "dir.nuv"},
      {"Vk2/w1aBc", "VK2/W1ABC", "vk2/w1abc"},
      {"@[`{", "@[`{", "@[`{"},             // the neighbours of the letters
      {"\x84\x8E\x81", "\x84\x8E\x81", "\x84\x8E\x81"},  // code page 437 letters stay
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
    EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
    EXPECT_TRUE(SameIgnoringCase(c.upper, c.lower)) << c.text;
    EXPECT_TRUE(SameIgnoringCase(c.text, c.upper)) << c.text;
  }
  EXPECT_FALSE(SameIgnoringCase("MYQSOS.NUV", "MYQSOS.NU"));
  EXPECT_FALSE(SameIgnoringCase("@", "`"));
  EXPECT_FALSE(SameIgnoringCase("\x84", "\x8E"));
  // The same rule for every width of code: key codes and code points.
  EXPECT_EQ(UpperChar(uint16_t{'q'}), uint16_t{'Q'});
  EXPECT_EQ(UpperChar(uint16_t{3000 + 'q'}), uint16_t{3000 + 'q'});
  EXPECT_EQ(LowerChar(char32_t{'M'}), char32_t{'m'});
  EXPECT_EQ(UpperChar(char32_t{0xE4}), char32_t{0xE4});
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

// Every length from empty to past the width, over an old text of another
// length: the bytes kept are the first ones, and the packed form has zeros after them.
template <std::size_t N>
void ExpectEveryLengthKeptExactly() {
  const std::string source = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
  for (std::size_t size = 0; size <= N + 2; ++size) {
    Text<N> text = std::string(N, '#');
    text.assign(std::string_view(source).substr(0, size));
    const std::string kept = source.substr(0, std::min(size, N));
    EXPECT_EQ(text.str(), kept) << N << " " << size;
    std::array<uint8_t, N + 1> packed{};
    text.ToPacked(packed.data());
    EXPECT_EQ(packed[0], kept.size());
    EXPECT_EQ(std::string(packed.begin() + 1, packed.end()), kept + std::string(N - kept.size(), '\0'));
  }
}

TEST(Text, KeepsExactlyTheFirstBytesAtEveryLength) {
  ExpectEveryLengthKeptExactly<1>();
  ExpectEveryLengthKeptExactly<2>();
  ExpectEveryLengthKeptExactly<4>();
  ExpectEveryLengthKeptExactly<7>();
  ExpectEveryLengthKeptExactly<11>();
  ExpectEveryLengthKeptExactly<25>();
  ExpectEveryLengthKeptExactly<40>();
}

}  // namespace
}  // namespace nuv
