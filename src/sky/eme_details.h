#pragma once
// The figures of a sked pair an EME operator works with besides the book's
// own: each station's echo Doppler, spread and delay, the Doppler and delay of
// the path from A to B at the sked frequency, the spatial polarisation offset
// with the net's sign, the Moon's own figures (distance and the extra path
// loss against perigee, declination, hour angle, illumination, the next
// perigee and apogee), and the common window on the precise ephemeris (same
// rows as the net's own, so a screen can show either).
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "sky/common_window.h"
#include "sky/ephemeris.h"

namespace nuv {

// The book's frequency field (at most 4 characters) read as MHz. Read are a
// number of MHz ("1296", "144", "50", "432.1"), a number with a unit letter
// ("10G", "5.7G", "432M"), a bare number under 28, which no EME band has
// in MHz, as GHz ("10", "24", "2.3"), and a band's name in metres or
// centimetres ("2m", "23cm", "1.25 m", any case). GHz figures and names
// that name a microwave band ("10G", "2.3G", "24", "3cm") mean the band's EME
// segment (10368, 2304, 24048 MHz), since the Doppler is quoted there.
// Anything else ("SSB", "8m", "", "0") is not a frequency.
std::optional<double> ReadFrequencyMHz(std::string_view text);

enum class FrequencySource { Sked, StationA, StationB, Assumed };
inline constexpr double AssumedFrequencyMHz = 1296;

struct SkedFrequency {
  double mhz = AssumedFrequencyMHz;
  FrequencySource source = FrequencySource::Assumed;
};
// The sked's own text first, then each station's entry of the frequency list;
// when none reads as a frequency, 1296 MHz, marked as assumed so it can be said.
SkedFrequency ChooseSkedFrequency(std::string_view skedText, std::string_view listTextA,
                                  std::string_view listTextB);

// A station's place from its directory texts, read strictly: a number and its
// hemisphere letter, the latitude at most 90 and the longitude at most 180
// degrees. An empty, garbled or impossible text is no position (the net's own
// figures read such a text as 0; these do not pretend to know).
std::optional<GroundStation> DirectoryPosition(std::string_view latText, std::string_view lonText);

// The Moon's nearest perigees of this century lie near 356,400 km; against
// that the loss is never negative and about 2.3 dB at apogee.
inline constexpr double PerigeeDistanceKm = 356400;
// Closer than this to the Sun the Moon's echo sits in the Sun's noise.
inline constexpr double SunNoiseAngle = 15;

// The Moon shared by a pair is up where its refracted centre is not below the
// horizon: the rule of the common window's rows.
bool MoonUpAt(const StationMoon& moon);

// One station's own figures.
struct EmeStation {
  bool placed = false;  // it has a position; nothing else here is set otherwise
  StationMoon moon;
  double echoDoppler = 0;  // Hz, hearing its own echo
  double spread = 0;       // Hz, the echo's width
  double echoDelay = 0;    // s, to the Moon and back
};

enum class PairPath { Shared, NoPosition, DownAtA, DownAtB, DownAtBoth };

struct EmeDetails {
  bool valid = false;  // false for an instant no calendar has
  SkedFrequency frequency;
  EmeStation a, b;
  // The path figures, set only while the path is shared (both placed, the Moon up at both).
  PairPath path = PairPath::NoPosition;
  double pathDoppler = 0;  // Hz, A's signal as B hears it (the same either way)
  double pathDelay = 0;    // s, from A by the Moon to B
  // B's polarisation plane against A's on the sign of the net's "pol"
  // figure, degrees in (-90, 90]: the net's figure is B's angle less A's,
  // and each station's angle there runs the other way round from the
  // parallactic angle. For linear feeds aligned to each station's horizon.
  double polarisationOffset = 0;
  // The Moon's own.
  double perigeeLoss = 0;  // dB, 40 log of the geocentric distance over the perigee one
  double distanceKm = 0;   // geocentric
  double declination = 0;  // geocentric, of date, degrees
  double greenwichHourAngle = 0;
  double illumination = 0;  // percent
  double hoursToPerigee = 0, hoursToApogee = 0;
};

EmeDetails EmeDetailsAt(const std::optional<GroundStation>& a, const std::optional<GroundStation>& b,
                        const UtcInstant& when, const SkedFrequency& frequency);

// The net's sign of B's plane against A's from the two parallactic angles, into (-90, 90].
double SpatialOffset(double parallacticA, double parallacticB);

// One precise moon rise or set: the moment the upper limb, refracted, crosses the horizon.
struct PreciseMoonEvent {
  bool rise = false;
  UtcInstant at;  // to the second
};

struct PreciseRow {
  StationMoon a, b;
  double polarisationOffset = 0;
};

struct PreciseCommonTable {
  bool placedA = true, placedB = true;  // false: no figures of that station in the rows
  // The rows and event lists as the net's table holds them: azimuth whole
  // degrees, elevation (refracted, the Moon's centre) one decimal, taken marks,
  // pol and mnr where the Moon is up at both; events at the minute nearest the
  // crossing.
  CommonTable table;
  std::array<PreciseRow, CommonRowCount> figures{};
  std::array<PreciseMoonEvent, MoonEventsKept> eventsA{};  // as many as table.eventsA.count
  std::array<PreciseMoonEvent, MoonEventsKept> eventsB{};
};

// Fills the table for the same 41 rows CommonWindowCalc makes for the sked;
// false (the table left unspecified) when a row's date is not a calendar date,
// as from a garbled sked date. A station without a position (nullopt) has no
// figures, no events and no pol in the rows.
struct PlacedStation {
  Text<12> call;
  std::optional<GroundStation> place;
};
bool PreciseCommonWindowCalc(PreciseCommonTable& table, const PlacedStation& a, const PlacedStation& b, int year,
                             int month, int day, int hour, int minute, std::span<const double> upperKeys,
                             std::span<const double> lowerKeys);

}  // namespace nuv
