/*
 * Carries the rotator's settings between text and typed values. Reading goes through a
 * RotatorChoice in which a missing or unreadable key stays empty, and WithChoice lays that over
 * the defaults; a command line's choice can be laid over the result the same way.
 * KeepRotatorChoice writes a choice back under the same keys.
 */
#include "skeds/rotator_settings.h"

#include <charconv>

namespace nuv {
namespace {

std::string Figure(double value) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // whatever the locale: 0.1 stays "0.1".
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

std::string RangeText(const AxisRange& range) { return Figure(range.low) + ":" + Figure(range.high); }

std::optional<int> ReadLead(std::string_view text) {
  int minutes = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  // The number must reach the end of the text, so "5 min" is refused rather than read as 5.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (minutes < 0 || minutes > LongestLead) return std::nullopt;
  return minutes;
}

}  // namespace

std::optional<double> ReadDegrees(std::string_view text, double low, double high) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Written as a negated range test so that NaN, which from_chars accepts as "nan", is refused
  // too: each comparison with it is false.
  if (!(value >= low && value <= high)) return std::nullopt;
  return value;
}

std::optional<AxisRange> ReadAxisRange(std::string_view text, double floor, double ceiling) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::optional<double> low = ReadDegrees(text.substr(0, colon), floor, ceiling);
  std::optional<double> high = ReadDegrees(text.substr(colon + 1), floor, ceiling);
  // Equal ends are refused as well. A second colon falls into the high part, where ReadDegrees
  // fails on it, so "0:90:180" gives nullopt.
  if (!low || !high || *low >= *high) return std::nullopt;
  return AxisRange{*low, *high};
}

// Each key is read on its own: a bad ROTATOR_STEP leaves the default step and does not disturb the
// others.
RotatorSettings RotatorSettingsOf(const StationFile& station) {
  RotatorChoice kept;
  kept.address = ReadRotatorAddress(station.Get("ROTATOR"));
  kept.minElevation = ReadDegrees(station.Get("ROTATOR_MIN_EL"), LowestMinElevation, HighestMinElevation);
  kept.step = ReadDegrees(station.Get("ROTATOR_STEP"), SmallestStep, LargestStep);
  kept.leadMinutes = ReadLead(station.Get("ROTATOR_LEAD"));
  kept.azimuth = ReadAxisRange(station.Get("ROTATOR_AZ"), AzimuthTravel.low, AzimuthTravel.high);
  kept.elevation = ReadAxisRange(station.Get("ROTATOR_EL"), ElevationTravel.low, ElevationTravel.high);
  return WithChoice(RotatorSettings{}, kept);
}

// Works on its own copy of the settings; fields the choice leaves empty, and park, pass through
// unchanged.
RotatorSettings WithChoice(RotatorSettings settings, const RotatorChoice& choice) {
  if (choice.address) settings.address = *choice.address;
  if (choice.minElevation) settings.limits.minElevation = *choice.minElevation;
  if (choice.step) settings.limits.step = *choice.step;
  if (choice.leadMinutes) settings.leadMinutes = *choice.leadMinutes;
  if (choice.azimuth) settings.limits.azimuth = *choice.azimuth;
  if (choice.elevation) settings.limits.elevation = *choice.elevation;
  return settings;
}

// Sets only the keys the choice holds, so setting one option leaves the station's other rotator
// keys alone.
void KeepRotatorChoice(StationFile& station, const RotatorChoice& choice) {
  if (choice.address) station.Set("ROTATOR", RotatorAddressText(*choice.address));
  if (choice.minElevation) station.Set("ROTATOR_MIN_EL", Figure(*choice.minElevation));
  if (choice.step) station.Set("ROTATOR_STEP", Figure(*choice.step));
  if (choice.leadMinutes) station.Set("ROTATOR_LEAD", std::to_string(*choice.leadMinutes));
  if (choice.azimuth) station.Set("ROTATOR_AZ", RangeText(*choice.azimuth));
  if (choice.elevation) station.Set("ROTATOR_EL", RangeText(*choice.elevation));
}

}  // namespace nuv
