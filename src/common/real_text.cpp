#include "common/real_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <charconv>
#include <cmath>

#include "common/helpers.h"
#include "common/text.h"

namespace nuv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of `text`, 0 when there is none.
std::size_t NumberLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return 0;
  }
  return i;
}

constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

}  // namespace

namespace {

// The fixed-point form of a figure as the screens show them (below a
// million, up to three decimals) from the rounded whole number of its last
// decimals, in the few steps of an integer; nullptr for any other value and
// for a tie, so that every text is the correctly rounded one. The sky boxes
// and the common window show hundreds of figures a key.
char* FixedByInteger(char* out, double value, int decimals) {
  constexpr std::array<double, 4> Scale = {1, 10, 100, 1000};
  if (decimals > 3 || !(std::fabs(value) < 1e6)) return nullptr;
  // One rounding, and every tie below 1e9 is a double: the scaled value lies
  // on the same side of a tie as the exact product, or on the tie itself,
  // which goes the general way (ties go to even there).
  const double scaled = std::fabs(value) * Scale[static_cast<std::size_t>(decimals)];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (fraction == 0.5) return nullptr;
  auto n = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  std::array<char, 16> digits;
  int count = 0;
  do {
    digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count <= decimals) digits[static_cast<std::size_t>(count++)] = '0';  // a digit before the point
  if (value < 0) *out++ = '-';
  while (count > 0) {
    if (count == decimals) *out++ = '.';
    *out++ = digits[static_cast<std::size_t>(--count)];
  }
  return out;
}

}  // namespace

std::string RealToText(double value, int width, int decimals) {
  if (value == 0) value = 0;  // a negative zero is no negative value
  decimals = std::clamp(decimals, 0, 40);
  // Room for the widest double in fixed point: 309 digits, sign, point, decimals.
  char buffer[400];
  char* end = FixedByInteger(buffer, value, decimals);
  if (!end) end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  std::size_t length = static_cast<std::size_t>(end - buffer);
  std::size_t padded = std::max(length, static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(MaxText))));
  std::string text(padded - length, ' ');
  text.append(buffer, length);
  if (text.size() > MaxText) text.resize(MaxText);
  return text;
}

double TextToReal(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  std::size_t length = NumberLength(text);
  if (length == 0 || length != text.size()) return 0;
  if (text.front() == '+') text.remove_prefix(1);  // the reader below takes no plus sign
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

std::string DateText(int kind, const Date& today) {
  std::string year = Text<4>(IntToText(today.year)).str();
  if (kind == 1)
    return TwoDigits(today.month) + "-" + TwoDigits(today.day) + "-" + year;
  if (kind == 2 && today.month >= 1 && today.month <= 12)
    return std::string(MonthNames[static_cast<std::size_t>(today.month - 1)]) + " " + IntToText(today.day) +
           " ," + year;
  return "";
}

std::string StripBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace nuv
