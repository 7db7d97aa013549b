#pragma once
// Each station's polarisation angle, the offset between two stations and the
// loss that follows from it (the "pol" and "mnr" figures).
#include <string>
#include <string_view>

namespace nuv {

// Degrees in [0, 180) from latitude, azimuth and elevation in radians.
double PolarisationAngle(double latitude, double azimuth, double elevation);

// Degrees in [-90, 90]: pB - pA up to 90 apart, beyond that -(180 - |pA - pB|).
double PolarisationOffset(double angleA, double angleB);

// dB from an offset in degrees, at most 25 in size; shown as its absolute value.
double MnrFigure(double offset);

struct PathTexts {
  std::string pol;  // whole degrees, may be negative
  std::string mnr;  // one decimal
};
// Both empty when either angle text is empty (a station was not found).
PathTexts PathFigures(std::string_view angleTextA, std::string_view angleTextB);

enum class Polarity { Good, Poor, Bad };
// Up to 3.0 dB good, up to 6.0 poor, beyond bad; an unreadable text reads as 0.
Polarity PolarityClass(std::string_view mnrText);

}  // namespace nuv
