/*
 * Checks the rounding and layout of the Moon-path figures, and that the box showing them gives the
 * screen back as it was. The first tests turn one set of sample figures into texts and compare
 * strings, with no screen involved. The fixture tests then draw those texts on a headless machine
 * and compare the video memory with a model built on a snapshot taken before the box opened.
 * Window, cursor and attribute are set to unusual values first, so that a failure to restore them
 * shows.
 */
#include "screen/eme_details_box.h"

#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "screen/palette.h"
#include "screen/screen_model.h"

namespace nuv {
namespace {

using test::ScreenModel;

EmeDetails Figures() {
  EmeDetails d;
  d.valid = true;
  d.frequency = {432.1, FrequencySource::Sked};
  d.a.azimuth = 359.96;  // rounds up to a full turn
  d.a.refractedElevation = -3.04;  // below the horizon: still shown
  d.echoDopplerA = 1234.4;
  d.b.azimuth = 87.25;
  d.b.refractedElevation = 45.66;
  d.echoDopplerB = -0.3;  // rounds to no sign at all
  d.pathDoppler = -56.6;
  d.polarisationOffset = 12.34;
  d.perigeeLoss = 1.26;
  d.distanceKm = 384400.4;
  return d;
}

TEST(EmeBoxTexts, RoundsEveryFigureWithItsSignAndUnit) {
  const EmeBoxTexts t = EmeBoxTextsOf(Figures(), true, true);
  // 359.96 to one decimal would read 360.0, which has to appear as 0.0 because a full turn is
  // north again.
  EXPECT_EQ(t.a.azimuth, "0.0");
  EXPECT_EQ(t.a.elevation, "-3.0");
  EXPECT_EQ(t.a.echo, "+1234");
  EXPECT_EQ(t.b.azimuth, "87.3");
  EXPECT_EQ(t.b.elevation, "45.7");
  EXPECT_EQ(t.b.echo, "0");
  EXPECT_EQ(t.pathDoppler, "-57 Hz");
  // The byte F8 is the degree sign of the PC character set, so the expected strings hold one byte
  // per screen cell.
  EXPECT_EQ(t.polarisationOffset, "+12.3\xF8");
  EXPECT_EQ(t.extraLoss, "1.3 dB");
  EXPECT_EQ(t.distance, "384400 km");
  EXPECT_EQ(t.frequency, "432.1 MHz");
}

TEST(EmeBoxTexts, LeavesOutWhatAMissingStationOrDateCannotHave) {
  // The two flags say whether stations A and B are there. Path Doppler and polarisation offset
  // need both, so they go empty along with B's own figures.
  const EmeBoxTexts onlyA = EmeBoxTextsOf(Figures(), true, false);
  EXPECT_EQ(onlyA.a.azimuth, "0.0");
  EXPECT_EQ(onlyA.b.azimuth, "");
  EXPECT_EQ(onlyA.pathDoppler, "");
  EXPECT_EQ(onlyA.polarisationOffset, "");
  EXPECT_EQ(onlyA.distance, "384400 km");  // the Moon's own figures need one station

  EmeDetails noDate = Figures();
  noDate.valid = false;
  const EmeBoxTexts none = EmeBoxTextsOf(noDate, true, true);
  EXPECT_EQ(none.a.azimuth, "");
  EXPECT_EQ(none.extraLoss, "");
  // The frequency does not depend on the date, so it stays even when the details are not valid.
  EXPECT_EQ(none.frequency, "432.1 MHz");
}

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

class EmeDetailsBoxTest : public ::testing::Test {
 protected:
  EmeDetailsBoxTest() {
    // Characters repeat after 26 cells and attributes after 256, so the pair repeats only after
    // 3328. On a screen of 2000 cells no two are alike, and a cell put back in the wrong place is
    // noticed.
    for (std::size_t i = 0; i < video().cells.size(); ++i)
      video().cells[i] = {static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(i * 7 % 256)};
    console.SetWindow(10, 5, 40, 12);
    console.SetAttr(0x1E);
    console.GotoXY(4, 3);
    before = video();
  }
  VideoMemory& video() { return machine.platform().video; }
  std::string Text(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(video().At(column + i, row).ch);
    return text;
  }

  // The console is built from the machine's platform, so the machine has to be declared first.
  HeadlessPlatform machine;
  Console console{machine.platform()};
  VideoMemory before;
};

TEST_F(EmeDetailsBoxTest, DrawsLikeAStationBoxAndPutsTheScreenBack) {
  EmeDetailsBox box(console);
  EmeBoxTexts texts = EmeBoxTextsOf(Figures(), true, true);
  texts.title = " EME 2026-06-14 1230 ";
  box.Show(texts);
  ASSERT_TRUE(box.Shown());
  const Palette& p = console.palette();
  const uint8_t text = Attr(p.InfoBg, p.InfoTextFg);
  const uint8_t frame = Attr(p.InfoBg, p.InfoBothFg);

  ScreenModel model(before);
  model.Blank(54, 4, 79, 10, p.InfoBg);
  model.Fill(53, 3, 53, 3, 201, frame);
  model.Fill(54, 3, 79, 3, 205, frame);
  model.Fill(80, 3, 80, 3, 187, frame);
  model.Fill(53, 4, 53, 10, 186, frame);
  model.Fill(80, 4, 80, 10, 186, frame);
  model.Fill(53, 11, 53, 11, 200, frame);
  model.Fill(54, 11, 79, 11, 205, frame);
  model.Fill(80, 11, 80, 11, 188, frame);
  // The title's position along the edge is left open; only its text is looked for, between the two
  // corners.
  model.Ignore(54, 3, 79, 3);  // the title, read below
  model.Put(55, 4, "     az     el    echo", frame);
  // Each figure line is 25 characters long, filling columns 55 to 79 up to the right border.
  model.Put(55, 5, "A   0.0\xF8  -3.0\xF8  +1234 Hz", text);
  model.Put(55, 6, "B  87.3\xF8  45.7\xF8      0 Hz", text);
  model.Put(55, 7, "path Doppler       -57 Hz", text);
  model.Put(55, 8, "pol offset         +12.3\xF8", text);
  model.Put(55, 9, "extra loss         1.3 dB", text);
  model.Put(55, 10, "distance        384400 km", text);
  // The frequency sits on the bottom border, so it is put into the model after the border
  // characters it replaces.
  model.Put(55, 11, " 432.1 MHz ", text);
  EXPECT_TRUE(model.Matches(video()));
  EXPECT_NE(Text(54, 3, 26).find(" EME 2026-06-14 1230 "), std::string::npos);

  // Drawn again with other texts, it still keeps the cells from before it opened.
  EmeBoxTexts note;
  note.title = " EME details ";
  note.note = "needs date and time";
  box.Show(note);
  EXPECT_EQ(Text(55, 5, 19), "needs date and time");
  // Station B's line stood here, so blanks prove that the second drawing cleared the old figures.
  EXPECT_EQ(Text(55, 6, 25), std::string(25, ' '));
  box.Close();
  EXPECT_FALSE(box.Shown());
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

TEST_F(EmeDetailsBoxTest, NeedsRoomToSaveTheCells) {
  // The box covers 28 by 9 = 252 cells, which cannot fit into a block of 100 bytes.
  machine.largestBlock = 100;
  EmeDetailsBox box(console);
  try {
    box.Show(EmeBoxTexts{});
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
  EXPECT_FALSE(box.Shown());
}

}  // namespace
}  // namespace nuv
