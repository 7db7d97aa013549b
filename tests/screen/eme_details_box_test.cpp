/*
 * Checks how the figures of a Moon contact become two pages of text and how a box shows them over
 * the screen. EmeBoxTextsOf turns the details and the two stations into lines and a frequency text
 * without touching a console, so the first group of tests compares strings alone. The second group
 * sets a title, passes the texts to Show with a page counted from 0, and compares the live video
 * memory with a model. Show may be called repeatedly while the box is open, and Close must bring
 * back the cells from before the first call.
 */
#include "screen/eme_details_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "screen/palette.h"
#include "screen/screen_model.h"

namespace nuv {
namespace {

using test::ScreenModel;

// Sample details that the tests copy and then spoil in one respect. Many values sit where rounding
// could go wrong: a full turn, a negative zero, or a figure that gains a digit.
EmeDetails Figures() {
  EmeDetails d;
  // Without this flag both pages stay empty, whatever the other fields hold.
  d.valid = true;
  d.frequency = {432.1, FrequencySource::Sked};
  d.a.placed = d.b.placed = true;
  d.a.moon.azimuth = 359.96;            // rounds up to a full turn
  d.a.moon.refractedElevation = -3.04;  // below the horizon: still shown
  d.a.moon.sunAngle = 14.94;            // near enough for the Sun's noise
  d.a.echoDoppler = 1234.4;
  d.a.spread = 3.26;
  // Must give 2.564. Rounding in two steps, first to 2.5645 and then to 2.565, would show here.
  d.a.echoDelay = 2.56449;
  d.b.moon.azimuth = 87.25;
  d.b.moon.refractedElevation = 45.66;
  d.b.moon.sunAngle = 120.04;
  d.b.echoDoppler = -0.3;  // rounds to no sign at all
  d.b.spread = 1234.6;
  d.b.echoDelay = 2.6;
  d.path = PairPath::Shared;
  d.pathDoppler = -56.6;
  d.pathDelay = 2.58;
  d.polarisationOffset = 12.34;
  d.perigeeLoss = 1.26;
  d.distanceKm = 384400.4;
  d.declination = -0.04;
  // Rounds to 360.0, which has to be shown as 0.0.
  d.greenwichHourAngle = 359.97;
  d.illumination = 99.96;
  d.hoursToPerigee = 0.04;
  d.hoursToApogee = 330.26;
  return d;
}

// The second text is the note shown when a station has no figures. It is empty here because both
// stations are placed.
const EmeBoxStation A{"SM9QXB", ""};
const EmeBoxStation B{"DL9QXA", ""};

TEST(EmeBoxTexts, TwoPagesOfBothStationsSideBySideEachFigureRounded) {
  // The lines for two stations are 26 characters wide, which fills the box between its frame
  // columns. \xF8 is the degree sign of the PC character set.
  const EmeBoxTexts t = EmeBoxTextsOf(Figures(), A, B);
  const std::vector<std::string> first{
      "       A SM9QXB   B DL9QXA",
      "az         0.0\xF8      87.3\xF8",
      "el        -3.0\xF8      45.7\xF8",
      "echo   +1234 Hz       0 Hz",
      "width    3.3 Hz    1235 Hz",
      "delay   2.564 s    2.600 s",
      "path Doppler        -57 Hz",
      "path delay         2.580 s",
      "pol offset          +12.3\xF8",
      "distance         384400 km",
  };
  // One row shorter than the first page, which the drawing test below relies on. The noise row
  // names A alone, since 14.94 is under 15 degrees and B's 120.04 is not.
  const std::vector<std::string> second{
      "       A SM9QXB   B DL9QXA",
      "Sun       14.9\xF8     120.0\xF8",
      "Sun noise <15\xF8 at A",
      "declination           0.0\xF8",
      "GHA                   0.0\xF8",
      "illuminated        100.0 %",
      "extra loss          1.3 dB",
      "next perigee         0.0 h",
      "next apogee        330.3 h",
  };
  EXPECT_EQ(t.pages[0], first);
  EXPECT_EQ(t.pages[1], second);
  EXPECT_EQ(t.frequency, "432.1 MHz");
}

// The unit follows the rounded value: 99999.4 still has five digits as 99999 and stays in hertz,
// while 99999.6 would become 100000 and is given as +100.0 kHz. The sign is also taken after
// rounding, so -0.4 is a plain 0.
TEST(EmeBoxTexts, DopplerInHertzUpToFiveDigitsThenInKilohertz) {
  struct Case {
    double hertz;
    const char* text;
  } cases[] = {
      {0, "0 Hz"},           {-0.4, "0 Hz"},          {0.6, "+1 Hz"},
      {99999.4, "+99999 Hz"}, {-99999.4, "-99999 Hz"}, {99999.6, "+100.0 kHz"},
      {-142202, "-142.2 kHz"}, {157049, "+157.0 kHz"},
  };
  for (const Case& c : cases) EXPECT_EQ(DopplerText(c.hertz), c.text) << c.hertz;
}

TEST(EmeBoxTexts, WhatIsMissingIsSaidWhereItsFiguresWouldBe) {
  EmeDetails noB = Figures();
  noB.b = EmeStation{};
  noB.path = PairPath::NoPosition;
  const EmeBoxTexts t = EmeBoxTextsOf(noB, A, {"QEMP", std::string(NoPositionNote)});
  EXPECT_EQ(t.pages[0][1], "B no position in DIR.NUV");
  // B's half is filled with 11 blanks, which keeps A's column in place and the line at 26
  // characters.
  EXPECT_EQ(t.pages[0][2], "az         0.0\xF8           ");  // A's own figures stay
  EXPECT_EQ(t.pages[0].back(), "distance         384400 km");
  // The rows for the path are left out altogether when one end has no position, not shown empty.
  for (const std::string& line : t.pages[0]) EXPECT_EQ(line.find("path"), std::string::npos) << line;
  EXPECT_EQ(t.pages[1][1], "B no position in DIR.NUV");

  // The Moon down at B: one row says so in place of the path's figures.
  EmeDetails down = Figures();
  down.path = PairPath::DownAtB;
  const EmeBoxTexts d = EmeBoxTextsOf(down, A, B);
  // One row stands in for path Doppler, path delay and polarisation offset, so the distance moves
  // up from index 9 to 7.
  EXPECT_EQ(d.pages[0][6], "path        Moon down at B");
  EXPECT_EQ(d.pages[0][7], "distance         384400 km");
  EXPECT_EQ(d.pages[0][1], "az         0.0\xF8      87.3\xF8");
  down.path = PairPath::DownAtBoth;
  EXPECT_EQ(EmeBoxTextsOf(down, A, B).pages[0][6], "path  Moon down at A and B");

  // Neither station: only the Moon's own figures.
  EmeDetails none = Figures();
  none.a = none.b = EmeStation{};
  none.path = PairPath::NoPosition;
  // With an empty call the heading keeps its bare B at the right edge, and each note gets a row of
  // its own under the heading.
  const EmeBoxTexts n = EmeBoxTextsOf(none, {"SM9QXB", "not in directory"}, {"", "no call"});
  EXPECT_EQ(n.pages[0], (std::vector<std::string>{"       A SM9QXB          B", "A not in directory",
                                                  "B no call", "distance         384400 km"}));

  EmeDetails noDate = Figures();
  noDate.valid = false;
  const EmeBoxTexts undated = EmeBoxTextsOf(noDate, A, B);
  EXPECT_TRUE(undated.pages[0].empty());
  // The frequency does not depend on the date, so it is still given when the pages are empty.
  EXPECT_EQ(undated.frequency, "432.1 MHz");
}

// Only an assumed frequency is marked; one from the sked or from either station looks the same.
// Whole megahertz are written without a decimal.
TEST(EmeBoxTexts, FrequencyTextSaysWhenItWasAssumed) {
  struct Case {
    SkedFrequency frequency;
    const char* text;
  } cases[] = {
      {{1296, FrequencySource::Assumed}, "1296 MHz assumed"},
      {{1296, FrequencySource::Sked}, "1296 MHz"},
      {{10368, FrequencySource::StationA}, "10368 MHz"},
      {{432.1, FrequencySource::StationB}, "432.1 MHz"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrequencyText(c.frequency), c.text) << c.text;
}

// Puts a busy screen and an unusual window, cursor and attribute in place before each test, so
// that whatever the box fails to put back shows up.
class EmeDetailsBoxTest : public ::testing::Test {
 protected:
  EmeDetailsBoxTest() {
    for (std::size_t i = 0; i < video().cells.size(); ++i)
      video().cells[i] = {static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(i * 7 % 256)};
    console.SetWindow(10, 5, 40, 12);
    console.SetAttr(0x1E);
    console.GotoXY(4, 3);
    // Copied once the pattern is complete; it is what the screen must equal after Close.
    before = video();
  }
  VideoMemory& video() { return machine.platform().video; }
  // Reads the live screen: Show returns without waiting for a key, so no picture of it is needed.
  std::string Text(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(video().At(column + i, row).ch);
    return text;
  }

  HeadlessPlatform machine;
  Console console{machine.platform()};
  VideoMemory before;
};

TEST_F(EmeDetailsBoxTest, DrawsLikeAStationBoxPagesAndPutsTheScreenBack) {
  EmeDetailsBox box(console);
  EmeBoxTexts texts = EmeBoxTextsOf(Figures(), A, B);
  texts.title = " EME 2026-06-14 1230 ";
  box.Show(texts, 0);
  ASSERT_TRUE(box.Shown());
  const Palette& p = console.palette();
  const uint8_t text = Attr(p.InfoBg, p.InfoTextFg);
  const uint8_t frame = Attr(p.InfoBg, p.InfoBothFg);

  // The model starts from the old screen, so the cells outside the box are compared too and a
  // stray write beside it is caught.
  ScreenModel model(before);
  model.Blank(54, 4, 79, 13, p.InfoBg);
  model.Fill(53, 3, 53, 3, 201, frame);
  model.Fill(54, 3, 79, 3, 205, frame);
  model.Fill(80, 3, 80, 3, 187, frame);
  model.Fill(53, 4, 53, 13, 186, frame);
  model.Fill(80, 4, 80, 13, 186, frame);
  model.Fill(53, 14, 53, 14, 200, frame);
  model.Fill(54, 14, 79, 14, 205, frame);
  model.Fill(80, 14, 80, 14, 188, frame);
  model.Ignore(54, 3, 79, 3);  // the title, read below
  // The heading row has the frame's colour, the rows below it the text colour.
  for (std::size_t i = 0; i < texts.pages[0].size(); ++i)
    model.Put(54, 4 + static_cast<int>(i), texts.pages[0][i], i == 0 ? frame : text);
  model.Put(55, 14, " 432.1 MHz ", text);
  model.Put(74, 14, " PgDn ", frame);
  EXPECT_TRUE(model.Matches(video()));
  EXPECT_NE(Text(54, 3, 26).find(" EME 2026-06-14 1230 "), std::string::npos);

  box.Show(texts, 1);
  EXPECT_EQ(Text(54, 5, 26), texts.pages[1][1]);
  // Row 13 held the tenth line of the first page. The second has nine, so the row must be cleared
  // when the page changes.
  EXPECT_EQ(Text(54, 13, 26), std::string(26, ' '));  // the shorter page leaves no rest of the first
  EXPECT_EQ(Text(74, 14, 6), " PgUp ");

  // Drawn again with other texts, it still keeps the cells from before it opened.
  EmeBoxTexts note;
  note.title = " EME details ";
  // A note takes the place of the pages and starts one column and one row further in.
  note.note = "needs date and time";
  box.Show(note, 0);
  EXPECT_EQ(Text(55, 5, 19), "needs date and time");
  EXPECT_EQ(Text(55, 6, 25), std::string(25, ' '));
  box.Close();
  EXPECT_FALSE(box.Shown());
  // The box was drawn three times. Had a later Show saved the cells anew, an earlier state of the
  // box would come back here.
  EXPECT_TRUE(ScreenModel(before).Matches(video()));
  const WindowState state = console.SaveWindowState();
  EXPECT_EQ(state.window.left, 10);
  EXPECT_EQ(state.window.bottom, 12);
  EXPECT_EQ(state.cursorX, 4);
  EXPECT_EQ(state.cursorY, 3);
  EXPECT_EQ(state.attr, 0x1E);
  box.Close();  // a second close changes nothing
  EXPECT_TRUE(ScreenModel(before).Matches(video()));
}

// Goes through calendar time, so that days, months and years carry over: 30.75 hours after 1
// January 00:00 is 2 January 06:45. Seconds are dropped at both ends, which leaves the result
// exact to the minute.
UtcInstant HoursAfter(const UtcInstant& from, double hoursLater) {
  using namespace std::chrono;
  const sys_seconds start = sys_days{year{from.year} / from.month / from.day} + hours(from.hour) + minutes(from.minute);
  const sys_seconds at = start + seconds(static_cast<long long>(hoursLater * 3600));
  // floor rounds down for dates before 1970 as well, where a plain cast would round up and leave a
  // negative time of day.
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), int(time.hours().count()),
          int(time.minutes().count()), 0};
}

// The ends of every figure's range: the lowest and the highest band, the
// Moon nearest and farthest, stations at both poles and on the equator, where
// the Earth's turn gives the largest Doppler. The frame stays whole on every
// row of both pages.
TEST_F(EmeDetailsBoxTest, EveryFigureFitsAtTheEndsOfItsRange) {
  const UtcInstant start{2027, 1, 1, 0, 0, 0};
  const EphemerisTime t = EphemerisTimeOf(start);
  const UtcInstant perigee = HoursAfter(start, HoursToNextPerigee(t));
  const UtcInstant apogee = HoursAfter(start, HoursToNextApogee(t));
  const GroundStation north{90, 0}, south{-90, 0}, west{0, 90}, east{0, -90};
  struct Pair {
    GroundStation a, b;
  } pairs[] = {{north, south}, {west, east}, {east, north}};
  EmeDetailsBox box(console);
  int drawn = 0;
  for (double mhz : {50.0, 47088.0})
    for (const UtcInstant& when : {perigee, apogee, HoursAfter(perigee, 6), HoursAfter(apogee, 12)})
      for (const Pair& pair : pairs)
        for (int page = 0; page < 2; ++page) {
          EmeBoxTexts texts = EmeBoxTextsOf(EmeDetailsAt(pair.a, pair.b, when, {mhz, FrequencySource::Sked}),
                                            {"W1AW", ""}, {"VK9ABCDEFG", ""});
          texts.title = " EME 2027-01-01 0000 ";
          box.Show(texts, page);
          ++drawn;
          SCOPED_TRACE(testing::Message() << mhz << " MHz, " << when.month << "-" << when.day << " " << when.hour
                                          << ", station A " << pair.a.latitude << " " << pair.a.longitude
                                          << ", page " << page + 1);
          EXPECT_LE(texts.pages[static_cast<std::size_t>(page)].size(), static_cast<std::size_t>(EmeBoxRows));
          // The lengths are checked in the texts as well as on the screen, so a failure names the
          // line that is too long.
          for (const std::string& line : texts.pages[static_cast<std::size_t>(page)])
            EXPECT_LE(line.size(), static_cast<std::size_t>(EmeBoxWidth)) << line;
          EXPECT_EQ(Text(53, 3, 1), "\xC9");
          EXPECT_EQ(Text(80, 3, 1), "\xBB");
          for (int row = 4; row <= 13; ++row) {
            EXPECT_EQ(Text(53, row, 1), "\xBA") << "row " << row;
            // Column 80 is where a line that is too long would break the frame, so the trace adds
            // the text of the row.
            EXPECT_EQ(Text(80, row, 1), "\xBA") << "row " << row << ": " << Text(54, row, 26);
          }
          EXPECT_EQ(Text(53, 14, 1), "\xC8");
          EXPECT_EQ(Text(80, 14, 1), "\xBC");
          EXPECT_EQ(Text(54, 14, 1), "\xCD");
        }
  // Two bands, four times, three pairs and two pages make 48, which proves that no loop was
  // skipped.
  EXPECT_EQ(drawn, 48);
  box.Close();
  EXPECT_TRUE(ScreenModel(before).Matches(video()));
}

TEST_F(EmeDetailsBoxTest, NeedsRoomToSaveTheCells) {
  // The box covers 28 by 12 cells, 672 bytes at two bytes each, so 100 cannot hold them.
  machine.largestBlock = 100;
  EmeDetailsBox box(console);
  try {
    box.Show(EmeBoxTexts{}, 0);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
  // A failed save must leave the box closed, or a later Close would have no cells to put back.
  EXPECT_FALSE(box.Shown());
}

}  // namespace
}  // namespace nuv
