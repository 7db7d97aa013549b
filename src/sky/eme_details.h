#pragma once
// The figures of a sked pair an EME operator works with besides the book's
// own: each station's echo Doppler and the Doppler of the path from A to B at
// the sked frequency, the spatial polarisation offset with its sign, the extra
// path loss against the Moon at perigee, and the common window on the precise
// ephemeris (same rows as the net's own, so a screen can show either).
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "sky/common_window.h"
#include "sky/ephemeris.h"

namespace nuv {

// The book's frequency field (at most 4 characters) read as MHz. Read are a
// number of MHz ("1296", "144", "50", "432.1"), a number with a unit letter
// ("10G", "5.7G", "432M"), and a bare number under 28, which no EME band has
// in MHz, as GHz ("10", "24", "2.3"). GHz figures that name a microwave band
// ("10G", "2.3G", "24") mean the band's EME segment (10368, 2304, 24048 MHz),
// since the Doppler is quoted there. Anything else ("SSB", "2m", "", "0") is
// not a frequency.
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

// The Moon's nearest perigees of this century lie near 356,400 km; against
// that the loss is never negative and about 2.3 dB at apogee.
inline constexpr double PerigeeDistanceKm = 356400;

struct EmeDetails {
  bool valid = false;  // false for an instant no calendar has
  SkedFrequency frequency;
  StationMoon a, b;
  double echoDopplerA = 0;  // Hz, A hearing its own echo
  double echoDopplerB = 0;
  double pathDoppler = 0;   // Hz, A's signal as B hears it (the same either way)
  // The angle from A's polarisation plane to B's, degrees in (-90, 90],
  // positive counter-clockwise on the sky (north through east) as both see the
  // Moon; for linear feeds aligned to each station's horizon.
  double polarisationOffset = 0;
  double polarisationLoss = 0;  // dB, of that offset alone: -20 log |cos|, held at 40
  double perigeeLoss = 0;       // dB, 40 log of the geocentric distance over the perigee one
  double distanceKm = 0;        // geocentric
  double declination = 0;       // geocentric, of date, degrees
};

EmeDetails EmeDetailsAt(const GroundStation& a, const GroundStation& b, const UtcInstant& when,
                        const SkedFrequency& frequency);
// The same, from a place of the Moon already computed (a table shares one per row).
EmeDetails EmeDetailsOf(const GroundStation& a, const GroundStation& b, const MoonPlace& moon,
                        const SkedFrequency& frequency);

// B's plane against A's from the two parallactic angles, into (-90, 90].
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
// as from a garbled sked date.
bool PreciseCommonWindowCalc(PreciseCommonTable& table, const CommonStation& a, const CommonStation& b, int year,
                             int month, int day, int hour, int minute, std::span<const double> upperKeys,
                             std::span<const double> lowerKeys);

}  // namespace nuv
