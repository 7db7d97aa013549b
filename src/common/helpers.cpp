/*
 * Converts between text and the values that the comma-separated lines hold. Numbers take a fast
 * path for plain digits, which hands the whole text to TextToIntInFull at the first other
 * character, so that signs, spaces and hexadecimal are handled in one place. AppendField and
 * NextField are the two sides of the line format: a comma inside a field is written as a
 * semicolon, so a comma always ends a field. Unreadable or out-of-range numbers become 0 instead
 * of an error.
 */
#include "common/helpers.h"

#include <algorithm>
#include <charconv>
#include <limits>


namespace nuv {

std::string IntToText(int32_t value) { return std::to_string(value); }

namespace {

// The eight digits at `p` as a number, or -1 when any byte is not a digit:
// each byte less '0' is 0-9 exactly when no byte borrows and none passes 9.
[[gnu::always_inline]] inline int64_t EightDigits(const char* p) {
  // Eight bytes must be readable at p, in any alignment. The steps below need the first digit in
  // the lowest byte, hence the little-endian test in the caller.
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  const uint64_t digits = word - 0x3030303030303030u;
  if (((digits | (digits + 0x7676767676767676u)) & 0x8080808080808080u) != 0) return -1;
  // Pairs, then fours, then all eight, the first digit the most significant.
  uint64_t v = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
  // For "12345678" the lanes hold 12, 34, 56 and 78 before this step and 1234 and 5678 after it;
  // the last step makes 1234 * 10000 + 5678.
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
  return static_cast<int64_t>((v * 10000 + (v >> 32)) & 0xFFFFFFFFu);
}

}  // namespace

int32_t TextToIntOfDigits(std::string_view text) {
  int64_t value = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // A stamp of ten digits, as every line of the book ends with: eight at
    // once, then two.
    if (text.size() == 10) {
      const int64_t high = EightDigits(text.data());
      // A character below '0' wraps to a large unsigned number, so one compare rejects both sides
      // of the digit range.
      if (high < 0 || static_cast<unsigned>(text[8] - '0') > 9 || static_cast<unsigned>(text[9] - '0') > 9)
        return TextToIntInFull(text);
      // "1570075764" gives 15700757 * 100 + 6 * 10 + 4.
      value = high * 100 + int64_t{text[8] - '0'} * 10 + (text[9] - '0');
      return value > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(value);
    }
    for (; text.size() - i >= 8; i += 8) {
      const int64_t eight = EightDigits(text.data() + i);
      if (eight < 0) return TextToIntInFull(text);
      value = value * 100000000 + eight;
    }
  }
  // Takes the digits left over after the blocks of eight, or all of them on a big-endian machine.
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return TextToIntInFull(text);
    value = value * 10 + (c - '0');
  }
  return value > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(value);
}

// Accepts leading spaces, one sign, then '$' for hexadecimal: " -$1F" is -31. Anything else, even
// a trailing space, makes the result 0.
int32_t TextToIntInFull(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return 0;
    value = value * base + digit;
    // One past the maximum is let through because "-2147483648" needs it before the sign is
    // applied; the range test after the loop turns the positive one into 0. Stopping here also
    // keeps a long text from overflowing the 64-bit value.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return 0;
  return static_cast<int32_t>(value);
}

std::string PadLeft(std::string_view text, char fill, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.insert(0, width - out.size(), fill);
  return out;
}

std::string PadRight(std::string_view text, char fill, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

// 5 becomes "05"; a longer number such as 123 is kept whole.
void AppendTwoDigits(std::string& out, int value) {
  char digits[12];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // an int always fits
  const auto length = static_cast<std::size_t>(end - digits);
  if (length < 2) out.push_back('0');
  out.append(digits, length);
}

std::string TwoDigits(int value) {
  std::string out;
  AppendTwoDigits(out, value);
  return out;
}

std::string CommaToSemicolon(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = CommaToSemicolon(c);
  return out;
}

void AppendField(std::string& line, std::string_view field) {
  for (char c : field) line.push_back(CommaToSemicolon(c));
  line.push_back(',');
}

std::string NextField(std::string& line) {
  std::string_view rest = line;
  // The field is copied before the erase, since the view points into the line.
  std::string field(NextField(rest));
  line.erase(0, line.size() - rest.size());
  return field;
}

std::string_view NextField(std::string_view& line) {
  const std::size_t comma = line.find(',');
  // Without a comma the line is left as it is, so the last field comes back again on each further
  // call: "a,b" gives "a", "b", "b".
  if (comma == std::string_view::npos) return line;
  const std::string_view field = line.substr(0, comma);
  line.remove_prefix(comma + 1);
  return field;
}

std::string_view SubText(std::string_view text, std::size_t from, std::size_t count) {
  // The test is needed because substr throws when the start is past the end.
  return from < text.size() ? text.substr(from, count) : std::string_view();
}

bool IsLocalFileName(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, because std::equal takes b to be as long as a.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

}  // namespace nuv
