#include "sky/locator.h"

#include <cmath>
#include <cstdint>

#include "common/real_text.h"

namespace nuv {
namespace {

// base + trunc(count) as a byte. No range check is made on purpose (a latitude
// beyond 90 gives a letter beyond R); only counts no integer can hold are
// folded first, so that any text read from a file stays a defined byte.
char Shifted(char base, double count) {
  double whole = std::trunc(count);
  if (!std::isfinite(whole)) whole = 0;
  if (std::fabs(whole) >= 1e9) whole = std::fmod(whole, 256.0);
  int64_t code = static_cast<unsigned char>(base) + static_cast<int64_t>(whole);
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

// A count truncated toward zero after a nudge far below the 0.01 degree of a
// coordinate text (at most 2e-8 degree at any step): binary steps make
// 42.00 N a hair less than 13.2 tens of degrees above the pole, and a
// coordinate on an edge must fall into the square that starts there.
constexpr double EdgeNudge = 1e-9;
// The nudge goes away from zero, so that whole counts stay whole on both sides.
double Whole(double count) { return std::trunc(count + (count < 0 ? -EdgeNudge : EdgeNudge)); }

// Letters count from "A", digits from "0"; a position the locator does not
// have counts as 0, and so does a digit position holding no digit.
int LetterAt(const Text<6>& locator, std::size_t i) {
  return i < locator.size() ? static_cast<unsigned char>(locator[i]) - 'A' : 0;
}
int DigitAt(const Text<6>& locator, std::size_t i) {
  if (i >= locator.size() || locator[i] < '0' || locator[i] > '9') return 0;
  return locator[i] - '0';
}

// The number of a coordinate text and whether its blank-free form holds one of the two letters.
double SignedCoordinate(std::string_view text, char negativeA, char negativeB) {
  std::string bare = StripBlanks(text);
  bool negative = bare.find(negativeA) != std::string::npos || bare.find(negativeB) != std::string::npos;
  if (!bare.empty()) bare.pop_back();  // the hemisphere letter, whatever it is
  double value = TextToReal(bare);
  return negative ? -value : value;
}

}  // namespace

void LocatorToLatLon(std::string_view locator, LocatorPoint& point) {
  if (locator.size() == 2) point.locator = std::string(locator) + "55MM";
  else if (locator.size() == 4) point.locator = std::string(locator) + "MM";
  else if (locator.size() == 6) point.locator = locator;
  const Text<6>& c = point.locator;
  point.longitude = 180 - 20.0 * LetterAt(c, 0) - 2.0 * DigitAt(c, 2) - (LetterAt(c, 4) + 0.5) / 12;
  point.latitude = 10.0 * LetterAt(c, 1) - 90 + DigitAt(c, 3) + (LetterAt(c, 5) + 0.5) / 24;
}

void LatLonToLocator(LocatorPoint& point) {
  if (std::fabs(point.latitude) == 90) {
    point.locator = point.latitude > 0 ? "N POLE" : "S POLE";
    return;
  }
  if (point.longitude == -180) point.longitude = 180;
  double x = (180 - point.longitude) / 20;
  double y = (point.latitude + 90) / 10;
  double i = Whole(x);
  double j = Whole(y);
  double m = (x - i) * 10;
  double n = (y - j) * 10;
  double k = Whole(m);
  double l = Whole(n);
  std::string locator = {Shifted('A', i), Shifted('A', j), Shifted('0', k), Shifted('0', l),
                         Shifted('A', Whole((m - k) * 24)), Shifted('A', Whole((n - l) * 24))};
  point.locator = locator;
}

void ParseLatLonTexts(std::string_view latText, std::string_view lonText, LocatorPoint& point) {
  point.latitude = SignedCoordinate(latText, 'S', 'S');
  point.longitude = SignedCoordinate(lonText, 'E', 'E');
  if (point.longitude > 180) point.longitude -= 360;
  if (point.longitude < -180) point.longitude += 360;
  LatLonToLocator(point);
}

CoordinateTexts FormatLatLonTexts(const LocatorPoint& point) {
  return {RealToText(std::fabs(point.latitude), 1, 2) + (point.latitude >= 0 ? " N" : " S"),
          RealToText(std::fabs(point.longitude), 1, 2) + (point.longitude >= 0 ? " W" : " E")};
}

std::string LocatorFromTexts(std::string_view latText, std::string_view lonText) {
  LocatorPoint point;
  ParseLatLonTexts(latText, lonText, point);
  return point.locator.str();
}

CoordinateTexts TextsFromLocator(std::string_view locator) {
  LocatorPoint point;
  LocatorToLatLon(locator, point);
  return FormatLatLonTexts(point);
}

double ParseCoordinate(std::string_view text) { return SignedCoordinate(text, 'E', 'S'); }

}  // namespace nuv
