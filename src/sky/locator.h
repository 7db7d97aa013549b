#pragma once
// Grid locators and the coordinate texts of the directory ("42.52 N",
// "70.96 W"). Latitude north positive, longitude west positive.
#include <string>
#include <string_view>

#include "common/text.h"

namespace nuv {

struct LocatorPoint {
  Text<6> locator;  // six characters, or "N POLE" / "S POLE"
  double latitude = 0;
  double longitude = 0;
};

struct CoordinateTexts {
  std::string latText;  // fits 7 characters for real latitudes
  std::string lonText;  // fits 8
};

// Completes a 2- or 4-character locator with "55MM" / "MM"; a text of any
// length other than 2, 4 or 6 leaves the point's locator as it was and works
// on that one. Gives the centre of the subsquare.
void LocatorToLatLon(std::string_view locator, LocatorPoint& point);

// Locator from latitude and longitude; a longitude of exactly -180 becomes +180.
void LatLonToLocator(LocatorPoint& point);

// Reads both coordinate texts (hemisphere letter last; "S" or "E" negates),
// wraps the longitude once and makes the locator.
void ParseLatLonTexts(std::string_view latText, std::string_view lonText, LocatorPoint& point);

CoordinateTexts FormatLatLonTexts(const LocatorPoint& point);

std::string LocatorFromTexts(std::string_view latText, std::string_view lonText);

CoordinateTexts TextsFromLocator(std::string_view locator);

// One coordinate text to signed degrees ("E" or "S" anywhere negates); no wrapping.
double ParseCoordinate(std::string_view text);

}  // namespace nuv
