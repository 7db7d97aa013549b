/*
 * Converts, pads, splits and folds the short texts that files and screens are made of. Lines are
 * built with AppendField and taken apart with NextField, which relies on commas inside a field
 * having become semicolons. Bad input gives a plain value such as 0 or an empty view instead of an
 * error, so a caller cannot tell an unreadable number from a real zero.
 */
#include "common/helpers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace nuv {

std::string IntToText(int32_t value) { return std::to_string(value); }

int32_t TextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign comes before the "$", so "-$10" reads as -16 while "$-10" gives 0.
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
    // One past the maximum is let through so that "-2147483648" can still be read; without the
    // minus, the range test after the loop turns it into 0. Stopping here also keeps a long run of
    // digits from overflowing the 64-bit value.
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

void AppendTwoDigits(std::string& out, int value) {
  char digits[12];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // an int always fits
  const auto length = static_cast<std::size_t>(end - digits);
  // The minus sign counts towards the length: 7 becomes "07", but -5 stays "-5".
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
  // The view points into the line's own buffer, so the field is copied out before the erase shifts
  // the text. Without a comma the view keeps its full length and nothing is erased.
  std::string field(NextField(rest));
  line.erase(0, line.size() - rest.size());
  return field;
}

std::string_view NextField(std::string_view& line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return line;
  const std::string_view field = line.substr(0, comma);
  line.remove_prefix(comma + 1);
  return field;
}

std::string_view SubText(std::string_view text, std::size_t from, std::size_t count) {
  // substr throws when the start lies past the end, so a short text must be caught first.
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
  // The sizes are compared first because std::equal reads as many characters from b as a holds.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

}  // namespace nuv
