/*
 * Turns a sked's frequency text, two stations and a time into EME path figures, and fills a
 * half-hourly table of the common window with its moon rises and sets. Time is converted to an
 * EphemerisTime, that gives one MoonPlace, and both stations' views are derived from the same
 * place, so their figures belong to the same instant. Validity is tested before the Moon is
 * computed. The table routine also carries each row's time and limb elevations into the next row,
 * where a change of sign starts the search for the crossing. Results go into the caller's objects;
 * nothing is kept between calls.
 */
#include "sky/eme_details.h"

#include <erfa.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/calendar.h"
#include "common/helpers.h"
#include "common/real_text.h"
#include "sky/moon.h"
#include "sky/polarisation.h"

namespace nuv {
namespace {

// Degrees in one radian: dividing an angle in degrees by it gives the radians std::cos takes.
constexpr double Radian = 57.29577951308232;

struct BandSegment {
  double gigahertz;
  double mhz;
};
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
  // Signs, exponents and inner blanks all fail here, so strtod later sees only plain digits and a
  // point; "." fails for want of a digit.
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}


GroundStation GroundOf(const CommonStation& station) { return {station.latitude, station.longitude}; }

// Exactly 0 counts as up. The row comparison and the root search share this test, so a bracket
// always has one end up and the other down.
bool Up(double upperLimb) { return upperLimb >= 0; }

// The second, within the half hour from `start`, at which the upper limb
// crosses the horizon; the ends' figures are known. Regula falsi with the
// Illinois step converges in a handful of ephemeris calls.
double Crossing(const EphemerisTime& start, const GroundStation& station, double atStart, double atEnd) {
  double s0 = 0, s1 = 30 * 60, f0 = atStart, f1 = atEnd;
  int side = 0;
  for (int i = 0; i < 40 && s1 - s0 > 0.5; ++i) {
    // Where the straight line between the ends meets zero: with -2 degrees at 0 s and 1 degree at
    // 1800 s, the first try is 1800 - 1 * 1800 / 3 = 1200 s.
    double s = s1 - f1 * (s1 - s0) / (f1 - f0);
    // A try on or outside an end would not shrink the bracket, as when f1 is exactly 0 and s
    // equals s1; halving guarantees progress.
    if (!(s > s0 && s < s1)) s = (s0 + s1) / 2;
    double f = StationMoonOf(MoonPlaceAt(Later(start, s)), station).upperLimbElevation;
    if (Up(f) == Up(f1)) {
      s1 = s;
      f1 = f;
      // When the same end moves twice running, the figure of the idle end is halved, which pulls
      // the next try towards it. Its sign survives, so the bracket stays valid.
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
  // The UT1 pair holds the UTC date unchanged, so it can be read back as UTC. With 0 decimals ERFA
  // rounds to the whole second and carries into minute, hour and date.
  eraD2dtf("UTC", 0, start.ut1, start.ut2 + seconds / 86400, &at.year, &at.month, &at.day, hmsf);
  at.hour = hmsf[0];
  at.minute = hmsf[1];
  at.second = hmsf[2];
  return at;
}

void AddEvent(MoonEventList& list, std::array<PreciseMoonEvent, MoonEventsKept>& precise,
              const EphemerisTime& start, const GroundStation& station, double atStart, double atEnd) {
  // Leaving before the search spares the ephemeris calls for an event that would not be kept.
  if (list.count >= MoonEventsKept) return;
  double s = Crossing(start, station, atStart, atEnd);
  PreciseMoonEvent& event = precise[static_cast<std::size_t>(list.count)];
  event.rise = Up(atEnd);
  event.at = UtcAfter(start, s);
  // Adding 30 s and then dropping the seconds rounds to the minute: 23:59:45 becomes 00:00 of the
  // next day, with the date following.
  UtcInstant minute = UtcAfter(start, s + 30);  // the nearest minute
  // The count rises only here, after the precise entry was stored at the same index, so entry n of
  // both arrays describes the same event.
  MoonEvent& text = list.events[static_cast<std::size_t>(list.count++)];
  text.event = event.rise ? "Moon rise" : "Moon set ";
  text.time = TwoDigits(minute.month) + "/" + TwoDigits(minute.day) + " " + TwoDigits(minute.hour) +
              TwoDigits(minute.minute);
}

}  // namespace

std::optional<double> ReadFrequencyMHz(std::string_view text) {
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
  // The unit must touch the number: "10 G" leaves "10 " here and is refused.
  if (!IsDecimal(text)) return std::nullopt;
  double value = std::strtod(std::string(text).c_str(), nullptr);
  if (!(value > 0)) return std::nullopt;
  double mhz = value;
  // A bare "10" becomes 10000 MHz and then 10368 through the band table; "10.4" matches no band
  // and stays 10400. With "M" the number is taken as it stands.
  if (unit == 'G' || (unit == 0 && value < 28)) {
    mhz = value * 1000;
    for (const BandSegment& band : Bands)
      if (std::fabs(value - band.gigahertz) < 1e-9) mhz = band.mhz;
  }
  if (mhz < 28) return std::nullopt;  // "10M": no EME there
  return mhz;
}

SkedFrequency ChooseSkedFrequency(std::string_view skedText, std::string_view listTextA,
                                  std::string_view listTextB) {
  if (auto mhz = ReadFrequencyMHz(skedText)) return {*mhz, FrequencySource::Sked};
  if (auto mhz = ReadFrequencyMHz(listTextA)) return {*mhz, FrequencySource::StationA};
  if (auto mhz = ReadFrequencyMHz(listTextB)) return {*mhz, FrequencySource::StationB};
  return {};
}

double SpatialOffset(double parallacticA, double parallacticB) {
  // A polarisation plane repeats every 180 degrees, so whole half turns drop out: parallactic
  // angles of 80 at A and -60 at B differ by -140, which gives 40.
  double d = std::remainder(parallacticB - parallacticA, 180.0);
  // The remainder can land on either end of the range; -90 and 90 are the same plane, and 90 is
  // the one kept.
  return d == -90 ? 90 : d;
}

EmeDetails EmeDetailsOf(const GroundStation& a, const GroundStation& b, const MoonPlace& moon,
                        const SkedFrequency& frequency) {
  EmeDetails details;
  details.valid = true;
  details.frequency = frequency;
  details.a = StationMoonOf(moon, a);
  details.b = StationMoonOf(moon, b);
  details.echoDopplerA = EchoDoppler(details.a.rangeRate, frequency.mhz);
  details.echoDopplerB = EchoDoppler(details.b.rangeRate, frequency.mhz);
  details.pathDoppler = PathDoppler(details.a.rangeRate, details.b.rangeRate, frequency.mhz);
  details.polarisationOffset = SpatialOffset(details.a.parallacticAngle, details.b.parallacticAngle);
  double c = std::fabs(std::cos(details.polarisationOffset / Radian));
  // The two branches meet at 40 dB, since -20 log 0.01 is 40; the limit also keeps log10 away from
  // zero at crossed planes. An offset of 60 degrees gives about 6 dB.
  details.polarisationLoss = c > 0.01 ? -20 * std::log10(c) : 40;
  // Echo power falls with the fourth power of distance, hence 40 log: 384,400 km gives about 1.3
  // dB.
  details.perigeeLoss = 40 * std::log10(moon.distanceKm / PerigeeDistanceKm);
  details.distanceKm = moon.distanceKm;
  details.declination = moon.declination;
  return details;
}

EmeDetails EmeDetailsAt(const GroundStation& a, const GroundStation& b, const UtcInstant& when,
                        const SkedFrequency& frequency) {
  EphemerisTime time = EphemerisTimeOf(when);
  // The default result has valid false, which is how a caller tells an impossible date from real
  // figures.
  if (!time.valid) return {};
  return EmeDetailsOf(a, b, MoonPlaceAt(time), frequency);
}

bool PreciseCommonWindowCalc(PreciseCommonTable& precise, const CommonStation& a, const CommonStation& b, int year,
                             int month, int day, int hour, int minute, std::span<const double> upperKeys,
                             std::span<const double> lowerKeys) {
  CommonTable& table = precise.table;
  // Resetting the count lets a table be filled again. The precise event arrays are not cleared, so
  // only their first count entries belong to this run.
  table.eventsA = MoonEventList{a.call, {}, 0};
  table.eventsB = MoonEventList{b.call, {}, 0};
  GroundStation groundA = GroundOf(a), groundB = GroundOf(b);
  TableClock clock = CommonFirstRowTime(year, month, day, hour, minute);
  EphemerisTime previous;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    EphemerisTime time = EphemerisTimeOf({clock.year, clock.month, clock.day, clock.hour, clock.minute, 0});
    if (!time.valid) return false;
    MoonPlace moon = MoonPlaceAt(time);
    PreciseRow& figures = precise.figures[i];
    figures.a = StationMoonOf(moon, groundA);
    figures.b = StationMoonOf(moon, groundB);
    figures.polarisationOffset = SpatialOffset(figures.a.parallacticAngle, figures.b.parallacticAngle);

    CommonRow& row = table.rows[i];
    // Clears the taken marks, pol and mnr, which are set below only under conditions and would
    // otherwise survive from an earlier fill.
    row = CommonRow{};
    row.time = TwoDigits(clock.hour) + TwoDigits(clock.minute);
    row.azA = RealToText(figures.a.azimuth, 1, 0);
    row.elA = RealToText(figures.a.refractedElevation, 1, 1);
    row.azB = RealToText(figures.b.azimuth, 1, 0);
    row.elB = RealToText(figures.b.refractedElevation, 1, 1);
    if (i > 0) {
      const PreciseRow& before = precise.figures[i - 1];
      double limbA0 = before.a.upperLimbElevation, limbA1 = figures.a.upperLimbElevation;
      double limbB0 = before.b.upperLimbElevation, limbB1 = figures.b.upperLimbElevation;
      // The search runs from the earlier row's time, with the limb figures of both rows as its
      // ends. Events follow the upper limb, while pol and mnr follow the centre's elevation text,
      // so the two need not change at the same moment.
      if (Up(limbA0) != Up(limbA1)) AddEvent(table.eventsA, precise.eventsA, previous, groundA, limbA0, limbA1);
      if (Up(limbB0) != Up(limbB1)) AddEvent(table.eventsB, precise.eventsB, previous, groundB, limbB0, limbB1);
    }
    double rowKey = DayNumber(clock.year, clock.month, clock.day) + DayFraction(clock.hour, clock.minute, 0);
    if (TimeTaken(upperKeys, rowKey)) row.takenA = "S";
    if (TimeTaken(lowerKeys, rowKey)) row.takenB = "S";
    if (MoonUp(row.elA) && MoonUp(row.elB)) {
      row.pol = RealToText(figures.polarisationOffset, 1, 0);
      // The net's loss figure, from the offset as shown, so that the colours read the same.
      row.mnr = RealToText(std::fabs(MnrFigure(TextToReal(row.pol))), 1, 1);
    }
    // Must come after the event search, which still needs the time of the row before.
    previous = time;
    clock.minute = static_cast<int16_t>(clock.minute + 30);
    StepForward(clock);
  }
  return true;
}

}  // namespace nuv
