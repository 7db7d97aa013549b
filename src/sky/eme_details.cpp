/*
 * Turns the texts of a sked into a frequency and two ground positions, and from these computes the
 * Moon for both stations, at one instant (EmeDetailsAt) or over the half-hour rows of the common
 * window (PreciseCommonWindowCalc). Both calculations find the Moon's place once per instant with
 * MoonPlaceAt and derive each station's view of it with StationMoonOf. Texts that cannot be read
 * give nullopt rather than a zero, so a station without a position is left blank instead of being
 * computed at 0, 0. Two horizon tests are in use: rises and sets go by the upper limb, while an
 * open path goes by refractedElevation.
 */
#include "sky/eme_details.h"

#include <erfa.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/calendar.h"
#include "common/helpers.h"
#include "common/real_text.h"
#include "sky/polarisation.h"

namespace nuv {
namespace {

// One nominal gigahertz figure and the megahertz to compute with in its place, so that a typed
// "1.2" counts as 1296 and not as 1200.
struct BandSegment {
  double gigahertz;
  double mhz;
};
// Bands by their wavelength, and where EME is worked in each.
struct BandName {
  std::string_view name;  // lower case, no blank
  double mhz;
};
constexpr std::array<BandName, 12> BandNames{{{"6m", 50},
                                             {"4m", 70},
                                             {"2m", 144},
                                             {"1.25m", 222},
                                             {"70cm", 432},
                                             {"33cm", 902},
                                             {"23cm", 1296},
                                             {"13cm", 2304},
                                             {"9cm", 3400},
                                             {"6cm", 5760},
                                             {"3cm", 10368},
                                             {"1.2cm", 24048}}};

// Microwave bands as a four-character field names them, and where EME is worked in each.
constexpr std::array<BandSegment, 8> Bands{{{1.2, 1296},
                                            {1.3, 1296},
                                            {2.3, 2304},
                                            {3.4, 3400},
                                            {5.7, 5760},
                                            {10, 10368},
                                            {24, 24048},
                                            {47, 47088}}};

// Digits with at most one point, at least one digit.
bool IsDecimal(std::string_view text) {
  // Signs, exponents and inner blanks are refused, so strtod later takes in the whole text. ".5"
  // and "5." pass; "." and the empty text do not.
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}


// A coordinate text read strictly: blanks aside, a decimal number and one
// hemisphere letter, within the limit.
std::optional<double> StrictCoordinate(std::string_view text, char positive, char negative, double limit) {
  std::string bare = StripBlanks(text);
  if (bare.empty()) return std::nullopt;
  // The last character must be the hemisphere letter, in either case; a bare number is refused
  // because its sign would be unknown. With 'W' positive and 'E' negative, "12.5e" gives -12.5.
  const char letter = UpperChar(bare.back());
  bare.pop_back();
  if ((letter != positive && letter != negative) || !IsDecimal(bare)) return std::nullopt;
  const double value = std::strtod(bare.c_str(), nullptr);
  // The limit itself is allowed: 90 is a latitude, 90.1 is not.
  if (!(value <= limit)) return std::nullopt;
  return letter == negative ? -value : value;
}

// Zero counts as up, so a limb exactly on the horizon belongs to the risen side in both AddEvent
// and Crossing.
bool Up(double upperLimb) { return upperLimb >= 0; }

// The second, within the half hour from `start`, at which the upper limb
// crosses the horizon; the ends' figures are known. Regula falsi with the
// Illinois step converges in a handful of ephemeris calls.
double Crossing(const EphemerisTime& start, const GroundStation& station, double atStart, double atEnd) {
  // f0 and f1 must lie on different sides of Up(); each step below keeps the crossing between s0
  // and s1.
  double s0 = 0, s1 = 30 * 60, f0 = atStart, f1 = atEnd;
  int side = 0;
  for (int i = 0; i < 40 && s1 - s0 > 0.5; ++i) {
    // Where the straight line between both ends meets zero: with -2 at 0 s and 4 at 1800 s, that
    // is 1800 - 4 * 1800 / 6 = 600 s.
    double s = s1 - f1 * (s1 - s0) / (f1 - f0);
    // An end that is exactly 0 puts the estimate on that end, where the bracket could not shrink;
    // halving it keeps the search moving.
    if (!(s > s0 && s < s1)) s = (s0 + s1) / 2;
    double f = StationMoonOf(MoonPlaceAt(Later(start, s)), station).upperLimbElevation;
    if (Up(f) == Up(f1)) {
      s1 = s;
      f1 = f;
      // When the same end moves twice running, the figure of the other end is halved, which pulls
      // the next estimate towards that end. Its sign stays, so the bracket still holds.
      if (side == 1) f0 /= 2;
      side = 1;
    } else {
      s0 = s;
      f0 = f;
      if (side == -1) f1 /= 2;
      side = -1;
    }
  }
  return (s0 + s1) / 2;
}

UtcInstant UtcAfter(const EphemerisTime& start, double seconds) {
  UtcInstant at;
  int hmsf[4] = {0, 0, 0, 0};
  // The date is kept in two parts and the seconds are added to the smaller step as a fraction of a
  // day, so a crossing past midnight gets the next date. Zero decimals are asked for, which rounds
  // to the whole second.
  eraD2dtf("UTC", 0, start.ut1, start.ut2 + seconds / 86400, &at.year, &at.month, &at.day, hmsf);
  at.hour = hmsf[0];
  at.minute = hmsf[1];
  at.second = hmsf[2];
  return at;
}

// Appends one rise or set to the text list and the precise list. list.count indexes both, so the
// two entries of an event share a position; events beyond MoonEventsKept are dropped before any
// search is made.
void AddEvent(MoonEventList& list, std::array<PreciseMoonEvent, MoonEventsKept>& precise,
              const EphemerisTime& start, const GroundStation& station, double atStart, double atEnd) {
  if (list.count >= MoonEventsKept) return;
  double s = Crossing(start, station, atStart, atEnd);
  PreciseMoonEvent& event = precise[static_cast<std::size_t>(list.count)];
  event.rise = Up(atEnd);
  event.at = UtcAfter(start, s);
  // Half a minute is added and the seconds are then left out: 12:34:40 becomes 12:35:10 and is
  // shown as 1235, 12:34:20 stays 1234.
  UtcInstant minute = UtcAfter(start, s + 30);  // the nearest minute
  MoonEvent& text = list.events[static_cast<std::size_t>(list.count++)];
  text.event = event.rise ? "Moon rise" : "Moon set ";
  text.time = TwoDigits(minute.month) + "/" + TwoDigits(minute.day) + " " + TwoDigits(minute.hour) +
              TwoDigits(minute.minute);
}

}  // namespace

// Reads a band name or a number with an optional G or M; nullopt when neither fits or the result
// is below 28 MHz.
std::optional<double> ReadFrequencyMHz(std::string_view text) {
  std::string name = StripBlanks(text);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Names must be tried before the unit is cut off: "2m" would otherwise be 2 with the unit M, and
  // be refused as 2 MHz. Capitals match too, so "6M" is the 6m band and gives 50.
  for (const BandName& band : BandNames)
    if (name == band.name) return band.mhz;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  char unit = 0;
  if (!text.empty()) {
    char last = text.back();
    if (last == 'G' || last == 'g' || last == 'M' || last == 'm') {
      unit = UpperChar(last);
      text.remove_suffix(1);
    }
  }
  if (!IsDecimal(text)) return std::nullopt;
  double value = std::strtod(std::string(text).c_str(), nullptr);
  if (!(value > 0)) return std::nullopt;
  double mhz = value;
  // Without a unit, a figure below 28 is taken as gigahertz: "10" gives 10368, while "144" stays
  // 144. A gigahertz figure not in Bands is just multiplied, so "2.4" gives 2400.
  if (unit == 'G' || (unit == 0 && value < 28)) {
    mhz = value * 1000;
    for (const BandSegment& band : Bands)
      if (std::fabs(value - band.gigahertz) < 1e-9) mhz = band.mhz;
  }
  if (mhz < 28) return std::nullopt;  // "10M": no EME there
  return mhz;
}

// The first text that can be read wins, in the order sked, station A, station B; an unreadable
// text is passed over just like an empty one.
SkedFrequency ChooseSkedFrequency(std::string_view skedText, std::string_view listTextA,
                                  std::string_view listTextB) {
  if (auto mhz = ReadFrequencyMHz(skedText)) return {*mhz, FrequencySource::Sked};
  if (auto mhz = ReadFrequencyMHz(listTextA)) return {*mhz, FrequencySource::StationA};
  if (auto mhz = ReadFrequencyMHz(listTextB)) return {*mhz, FrequencySource::StationB};
  return {};
}

// Both coordinates or nothing. Longitude counts west as positive, as in CommonStation.
std::optional<GroundStation> DirectoryPosition(std::string_view latText, std::string_view lonText) {
  const std::optional<double> latitude = StrictCoordinate(latText, 'N', 'S', 90);
  const std::optional<double> longitude = StrictCoordinate(lonText, 'W', 'E', 180);
  if (!latitude || !longitude) return std::nullopt;
  return GroundStation{*latitude, *longitude};
}

bool MoonUpAt(const StationMoon& moon) { return moon.refractedElevation >= 0; }

double SpatialOffset(double parallacticA, double parallacticB) {
  // The net's angle of a station is 90 degrees less its parallactic angle
  // (modulo a half turn), so its B-less-A is A-less-B here.
  double d = std::remainder(parallacticA - parallacticB, 180.0);
  return d == -90 ? 90 : d;
}

namespace {

EmeStation StationFigures(const MoonPlace& moon, const std::optional<GroundStation>& place, double mhz) {
  EmeStation station;
  // placed stays unset, which PathOf tests before it looks at the Moon's figures.
  if (!place) return station;
  station.placed = true;
  station.moon = StationMoonOf(moon, *place);
  station.echoDoppler = EchoDoppler(station.moon.rangeRate, mhz);
  station.spread = DopplerSpread(station.moon.librationRate, mhz);
  // The own echo travels out and back over the same distance, hence the figure twice; pathDelay
  // takes one distance from each station.
  station.echoDelay = EchoDelay(station.moon.distanceKm, station.moon.distanceKm);
  return station;
}

PairPath PathOf(const EmeStation& a, const EmeStation& b) {
  if (!a.placed || !b.placed) return PairPath::NoPosition;
  const bool upA = MoonUpAt(a.moon), upB = MoonUpAt(b.moon);
  if (!upA && !upB) return PairPath::DownAtBoth;
  if (!upA) return PairPath::DownAtA;
  if (!upB) return PairPath::DownAtB;
  return PairPath::Shared;
}

}  // namespace

EmeDetails EmeDetailsAt(const std::optional<GroundStation>& a, const std::optional<GroundStation>& b,
                        const UtcInstant& when, const SkedFrequency& frequency) {
  EphemerisTime time = EphemerisTimeOf(when);
  // An instant the ephemeris cannot take gives details whose valid flag is not set by this
  // function.
  if (!time.valid) return {};
  const MoonPlace moon = MoonPlaceAt(time);
  EmeDetails details;
  details.valid = true;
  details.frequency = frequency;
  details.a = StationFigures(moon, a, frequency.mhz);
  details.b = StationFigures(moon, b, frequency.mhz);
  details.path = PathOf(details.a, details.b);
  if (details.path == PairPath::Shared) {
    details.pathDoppler = PathDoppler(details.a.moon.rangeRate, details.b.moon.rangeRate, frequency.mhz);
    details.pathDelay = EchoDelay(details.a.moon.distanceKm, details.b.moon.distanceKm);
    details.polarisationOffset = SpatialOffset(details.a.moon.parallacticAngle, details.b.moon.parallacticAngle);
  }
  // The echo weakens with the fourth power of the distance, hence 40 and not 20: a Moon 1.1 times
  // as far as PerigeeDistanceKm costs about 1.7 dB.
  details.perigeeLoss = 40 * std::log10(moon.distanceKm / PerigeeDistanceKm);
  details.distanceKm = moon.distanceKm;
  details.declination = moon.declination;
  details.greenwichHourAngle = moon.greenwichHourAngle;
  details.illumination = moon.illumination * 100;
  details.hoursToPerigee = HoursToNextPerigee(time);
  details.hoursToApogee = HoursToNextApogee(time);
  return details;
}

// Fills the same rows as CommonWindowCalc and the unrounded figures beside them. Only the first
// count entries of a precise event list belong to this run, as those lists are not cleared here.
bool PreciseCommonWindowCalc(PreciseCommonTable& precise, const PlacedStation& a, const PlacedStation& b, int year,
                             int month, int day, int hour, int minute, std::span<const double> upperKeys,
                             std::span<const double> lowerKeys) {
  CommonTable& table = precise.table;
  table.eventsA = MoonEventList{a.call, {}, 0};
  table.eventsB = MoonEventList{b.call, {}, 0};
  precise.placedA = a.place.has_value();
  precise.placedB = b.place.has_value();
  TableClock clock = CommonFirstRowTime(year, month, day, hour, minute);
  EphemerisTime previous;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    EphemerisTime time = EphemerisTimeOf({clock.year, clock.month, clock.day, clock.hour, clock.minute, 0});
    // A garbled date ends the calculation here; this row and those after it keep what they held
    // before, so the table counts only when true is returned.
    if (!time.valid) return false;
    MoonPlace moon = MoonPlaceAt(time);
    PreciseRow& figures = precise.figures[i];
    figures = PreciseRow{};
    if (a.place) figures.a = StationMoonOf(moon, *a.place);
    if (b.place) figures.b = StationMoonOf(moon, *b.place);
    figures.polarisationOffset = SpatialOffset(figures.a.parallacticAngle, figures.b.parallacticAngle);

    CommonRow& row = table.rows[i];
    row = CommonRow{};
    row.time = TwoDigits(clock.hour) + TwoDigits(clock.minute);
    if (a.place) {
      row.azA = RealToText(figures.a.azimuth, 1, 0);
      row.elA = RealToText(figures.a.refractedElevation, 1, 1);
    }
    if (b.place) {
      row.azB = RealToText(figures.b.azimuth, 1, 0);
      row.elB = RealToText(figures.b.refractedElevation, 1, 1);
    }
    if (i > 0) {
      const PreciseRow& before = precise.figures[i - 1];
      double limbA0 = before.a.upperLimbElevation, limbA1 = figures.a.upperLimbElevation;
      double limbB0 = before.b.upperLimbElevation, limbB1 = figures.b.upperLimbElevation;
      // A change of side since the row before means a crossing within that half hour, which gives
      // Crossing its two ends. The search starts from previous, the instant of row i - 1.
      if (a.place && Up(limbA0) != Up(limbA1))
        AddEvent(table.eventsA, precise.eventsA, previous, *a.place, limbA0, limbA1);
      if (b.place && Up(limbB0) != Up(limbB1))
        AddEvent(table.eventsB, precise.eventsB, previous, *b.place, limbB0, limbB1);
    }
    double rowKey = DayNumber(clock.year, clock.month, clock.day) + DayFraction(clock.hour, clock.minute, 0);
    if (TimeTaken(upperKeys, rowKey)) row.takenA = "S";
    if (TimeTaken(lowerKeys, rowKey)) row.takenB = "S";
    if (a.place && b.place && MoonUpAt(figures.a) && MoonUpAt(figures.b)) {
      // The offset is above -90 and at most 90, so its text fits the three characters of pol, even
      // when rounding makes it "-90".
      row.pol = RealToText(figures.polarisationOffset, 1, 0);
      // The net's loss figure, from the offset as shown, so that the colours read the same.
      row.mnr = RealToText(std::fabs(MnrFigure(TextToReal(row.pol))), 1, 1);
    }
    // Kept before the clock moves on, as the start of the next row's half hour.
    previous = time;
    clock.minute = static_cast<int16_t>(clock.minute + 30);
    StepForward(clock);
  }
  return true;
}

}  // namespace nuv
