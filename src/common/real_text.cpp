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

std::string RealToText(double value, int width, int decimals) {
  if (value == 0) value = 0;  // a negative zero is no negative value
  decimals = std::clamp(decimals, 0, 40);
  // Room for the widest double in fixed point: 309 digits, sign, point, decimals.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::size_t length = static_cast<std::size_t>(result.ptr - buffer);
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
