/*
 * Checks the Moon-echo figures for a pair of stations and the common-window table built on them,
 * mostly against the program's other routines rather than stored numbers. Short case tables pin
 * the fold of the polarisation offset and the reading of directory positions. The pair figures are
 * then checked against one another, and the path figures are expected to be zero when the Moon is
 * down at either end. The window tests run the precise calculation beside the net's own for the
 * same request and compare rows, marks and Moon events.
 */
#include "sky/eme_details.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/real_text.h"
#include "sky/moon.h"
#include "sky/polarisation.h"

namespace nuv {
namespace {

// Longitudes count positive to the west, so this station is at 70.96 W and the -5 of GroundB is 5
// degrees east. A flipped sign here would move the hours at which both see the Moon.
const GroundStation GroundA{42.520833, 70.958333};  // FN42MM
const GroundStation GroundB{52.0, -5.0};
const PlacedStation StationA{"W1AW", GroundA};
const PlacedStation StationB{"PA0XYZ", GroundB};

// The offset is a minus b, brought by half turns into the range above -90 up to and including 90.
// So 10 and 170 give -160, which becomes 20, and 100 and -100 give 200, which also becomes 20. The
// edge has one sign: 0 and 90 give -90, which is shown as 90.
TEST(SpatialOffset, FoldedIntoAHalfTurnOnTheNetsSign) {
  struct Case {
    double a, b, offset;
  };
  const Case cases[] = {
      {10, 20, -10}, {20, 10, 10}, {10, 170, 20}, {170, 10, -20}, {-170, 170, 20},
      {0, 90, 90},   {0, -90, 90}, {30, 30, 0},   {-45, 60, 75},  {100, -100, 20},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SpatialOffset(c.a, c.b), c.offset) << c.a << " " << c.b;
}

// The net's "pol" and the precise offset are one figure with one sign: where
// the net's figure is right (its two angles less than 90 degrees apart) they
// differ only by the net theory's pointing error.
TEST(SpatialOffset, AgreesWithTheNetsPolFigureWhereThatIsRight) {
  // The fixed seed repeats the same draws on each run, so a failing pair can be found again. Days
  // stop at 28 so that any drawn month has the date.
  std::mt19937 random(20261231);
  std::uniform_real_distribution<double> latitudes(-70, 70), longitudes(-180, 180);
  std::uniform_int_distribution<int> months(1, 12), days(1, 28), hours(0, 23), minutes(0, 59);
  int compared = 0;
  double worst = 0;
  for (int i = 0; i < 3000; ++i) {
    const GroundStation a{latitudes(random), longitudes(random)}, b{latitudes(random), longitudes(random)};
    const UtcInstant when{2027, months(random), days(random), hours(random), minutes(random), 0};
    const EmeDetails precise = EmeDetailsAt(a, b, when, {});
    // Without a shared Moon the precise offset is left at 0, and comparing it with the net's
    // figure would mean nothing.
    if (precise.path != PairPath::Shared) continue;
    // High up the net's azimuth error turns its angle round: those rows tell nothing of the sign.
    if (precise.a.moon.elevation > 60 || precise.b.moon.elevation > 60) continue;
    const MoonFigures netA = MoonPointingFigures(a.latitude, a.longitude, when.year, when.month, when.day,
                                                 when.hour, when.minute, 0);
    const MoonFigures netB = MoonPointingFigures(b.latitude, b.longitude, when.year, when.month, when.day,
                                                 when.hour, when.minute, 0);
    if (std::fabs(netA.polarisation - netB.polarisation) >= 80) continue;  // 90 and a margin for the error
    const double net = PolarisationOffset(netA.polarisation, netB.polarisation);
    SCOPED_TRACE(testing::Message() << a.latitude << " " << a.longitude << " / " << b.latitude << " "
                                    << b.longitude << " " << when.month << "-" << when.day << " " << when.hour
                                    << ":" << when.minute << " net " << net << " precise "
                                    << precise.polarisationOffset);
    // This is a plain difference with no fold: +89 and -89 lie 2 degrees apart on a half turn but
    // would count as 178. The cut at 80 above keeps the compared figures clear of that edge.
    const double difference = std::fabs(precise.polarisationOffset - net);
    EXPECT_LT(difference, 6);
    worst = std::max(worst, difference);
    ++compared;
  }
  // The filters above may drop most draws. This count fails the test if so few of the 3000 survive
  // that the comparison proves nothing.
  EXPECT_GT(compared, 300);
  RecordProperty("pol_worst_difference", std::to_string(worst));

  // The pair of the sample net, SM9QXB and DL9QXA at 01/27 2145, where the net shows pol 10.
  const EmeDetails sample = EmeDetailsAt(GroundStation{59.33, -18.07}, GroundStation{50.11, -8.68},
                                         {2027, 1, 27, 21, 45, 0}, {});
  // The offset is taken straight from the two parallactic angles, so this check does not depend on
  // the pair's path being shared.
  EXPECT_NEAR(SpatialOffset(sample.a.moon.parallacticAngle, sample.b.moon.parallacticAngle), 10, 2);
}

// North and west come out positive, south and east negative, so "151.21 E" gives -151.21. The
// limits 90 and 180 are themselves accepted, as are a leading space and small letters. A signed
// number is refused even with a valid letter, since the hemisphere alone carries the sign.
TEST(DirectoryPosition, OnlyANumberWithItsHemisphereWithinRangeIsAPlace) {
  struct Case {
    const char* lat;
    const char* lon;
    bool placed;
    double latitude, longitude;
  };
  const Case cases[] = {
      {"42.52 N", "70.96 W", true, 42.52, 70.96}, {"33.87 S", "151.21 E", true, -33.87, -151.21},
      {"90.00 N", "180.00 W", true, 90, 180},     {" 0.00 n", "0.00 e", true, 0, 0},
      {"", "", false, 0, 0},                      {"abc", "def", false, 0, 0},
      {"95.00 N", "10.00 W", false, 0, 0},        {"10.00 N", "200.00 W", false, 0, 0},
      {"42.52", "70.96", false, 0, 0},            {"42.52 W", "70.96 N", false, 0, 0},
      {"-42.52 N", "70.96 W", false, 0, 0},       {"N", "W", false, 0, 0},
      {"4.2.5 N", "7 W", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<GroundStation> place = DirectoryPosition(c.lat, c.lon);
    SCOPED_TRACE(std::string(c.lat) + " / " + c.lon);
    // A mismatch ends the test here, so the reads below cannot touch an empty optional.
    ASSERT_EQ(place.has_value(), c.placed);
    if (!place) continue;
    EXPECT_DOUBLE_EQ(place->latitude, c.latitude);
    EXPECT_DOUBLE_EQ(place->longitude, c.longitude);
  }
}

TEST(EmeDetails, PairFiguresHangTogether) {
  const UtcInstant when{2026, 3, 2, 1, 0, 0};  // the Moon up at both
  EmeDetails pair = EmeDetailsAt(GroundA, GroundB, when, {432, FrequencySource::Sked});
  ASSERT_TRUE(pair.valid);
  ASSERT_EQ(pair.path, PairPath::Shared);
  // An echo covers its station's leg twice, while the path covers each of the two legs once, hence
  // the mean. Echo shifts of 800 and -200 Hz would give a path shift of 300 Hz.
  EXPECT_NEAR(pair.pathDoppler, (pair.a.echoDoppler + pair.b.echoDoppler) / 2, 1e-6);
  EXPECT_NEAR(pair.pathDelay, (pair.a.echoDelay + pair.b.echoDelay) / 2, 1e-9);
  // The distance is in km and the delay in seconds: 384400 km there and back is 768800000 m, about
  // 2.56 s.
  EXPECT_NEAR(pair.a.echoDelay, 2 * pair.a.moon.distanceKm * 1000 / SpeedOfLight, 1e-9);
  EXPECT_NEAR(pair.a.echoDoppler, EchoDoppler(pair.a.moon.rangeRate, 432), 1e-9);
  // Echo strength falls with the fourth power of distance, which makes 40 times the logarithm. The
  // bound of 2.4 dB below corresponds to a distance about 1.148 times the perigee distance.
  EXPECT_NEAR(pair.perigeeLoss, 40 * std::log10(pair.distanceKm / PerigeeDistanceKm), 1e-9);
  EXPECT_GE(pair.perigeeLoss, 0);
  EXPECT_LT(pair.perigeeLoss, 2.4);
  // One station with itself: nothing between the planes, the path is the echo.
  EmeDetails self = EmeDetailsAt(GroundA, GroundA, when, {1296, FrequencySource::Assumed});
  // Exact equality is meant: the same station gives the same angle twice, and their difference is
  // exactly zero.
  EXPECT_EQ(self.polarisationOffset, 0);
  EXPECT_DOUBLE_EQ(self.pathDoppler, self.a.echoDoppler);
  // The shifts and the width scale with the frequency.
  EmeDetails high = EmeDetailsAt(GroundA, GroundB, when, {10368, FrequencySource::Sked});
  // The factor is 24. The product starts with a double, so no integer division takes place.
  EXPECT_NEAR(high.pathDoppler, pair.pathDoppler * 10368 / 432, 1e-6);
  EXPECT_NEAR(high.b.spread, pair.b.spread * 10368 / 432, 1e-9);
  EXPECT_FALSE(EmeDetailsAt(GroundA, GroundB, {2026, 2, 30, 20, 0, 0}, {}).valid);
}

TEST(EmeDetails, OffsetFollowsTheParallacticAnglesAtBothEnds) {
  for (int hour = 0; hour < 24; ++hour) {
    EmeDetails pair = EmeDetailsAt(GroundA, GroundB, {2026, 3, 2, hour, 0, 0}, {});
    // The sine of the parallactic angle is that of the hour angle times positive factors, so the
    // signs agree even while the Moon is below the horizon. That is why this comes before the path
    // test.
    EXPECT_EQ(pair.a.moon.parallacticAngle > 0, pair.a.moon.hourAngle > 0) << hour;  // west of the meridian: positive
    if (pair.path != PairPath::Shared) continue;
    EXPECT_DOUBLE_EQ(pair.polarisationOffset, SpatialOffset(pair.a.moon.parallacticAngle, pair.b.moon.parallacticAngle));
  }
}

// A station without a place has no figures and the pair no path; where the
// Moon is down at either end the path figures are not there, but each
// station's own are.
TEST(EmeDetails, PathFiguresOnlyWhereTheMoonIsShared) {
  const EmeDetails lone = EmeDetailsAt(GroundA, std::nullopt, {2026, 3, 2, 20, 0, 0}, {});
  EXPECT_TRUE(lone.a.placed);
  EXPECT_FALSE(lone.b.placed);
  EXPECT_EQ(lone.path, PairPath::NoPosition);
  EXPECT_EQ(lone.b.echoDoppler, 0);
  EXPECT_GT(lone.distanceKm, 350000);  // the Moon's own figures need no station
  const EmeDetails none = EmeDetailsAt(std::nullopt, std::nullopt, {2026, 3, 2, 20, 0, 0}, {});
  EXPECT_EQ(none.path, PairPath::NoPosition);
  EXPECT_GT(none.hoursToPerigee, 0);

  // One counter for each path state, indexed by the enum's value, so the enum must stay within 0
  // to 4.
  std::array<int, 5> seen{};
  for (int hour = 0; hour < 48; ++hour) {
    // Hours run over two days: hour 30 becomes 06 on the 3rd.
    const EmeDetails pair = EmeDetailsAt(GroundA, GroundB, {2026, 3, 2 + hour / 24, hour % 24, 0, 0}, {});
    // The refracted elevation decides, not the geometric one, and exactly 0 counts as up.
    const bool upA = pair.a.moon.refractedElevation >= 0, upB = pair.b.moon.refractedElevation >= 0;
    const PairPath expected = upA && upB ? PairPath::Shared
                              : upA      ? PairPath::DownAtB
                              : upB      ? PairPath::DownAtA
                                         : PairPath::DownAtBoth;
    EXPECT_EQ(pair.path, expected) << hour;
    ++seen[static_cast<std::size_t>(pair.path)];
    if (pair.path == PairPath::Shared) continue;
    EXPECT_EQ(pair.pathDoppler, 0) << hour;
    EXPECT_EQ(pair.polarisationOffset, 0) << hour;
    EXPECT_NE(pair.a.echoDoppler, 0) << hour;
    EXPECT_NE(pair.b.echoDoppler, 0) << hour;
  }
  // Without these counts the loop could pass without having met both a shared Moon and a Moon down
  // at just one end.
  EXPECT_GT(seen[static_cast<std::size_t>(PairPath::Shared)], 0);
  EXPECT_GT(seen[static_cast<std::size_t>(PairPath::DownAtA)] + seen[static_cast<std::size_t>(PairPath::DownAtB)], 0);
}

struct Window {
  PreciseCommonTable precise;
  CommonTable specified;
};

// Runs both calculations on the same stations, start and sked lists, so that row i of one table
// can be set against row i of the other. A failed precise calculation is recorded, but the
// function still returns.
Window Compute(int year, int month, int day, int hour, int minute, std::vector<double> upper = {},
               std::vector<double> lower = {}) {
  Window w;
  EXPECT_TRUE(PreciseCommonWindowCalc(w.precise, StationA, StationB, year, month, day, hour, minute, upper, lower));
  CommonWindowCalc(w.specified, {"W1AW", GroundA.latitude, GroundA.longitude},
                   {"PA0XYZ", GroundB.latitude, GroundB.longitude}, year, month, day, hour, minute, upper, lower);
  return w;
}

TEST(PreciseCommonWindow, SameRowsAsTheNetsTableWithThePreciseFigures) {
  // Times are day numbers with a fraction, so adding 0.25 puts the lower station's sked six hours
  // on, at 0210 the next day.
  double sked = DayNumber(2026, 3, 2) + DayFraction(20, 10, 0);
  Window w = Compute(2026, 3, 2, 20, 10, {sked}, {sked + 0.25});
  int withPol = 0;
  for (std::size_t i = 0; i < w.precise.table.rows.size(); ++i) {
    const CommonRow& row = w.precise.table.rows[i];
    const CommonRow& theirs = w.specified.rows[i];
    SCOPED_TRACE(row.time.str());
    EXPECT_EQ(row.time, theirs.time);
    EXPECT_EQ(row.takenA, theirs.takenA);
    EXPECT_EQ(row.takenB, theirs.takenB);
    // The precise figure and the net's one lie within the net theory's error.
    EXPECT_NEAR(TextToReal(row.elA), TextToReal(theirs.elA), 1.0);
    int hour = std::stoi(row.time.str().substr(0, 2)), minute = std::stoi(row.time.str().substr(2));
    // The row's text holds hours and minutes without a date, so the day comes from the index: 28
    // half-hour rows reach from 1000 to midnight.
    int day = i < 28 ? 2 : 3;  // from 1000 on the 2nd to 0600 on the 3rd
    EmeDetails at = EmeDetailsAt(GroundA, GroundB, {2026, 3, day, hour, minute, 0}, {});
    EXPECT_DOUBLE_EQ(w.precise.figures[i].a.azimuth, at.a.moon.azimuth);
    EXPECT_DOUBLE_EQ(w.precise.figures[i].b.refractedElevation, at.b.moon.refractedElevation);
    EXPECT_EQ(row.elB, RealToText(at.b.moon.refractedElevation, 1, 1));
    EXPECT_EQ(row.azA, RealToText(at.a.moon.azimuth, 1, 0));
    bool both = MoonUp(row.elA) && MoonUp(row.elB);
    // The shown elevations decide whether pol and mnr are filled, so the check reads the same text
    // as the operator does.
    EXPECT_EQ(!row.pol.empty(), both);
    EXPECT_EQ(!row.mnr.empty(), both);
    if (both) {
      ++withPol;
      EXPECT_EQ(row.pol, RealToText(at.polarisationOffset, 1, 0));
      // The same sign as the net's figure where both are well away from 0.
      if (std::fabs(TextToReal(theirs.pol)) > 5) {
        EXPECT_EQ(TextToReal(row.pol) > 0, TextToReal(theirs.pol) > 0);
      }
    }
  }
  EXPECT_GT(withPol, 0);
  // Row 20 is the half hour from 2000, which holds the sked at 2010.
  EXPECT_EQ(w.precise.table.rows[20].takenA, "S");
  EXPECT_EQ(w.precise.table.eventsA.heading, "W1AW");
}

TEST(PreciseCommonWindow, MoonEventsAreTheUpperLimbCrossingTheRefractedHorizon) {
  Window w = Compute(2026, 3, 2, 20, 10);
  int found = 0;
  for (int side = 0; side < 2; ++side) {
    const MoonEventList& list = side == 0 ? w.precise.table.eventsA : w.precise.table.eventsB;
    const auto& events = side == 0 ? w.precise.eventsA : w.precise.eventsB;
    const GroundStation& ground = side == 0 ? GroundA : GroundB;
    const MoonEventList& theirs = side == 0 ? w.specified.eventsA : w.specified.eventsB;
    EXPECT_EQ(list.count, theirs.count);
    for (int e = 0; e < list.count; ++e, ++found) {
      const PreciseMoonEvent& event = events[static_cast<std::size_t>(e)];
      EphemerisTime t = EphemerisTimeOf(event.at);
      double limb = StationMoonOf(MoonPlaceAt(t), ground).upperLimbElevation;
      // A limb that stands higher a minute later is rising, which tells a rise from a set without
      // trusting the event's own flag.
      double later = StationMoonOf(MoonPlaceAt(Later(t, 60)), ground).upperLimbElevation;
      // The sky turns at most a quarter of a degree a minute, so 0.01 degrees amounts to some 2.4
      // seconds or more.
      EXPECT_NEAR(limb, 0, 0.01);
      EXPECT_EQ(later > limb, event.rise);
      // The blank after "set" is part of the text and makes both labels nine characters long.
      EXPECT_EQ(list.events[static_cast<std::size_t>(e)].event, event.rise ? "Moon rise" : "Moon set ");
      EXPECT_EQ(theirs.events[static_cast<std::size_t>(e)].event, list.events[static_cast<std::size_t>(e)].event);
      // The shown minute is the nearest one.
      int shown = std::stoi(list.events[static_cast<std::size_t>(e)].time.str().substr(8, 2));
      double exact = event.at.minute + event.at.second / 60;
      // The remainder handles the turn of the hour: an exact 59.7 shown as 00 differs by 0.3, not
      // 59.7.
      EXPECT_LE(std::fabs(std::remainder(shown - exact, 60.0)), 0.5 + 1e-9);
    }
  }
  EXPECT_GT(found, 0);
}

TEST(PreciseCommonWindow, AStationWithoutAPlaceHasNoFiguresNoEventsAndNoPol) {
  PreciseCommonTable table;
  // A missing place is not a failure: the call still succeeds, and station A's columns and events
  // must match those of the full pair.
  ASSERT_TRUE(PreciseCommonWindowCalc(table, StationA, {"QEMP", std::nullopt}, 2026, 3, 2, 20, 10, {}, {}));
  Window both = Compute(2026, 3, 2, 20, 10);
  EXPECT_FALSE(table.placedB);
  EXPECT_EQ(table.table.eventsB.count, 0);
  EXPECT_EQ(table.table.eventsB.heading, "QEMP");
  EXPECT_EQ(table.table.eventsA.count, both.precise.table.eventsA.count);
  for (std::size_t i = 0; i < table.table.rows.size(); ++i) {
    const CommonRow& row = table.table.rows[i];
    EXPECT_EQ(row.azB, "");
    EXPECT_EQ(row.elB, "");
    EXPECT_EQ(row.pol, "");
    EXPECT_EQ(row.mnr, "");
    EXPECT_EQ(row.azA, both.precise.table.rows[i].azA);
    EXPECT_EQ(row.elA, both.precise.table.rows[i].elA);
  }
}

TEST(PreciseCommonWindow, RowsOffTheCalendarGiveNoTable) {
  PreciseCommonTable table;
  // The rows carry a month 13 into the next January, as the net's table does.
  EXPECT_TRUE(PreciseCommonWindowCalc(table, StationA, StationB, 2026, 13, 5, 12, 0, {}, {}));
  PreciseCommonTable january;
  ASSERT_TRUE(PreciseCommonWindowCalc(january, StationA, StationB, 2027, 1, 5, 12, 0, {}, {}));
  EXPECT_EQ(table.table.rows, january.table.rows);
  // A month 0 stays, and the table's every-fourth-year February has a 29th in 2100.
  EXPECT_FALSE(PreciseCommonWindowCalc(table, StationA, StationB, 2026, 0, 5, 12, 0, {}, {}));
  // The table starts about ten hours before the time given, so 0400 on 1 March reaches back to the
  // evening before. The table calls that day 29 February, which the calendar lacks in 2100.
  EXPECT_FALSE(PreciseCommonWindowCalc(table, StationA, StationB, 2100, 3, 1, 4, 0, {}, {}));
}

}  // namespace
}  // namespace nuv
