#include "sky/polarisation.h"

#include <cmath>

#include "common/real_text.h"

namespace nuv {
namespace {

constexpr double DegreesPerRadian = 57.29577951;

}  // namespace

double PolarisationAngle(double latitude, double azimuth, double elevation) {
  double numerator = std::sin(latitude) * std::cos(elevation) -
                     std::cos(latitude) * std::cos(azimuth) * std::sin(elevation);
  double denominator = std::cos(latitude) * std::sin(azimuth);
  double x = 0;
  // The Moon due north or south, or a station at a pole: the limit of the arctangent.
  if (denominator == 0) x = numerator > 0 ? 90 : (numerator < 0 ? -90 : 0);
  else x = std::atan(numerator / denominator) * DegreesPerRadian;
  if (x > 0) x = 180 - x;
  if (x < 0) x = -x;
  return x;
}

double PolarisationOffset(double angleA, double angleB) {
  bool negative = angleA > angleB;
  double d = std::fabs(angleA - angleB);
  if (d > 90) {
    d = 180 - d;
    negative = true;
  }
  return negative ? -d : d;
}

double MnrFigure(double offset) {
  double a = std::fabs(offset);
  if (a > 45) a = 90 - a;
  if (a == 45) a = 44.999;
  double c = std::cos(2 * a / DegreesPerRadian);
  // Offsets from angles outside 0..180 can fold past 45 degrees; the loss is then held at its cap.
  if (!(c > 0)) return 25;
  double v = 20 * std::log(c) * 0.4342944819;
  if (std::fabs(v) > 25) v = 25;
  return v;
}

PathTexts PathFigures(std::string_view angleTextA, std::string_view angleTextB) {
  if (angleTextA.empty() || angleTextB.empty()) return {};
  std::string pol = RealToText(PolarisationOffset(TextToReal(angleTextA), TextToReal(angleTextB)), 1, 0);
  // From the offset as shown, in whole degrees, so that the two figures agree.
  std::string mnr = RealToText(std::fabs(MnrFigure(TextToReal(pol))), 1, 1);
  return {pol, mnr};
}

Polarity PolarityClass(std::string_view mnrText) {
  double m = std::fabs(TextToReal(mnrText));
  if (m <= 3.0) return Polarity::Good;
  if (m <= 6.0) return Polarity::Poor;
  return Polarity::Bad;
}

}  // namespace nuv
