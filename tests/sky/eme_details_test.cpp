/*
 * Checks the figures for a pair of stations at one instant, then the common table built from them.
 * EmeDetailsAt is held to the formulas that link its Doppler, loss and angle figures. Window then
 * runs the precise calculation and the net's own on the same input, so that row times, marks and
 * event kinds can be matched one to one while elevations may differ slightly. Precise rows carry
 * both texts and unrounded numbers, and both are compared with a fresh EmeDetailsAt call for the
 * row's time.
 */
#include "sky/eme_details.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/real_text.h"
#include "sky/moon.h"

namespace nuv {
namespace {

const CommonStation StationA{"W1AW", 42.520833, 70.958333};  // FN42MM
const CommonStation StationB{"PA0XYZ", 52.0, -5.0};
// Built from the stations above so both forms name the same place. They have to stay below them,
// since objects in one source file are initialised in the order they are defined.
const GroundStation GroundA{StationA.latitude, StationA.longitude};
const GroundStation GroundB{StationB.latitude, StationB.longitude};

TEST(SpatialOffset, BFromAFoldedIntoAHalfTurnWithItsTrueSign) {
  struct Case {
    double a, b, offset;
  };
  // The offset is b minus a, shifted by half turns until it lies above -90 and no higher than 90,
  // as a plane turned by 180 degrees is the same plane. From 10 to 170 is 160, which folds to -20;
  // from 0 to -90 folds to +90.
  const Case cases[] = {
      {10, 20, 10}, {20, 10, -10}, {10, 170, -20}, {170, 10, 20}, {-170, 170, -20},
      {0, 90, 90},  {0, -90, 90},  {30, 30, 0},    {-45, 60, -75}, {100, -100, -20},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SpatialOffset(c.a, c.b), c.offset) << c.a << " " << c.b;
}

TEST(EmeDetails, PairFiguresHangTogether) {
  const UtcInstant when{2026, 3, 2, 20, 0, 0};
  EmeDetails pair = EmeDetailsAt(GroundA, GroundB, when, {432, FrequencySource::Sked});
  ASSERT_TRUE(pair.valid);
  EXPECT_NEAR(pair.pathDoppler, (pair.echoDopplerA + pair.echoDopplerB) / 2, 1e-6);
  EXPECT_NEAR(pair.echoDopplerA, EchoDoppler(pair.a.rangeRate, 432), 1e-9);
  // Echo power falls with the fourth power of distance, hence 40 times the logarithm: twice the
  // distance would cost about 12 dB.
  EXPECT_NEAR(pair.perigeeLoss, 40 * std::log10(pair.distanceKm / PerigeeDistanceKm), 1e-9);
  EXPECT_GE(pair.perigeeLoss, 0);
  EXPECT_LT(pair.perigeeLoss, 2.4);
  // Dividing by 57.29578 turns degrees into radians. An offset of 60 degrees halves the cosine and
  // costs about 6 dB; the absolute value makes the sign of the offset irrelevant.
  EXPECT_NEAR(pair.polarisationLoss, -20 * std::log10(std::fabs(std::cos(pair.polarisationOffset / 57.29578))),
              1e-6);
  // One station with itself: nothing between the planes, the path is the echo.
  EmeDetails self = EmeDetailsAt(GroundA, GroundA, when, {1296, FrequencySource::Assumed});
  // Exact zero is a fair demand: both ends run the same input, so the angles cancel completely and
  // the cosine is 1.
  EXPECT_EQ(self.polarisationOffset, 0);
  EXPECT_EQ(self.polarisationLoss, 0);
  EXPECT_DOUBLE_EQ(self.pathDoppler, self.echoDopplerA);
  // The shift scales with the frequency.
  EXPECT_NEAR(EmeDetailsAt(GroundA, GroundB, when, {10368, FrequencySource::Sked}).pathDoppler,
              pair.pathDoppler * 10368 / 432, 1e-6);
  // The 30th of February is reported through the valid flag.
  EXPECT_FALSE(EmeDetailsAt(GroundA, GroundB, {2026, 2, 30, 20, 0, 0}, {}).valid);
}

TEST(EmeDetails, OffsetFollowsTheParallacticAnglesAtBothEnds) {
  // A station whose Moon is on its meridian sees it upright; the offset is then the partner's angle.
  for (int hour = 0; hour < 24; ++hour) {
    // The hourly samples take the Moon almost once round the sky, so both signs of the hour angle
    // occur.
    EmeDetails pair = EmeDetailsAt(GroundA, GroundB, {2026, 3, 2, hour, 0, 0}, {});
    EXPECT_DOUBLE_EQ(pair.polarisationOffset, SpatialOffset(pair.a.parallacticAngle, pair.b.parallacticAngle));
    EXPECT_EQ(pair.a.parallacticAngle > 0, pair.a.hourAngle > 0) << hour;  // west of the meridian: positive
  }
}

struct Window {
  PreciseCommonTable precise;
  CommonTable specified;
};

Window Compute(int year, int month, int day, int hour, int minute, std::vector<double> upper = {},
               std::vector<double> lower = {}) {
  Window w;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // On a failure the window is still returned.
  EXPECT_TRUE(PreciseCommonWindowCalc(w.precise, StationA, StationB, year, month, day, hour, minute, upper, lower));
  CommonWindowCalc(w.specified, StationA, StationB, year, month, day, hour, minute, upper, lower);
  return w;
}

TEST(PreciseCommonWindow, SameRowsAsTheNetsTableWithThePreciseFigures) {
  double sked = DayNumber(2026, 3, 2) + DayFraction(20, 10, 0);
  // The second key is a quarter of a day later, 02:10 on the 3rd, so the two columns are marked in
  // different rows.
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
    // 28 half hours lead from 1000 to midnight, so index 28 is the first row of the new day.
    int day = i < 28 ? 2 : 3;  // from 1000 on the 2nd to 0600 on the 3rd
    EmeDetails at = EmeDetailsAt(GroundA, GroundB, {2026, 3, day, hour, minute, 0}, {});
    EXPECT_DOUBLE_EQ(w.precise.figures[i].a.azimuth, at.a.azimuth);
    EXPECT_DOUBLE_EQ(w.precise.figures[i].b.refractedElevation, at.b.refractedElevation);
    EXPECT_EQ(row.elB, RealToText(at.b.refractedElevation, 1, 1));
    EXPECT_EQ(row.azA, RealToText(at.a.azimuth, 1, 0));
    // Both ends are judged on the shown, refracted elevation text, the same text a reader of the
    // row sees.
    bool both = MoonUp(row.elA) && MoonUp(row.elB);
    EXPECT_EQ(!row.pol.empty(), both);
    EXPECT_EQ(!row.mnr.empty(), both);
    if (both) {
      ++withPol;
      EXPECT_EQ(row.pol, RealToText(at.polarisationOffset, 1, 0));
    }
  }
  EXPECT_GT(withPol, 0);
  // The key at 20:10 is 10 minutes from the centre row at 20:00.
  EXPECT_EQ(w.precise.table.rows[20].takenA, "S");
  EXPECT_EQ(w.precise.table.eventsA.heading, "W1AW");
}

TEST(PreciseCommonWindow, MoonEventsAreTheUpperLimbCrossingTheRefractedHorizon) {
  Window w = Compute(2026, 3, 2, 20, 10);
  int found = 0;
  for (int side = 0; side < 2; ++side) {
    const MoonEventList& list = side == 0 ? w.precise.table.eventsA : w.precise.table.eventsB;
    // The text list and the numeric events run in parallel: the same index is the same event, and
    // the list's count serves for both.
    const auto& events = side == 0 ? w.precise.eventsA : w.precise.eventsB;
    const GroundStation& ground = side == 0 ? GroundA : GroundB;
    const MoonEventList& theirs = side == 0 ? w.specified.eventsA : w.specified.eventsB;
    EXPECT_EQ(list.count, theirs.count);
    for (int e = 0; e < list.count; ++e, ++found) {
      const PreciseMoonEvent& event = events[static_cast<std::size_t>(e)];
      EphemerisTime t = EphemerisTimeOf(event.at);
      double limb = StationMoonOf(MoonPlaceAt(t), ground).upperLimbElevation;
      double later = StationMoonOf(MoonPlaceAt(Later(t, 60)), ground).upperLimbElevation;
      // The limb climbs or sinks by at most about a quarter of a degree a minute, so this
      // tolerance is worth some 2.5 seconds at the fastest.
      EXPECT_NEAR(limb, 0, 0.01);
      // A second sample after the event gives the direction: a limb that is higher by then belongs
      // to a rise.
      EXPECT_EQ(later > limb, event.rise);
      EXPECT_EQ(list.events[static_cast<std::size_t>(e)].event, event.rise ? "Moon rise" : "Moon set ");
      EXPECT_EQ(theirs.events[static_cast<std::size_t>(e)].event, list.events[static_cast<std::size_t>(e)].event);
      // The shown minute is the nearest one.
      int shown = std::stoi(list.events[static_cast<std::size_t>(e)].time.str().substr(8, 2));
      double exact = event.at.minute + event.at.second / 60;
      // The remainder handles the turn of the hour: 59.7 shown as 00 differs by -59.7, which comes
      // back as 0.3.
      EXPECT_LE(std::fabs(std::remainder(shown - exact, 60.0)), 0.5 + 1e-9);
    }
  }
  EXPECT_GT(found, 0);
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
  // Ten hours before 04:00 on 1 March is 18:00 on that 29 February, a day the real calendar lacks
  // in 2100, so the calculation returns false.
  EXPECT_FALSE(PreciseCommonWindowCalc(table, StationA, StationB, 2100, 3, 1, 4, 0, {}, {}));
}

}  // namespace
}  // namespace nuv
