/*
 * Checks the main screen cell by cell against expected pictures, without a real display. The
 * fixture builds the screen on a headless platform for three window sizes in colour and in
 * monochrome. A test then calls drawing methods and compares video memory with a ScreenModel,
 * which starts either empty, so that only described cells count, or as a copy of the current
 * screen, which also proves that the other cells stayed put. Key input is queued and tones are
 * recorded on the headless platform. Many cases run on one screen in sequence, so the order of
 * calls within a test matters: what one call draws or remembers is the starting point of the next.
 */
#include "screen/main_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen_model.h"

namespace nuv {
namespace {

using test::ScreenModel;
using test::Segment;

// Drawn from column 2, so the titles start at columns 2, 15, 28, 32, 36, 42, 48, 51 and 55.
// Columns 7 to 14 are blanks, and that gap is where the window mark at column 10 goes.
constexpr std::string_view Header = "Stn_A        Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes";
// Character code 13 with scan code 28, as a PC keyboard reports the Enter key.
constexpr KeyPress Enter{13, 28};

// Typed characters are queued with scan code 0, so an editor under test has to recognise them by
// the character code alone.
KeyPress Letter(char c) { return {static_cast<uint8_t>(c), 0}; }

struct Layout {
  int lines;
  bool mono;
};
// Test names must be unique within the suite, and size plus palette gives that: Layout{5, true}
// becomes "5Lines_Mono".
std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) {
  return std::to_string(info.param.lines) + (info.param.mono ? "Lines_Mono" : "Lines_Colour");
}

// Each test gets a freshly built screen showing count 1234 in the "Roll" mode. A test may change
// settings later, because the screen reads them again when it draws or rebuilds.
class MainScreenTest : public ::testing::TestWithParam<Layout> {
 protected:
  // The settings have to be filled in before the build, which takes the window size and the
  // palette from them.
  void SetUp() override {
    settings.upperWindowLines = static_cast<uint8_t>(GetParam().lines);
    settings.monochrome = GetParam().mono;
    screen.BuildMainScreen(1234, false);
  }

  // The rows of the layout, from the window size alone.
  int N() const { return GetParam().lines; }
  // With 5 lines the sked rows are 4 to 8, the status row is 9, the call row 10, the lower header
  // 11, the lower sked rows 12 to 23 and the lower status row 24. Row 25 holds the help line in
  // each size.
  int UpperFirst() const { return 4; }
  int UpperStatus() const { return N() + 4; }
  int CallRow() const { return N() + 5; }
  int LowerHeader() const { return N() + 6; }
  int LowerFirst() const { return N() + 7; }
  int LowerStatus() const { return 24; }

  // Looks the palette up from the test parameter, not from the console, so a screen that picked
  // the wrong palette fails the comparison.
  const Palette& p() const { return PaletteFor(GetParam().mono); }
  uint8_t A(uint8_t bg, uint8_t fg) const { return Attr(bg, fg); }
  uint8_t UpperNormal() const { return A(p().UpperBg, p().UpperFg); }
  uint8_t LowerNormal() const { return A(p().LowerBg, p().LowerFg); }
  VideoMemory& video() { return hp.platform().video; }

  // The order of these members matters: they are constructed from top to bottom, and the console
  // needs the platform, as the screen needs the console and the settings.
  HeadlessPlatform hp;
  Console console{hp.platform()};
  Settings settings;
  MainScreen screen{console, settings};
};

INSTANTIATE_TEST_SUITE_P(Sizes, MainScreenTest,
                         ::testing::Values(Layout{5, false}, Layout{10, false}, Layout{14, false}, Layout{5, true},
                                           Layout{10, true}, Layout{14, true}),
                         LayoutName);

// Pins the row numbers as plain literals, so an error in the fixture's row formulas cannot hide
// the same error in the screen.
TEST(MainScreenLayout, RowsFollowTheUpperWindowSize) {
  struct Case {
    int lines, upperFirst, upperLast, upperStatus, callRow, lowerFirst, lowerLast;
  } cases[] = {
      {5, 4, 8, 9, 10, 12, 23},
      {10, 4, 13, 14, 15, 17, 23},
      {14, 4, 17, 18, 19, 21, 23},
  };
  for (const Case& c : cases) {
    // A new platform, console and screen for each size, so that no state is carried from one case
    // to the next.
    HeadlessPlatform hp;
    Console console{hp.platform()};
    Settings settings;
    settings.upperWindowLines = static_cast<uint8_t>(c.lines);
    MainScreen screen{console, settings};
    screen.BuildMainScreen(0, false);
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(screen.UpperWin().Top(), c.upperFirst);
    // The window reaches one row past its last sked row, since the status row belongs to it. With
    // 5 lines it spans rows 4 to 9, hence the lines + 1 rows expected below.
    EXPECT_EQ(screen.UpperWin().Bottom(), c.upperStatus);
    EXPECT_EQ(screen.UpperLines(), c.upperLast - c.upperFirst + 1);
    EXPECT_EQ(screen.WindowRows(WhichWindow::Upper), c.lines + 1);
    EXPECT_EQ(screen.CallFieldWin().Top(), c.callRow);
    EXPECT_EQ(screen.LowerWin().Top(), c.lowerFirst);
    EXPECT_EQ(screen.LowerLines(), c.lowerLast - c.lowerFirst + 1);
    // The two windows share 17 sked rows: 5 above leave 12 below, and the status row makes the
    // lower window 13 rows high.
    EXPECT_EQ(screen.WindowRows(WhichWindow::Lower), 17 - c.lines + 1);
    // The info boxes are six rows high and start on the header row of their window. With 14 lines
    // the lower one covers rows 20 to 25, down to the help line.
    EXPECT_EQ(screen.UpperInfoWin().Top(), 3);
    EXPECT_EQ(screen.UpperInfoWin().Bottom(), 8);
    EXPECT_EQ(screen.LowerInfoWin().Top(), c.lowerFirst - 1);
    EXPECT_EQ(screen.LowerInfoWin().Bottom(), c.lowerFirst + 4);
    // Starting the message at column 20 leaves the left part of the status row to the count, of
    // which "(100/100)" would need columns 2 to 10.
    EXPECT_EQ(screen.UpperStatusWin().Left(), 20);
    EXPECT_EQ(screen.PromptWin().Left(), 26);
  }
}

// Describes the whole screen, with nothing ignored. The blank areas come first because later calls
// on the model overwrite earlier ones, and the texts lie on top of the areas.
TEST_P(MainScreenTest, BuildDrawsEveryFixedElement) {
  uint8_t header = A(p().HeaderBg, p().HeaderFg);
  uint8_t high = A(p().HeaderBg, p().HeaderHighFg);
  ScreenModel m;
  m.Blank(1, 1, 80, 25, p().HeaderBg);
  m.Blank(1, UpperFirst(), 80, UpperStatus(), p().UpperBg);
  m.Blank(1, LowerFirst(), 80, LowerStatus(), p().LowerBg);
  m.Blank(1, 1, 57, 1, p().PaneBg);
  m.Blank(1, 2, 80, 2, p().PaneBg);
  m.Blank(12, CallRow(), 24, CallRow(), p().CallBg);
  m.Put(2, 3, Header, header);
  m.Put(2, LowerHeader(), Header, header);
  int end = m.Put(3, 25,
                  {{"F1", true},
                   {"=Help "},
                   {"F2", true},
                   {"=AzEl "},
                   {"F3", true},
                   {"=Pers "},
                   {"F5/6", true},
                   {"\x18-Scroll-\x19"},
                   {"F7/8", true},
                   {" "},
                   {"F9", true},
                   {"=Roll/Sort "},
                   {"F10", true},
                   {"=Util "},
                   {"\x1B\x1A", true},
                   {"=Srch Nxt"}},
                  header, high);
  // Guards the expectation itself: the help segments add up to 76 characters, so text from column
  // 3 ends at 78 and the fill has to cover columns 79 and 80.
  EXPECT_EQ(end, 3 + 76);
  m.Fill(end, 25, 80, 25, ' ', header);
  m.Put(2, CallRow(), "Roll Call>", header);
  // The literal is split after the escape because a hex escape takes in all hex digits that
  // follow, and "581" would become part of it. The text is padded to 23 characters and so fills
  // columns 58 to 80 exactly.
  m.Put(58, 1,
        "1234/5000   (\xF7"
        "581 kB)  ",
        A(p().PaneBg, p().PaneValueFg));
  end = m.Put(
      26, CallRow(),
      {{"Alt+X", true}, {" to Exit, type call or use "}, {"\x18", true}, {" and "}, {"\x19", true}, {" to browse"}},
      header, high);
  // The rest of the row must be blanks in the text attribute, since a prompt also has to wipe the
  // tail of a longer one before it.
  m.Fill(end, CallRow(), 80, CallRow(), ' ', header);
  m.Put(65, 2, "AzEl", p().FlagOffAttr);
  m.Put(70, 2, "Pers", p().FlagOffAttr);
  m.Put(75, 2, "Freq", p().FlagOffAttr);
  EXPECT_TRUE(m.Matches(video()));
}

TEST_P(MainScreenTest, BuildShowsModeFlagsAndPaletteOfTheSettings) {
  settings.alwaysShowAzEl = true;
  settings.alwaysShowFrequencies = true;
  // Puts the wrong palette in place first. Without this the check below would pass even if the
  // build left the palette alone.
  console.SetPalette(!GetParam().mono);  // the build must choose the palette itself
  screen.BuildMainScreen(7, true);
  EXPECT_EQ(&console.palette(), &PaletteFor(GetParam().mono));
  // Copied after the build, so cells not described below are compared with themselves. Only the
  // label, the count and the flags are really tested here.
  ScreenModel m(video());
  m.Put(2, CallRow(), "Sort Call>", A(p().HeaderBg, p().HeaderFg));
  // Three digits fewer than 1234 are made up by three more blanks at the end, so a shorter count
  // leaves nothing of a longer one standing.
  m.Put(58, 1,
        "7/5000   (\xF7"
        "581 kB)     ",
        A(p().PaneBg, p().PaneValueFg));
  m.Put(65, 2, "AzEl", p().FlagOnAttr);
  m.Put(70, 2, "Pers", p().FlagOffAttr);
  m.Put(75, 2, "Freq", p().FlagOnAttr);
  EXPECT_TRUE(m.Matches(video(), 1, 1, 80, CallRow()));
}

// The screen remembers the last count, prompt and flags and skips a draw that would change
// nothing. The first half repeats the values of the build and expects an untouched screen, the
// second half changes them.
TEST_P(MainScreenTest, SkedCountAndPromptAndFlagsDrawOnlyWhenChanged) {
  ScreenModel before(video());
  // 102400 / 1024 is 100, while the figure expected is 96, so the display comes out 4 kB below the
  // plain quotient.
  hp.totalFree = 102400;  // would show 96 kB if drawn
  screen.ShowSkedCount(1234);
  screen.ShowPrompt(1);
  settings.alwaysShowPersonals = false;
  screen.ShowPaneFlags(false);
  video().At(65, 2).ch = '#';  // a forced draw must repaint this
  before.Ignore(65, 2, 65, 2);
  EXPECT_TRUE(before.Matches(video()));

  // A different count lets the draw happen, and only now does the new memory figure appear. Memory
  // alone does not trigger a redraw.
  screen.ShowSkedCount(99);
  ScreenModel m(video());
  m.Put(58, 1,
        "99/5000   (\xF7"
        "96 kB)     ",
        A(p().PaneBg, p().PaneValueFg));
  EXPECT_TRUE(m.Matches(video(), 58, 1, 80, 1));

  settings.alwaysShowPersonals = true;
  screen.ShowPaneFlags(false);
  // Only "Pers" changed, yet the '#' standing in "AzEl" has to go as well: one changed flag
  // repaints the whole group.
  m.Put(65, 2, "AzEl", p().FlagOffAttr);
  m.Put(70, 2, "Pers", p().FlagOnAttr);
  EXPECT_TRUE(m.Matches(video(), 65, 2, 80, 2));
  video().At(65, 2).ch = '#';
  // The settings are the same as at the last draw, so only the force argument can bring the
  // overwritten cell back.
  screen.ShowPaneFlags(true);
  EXPECT_TRUE(m.Matches(video(), 65, 2, 80, 2));

  uint8_t header = A(p().HeaderBg, p().HeaderFg);
  uint8_t high = A(p().HeaderBg, p().HeaderHighFg);
  struct PromptCase {
    int number;
    std::vector<Segment> segments;
  };
  const PromptCase prompts[] = {
      {2, {{"Esc", true}, {"/"}, {"Enter", true}, {" to exit, "}, {"\x18", true}, {" to enter Edit Mode"}}},
      {3, {{"Tab", true}, {"/"}, {"BackTab", true}, {" to switch fields, "}, {"Enter", true}, {" to exit Edit Mode"}}},
  };
  for (const PromptCase& prompt : prompts) {
    screen.ShowPrompt(prompt.number);
    // An empty model checks no cell until it is described, so this one covers just the prompt area
    // from column 26 on.
    ScreenModel row;
    int end = row.Put(26, CallRow(), prompt.segments, header, high);
    row.Fill(end, CallRow(), 80, CallRow(), ' ', header);
    EXPECT_TRUE(row.Matches(video(), 26, CallRow(), 80, CallRow())) << "prompt " << prompt.number;
  }

  // After a rebuild the same count and prompt are drawn again.
  screen.ShowPrompt(1);
  // Count 99 and prompt 1 are exactly what was drawn last. The build clears the screen, so it must
  // also forget those values, or the skip for unchanged ones would leave both places empty.
  screen.BuildMainScreen(99, false);
  ScreenModel rebuilt;
  rebuilt.Put(58, 1,
              "99/5000   (\xF7"
              "96 kB)     ",
              A(p().PaneBg, p().PaneValueFg));
  rebuilt.PutMarkup(26, CallRow(), "~Alt+X~ to Exit", header, high);
  EXPECT_TRUE(rebuilt.Matches(video(), 26, 1, 80, CallRow()));
}

// The field covers columns 12 to 24 with the text starting at 13. The cursor ends up behind the
// text: four characters from column 13 put it at 17.
TEST_P(MainScreenTest, CallFieldShowsPaintsAndEdits) {
  uint8_t normal = A(p().CallBg, p().CallFg);
  screen.ShowCallText("W1AB");
  ScreenModel m(video());
  m.Blank(12, CallRow(), 12, CallRow(), p().CallBg);
  m.Put(13, CallRow(), "W1AB", normal);
  m.Fill(17, CallRow(), 24, CallRow(), ' ', normal);
  EXPECT_TRUE(m.Matches(video()));
  EXPECT_EQ(video().cursorColumn, 17);
  EXPECT_EQ(video().cursorRow, CallRow());

  // Painting changes attributes over the whole field, margin cells included, and must stop there:
  // column 25 still has the header background.
  screen.PaintCallField(false);
  for (int column = 12; column <= 24; ++column) EXPECT_EQ(video().At(column, CallRow()).attr, p().CallAlertAttr);
  EXPECT_EQ(video().At(25, CallRow()).attr & 0x70, p().HeaderBg << 4);
  screen.PaintCallField(true);
  for (int column = 12; column <= 24; ++column) EXPECT_EQ(video().At(column, CallRow()).attr, normal);

  std::string call = "W";
  // The editor starts from the "W" passed in, not from the "W1AB" left on the screen. Keys are
  // added at its end and letters are turned into capitals, so 1, x, y give "W1XY".
  hp.keys = {Letter('1'), Letter('x'), Letter('y'), Enter};
  EXPECT_EQ(screen.EditCall(call), Key::Enter);
  EXPECT_EQ(call, "W1XY");
  ScreenModel edited(video());
  edited.Put(13, CallRow(), "W1XY", normal);
  EXPECT_TRUE(edited.Matches(video(), 12, CallRow(), 24, CallRow()));
}

// The cases follow each other on the same screen, so each one must also wipe the labels and
// figures of the case before.
TEST_P(MainScreenTest, SkyPaneShowsTheFiguresThatAreThere) {
  uint8_t label = A(p().PaneBg, p().PaneLabelFg);
  uint8_t value = A(p().PaneBg, p().PaneValueFg);
  struct Case {
    SkyPaneFigures figures;
    uint8_t figureFg;
  };
  const Case cases[] = {
      {{"164", "34.5", "200", "-2.0", "-46", "25.0"}, p().BadFg},
      {{"164", "34.5", "", "", "", ""}, p().GoodFg},
      {{"", "", "20", "1.0", "-12", "3.01"}, p().PoorFg},
      {{"1", "2", "3", "4", "5", "-3"}, p().GoodFg},
  };
  for (const Case& c : cases) {
    const SkyPaneFigures& f = c.figures;
    uint8_t figure = A(p().PaneBg, c.figureFg);
    screen.ShowSkyPane(f);
    ScreenModel m;
    m.Blank(1, 1, 57, 1, p().PaneBg);
    // A label depends on its own leading figure only. In the second case the A label is drawn
    // while those for B and pol are missing.
    if (!f.azA.empty()) m.Put(2, 1, "A= az    el", label);
    if (!f.azB.empty()) m.Put(20, 1, "B= az    el", label);
    if (!f.pol.empty()) m.Put(39, 1, "pol     mnr", label);
    // Figures are padded to at least four cells, which is the gap between "az" and "el" in the
    // label: "164" with its degree sign fills columns 7 to 10. An empty figure becomes four
    // blanks, without a sign.
    auto withDegree = [](const std::string& t) {
      std::string s = t.empty() ? " " : t + "\xF8";
      return s.size() < 4 ? s + std::string(4 - s.size(), ' ') : s;
    };
    m.Put(7, 1, withDegree(f.azA), value);
    m.Put(13, 1, withDegree(f.elA), value);
    m.Put(25, 1, withDegree(f.azB), value);
    m.Put(31, 1, withDegree(f.elB), value);
    m.Put(42, 1, withDegree(f.pol), figure);
    // At least five cells are written, so "25.0" gets one trailing blank and an empty figure wipes
    // five cells. The colour chosen from this figure also applies to pol at column 42.
    m.Put(50, 1, (f.mnr + "     ").substr(0, std::max<std::size_t>(5, f.mnr.size())), figure);
    EXPECT_TRUE(m.Matches(video(), 1, 1, 57, 1)) << "mnr " << f.mnr;
  }
  EXPECT_EQ(video().At(58, 1).ch, '1');  // the count beside it stays
}

TEST(FigureColour, ClassesTheLossFigure) {
  const Palette& p = ColourPalette;
  struct Case {
    const char* text;
    uint8_t fg;
  } cases[] = {{"-3", p.GoodFg}, {"3.0", p.GoodFg},  {"3.01", p.PoorFg}, {"6.0", p.PoorFg},
               {"6.5", p.BadFg}, {"-25.0", p.BadFg}, {"", p.GoodFg},     {"x1", p.GoodFg}};
  for (const Case& c : cases) EXPECT_EQ(FigureColour(p, c.text), c.fg) << c.text;
  // Both helpers return blanks of the same width for empty text, one cell here and three for the
  // dB suffix, so what follows them keeps its column.
  EXPECT_EQ(DegreeMark("12"), "\xF8");
  EXPECT_EQ(DegreeMark(""), " ");
  EXPECT_EQ(DbSuffix("0.8"), " dB");
  EXPECT_EQ(DbSuffix(""), "   ");
}

TEST_P(MainScreenTest, FrequencyPaneShowsBothEndsOrNothing) {
  uint8_t value = A(p().PaneBg, p().PaneValueFg);
  struct Case {
    const char* a;
    const char* b;
  } cases[] = {{"144", "1296"}, {"", "50"}, {"432", ""}, {"", ""}};
  for (const Case& c : cases) {
    screen.ShowFreqPane(c.a, c.b);
    ScreenModel m;
    m.Blank(1, 2, 20, 2, p().PaneBg);
    std::string a = c.a, b = c.b;
    // One frequency is enough to bring up the label. With both empty the pane is blank, which also
    // removes what the previous case drew.
    if (!a.empty() || !b.empty()) {
      m.Put(2, 2, a, value);
      m.Put(6, 2, "\x1BNuv Freq\x1A", A(p().PaneBg, p().PaneLabelFg));
      // Right-aligned to end at column 19: "1296" starts at 16 and "50" at 18.
      m.Put(20 - static_cast<int>(b.size()), 2, b, value);
    }
    EXPECT_TRUE(m.Matches(video(), 1, 2, 21, 2)) << c.a << "/" << c.b;
  }
}

// The arguments come in the order of the columns on the screen, so a call reads like the row it
// describes.
SkedLine Line(const char* a, const char* b, const char* mo, const char* da, const char* time, const char* freq,
              const char* pa, const char* pb, const char* notes) {
  SkedLine line;
  line.callA = a;
  line.callB = b;
  line.month = mo;
  line.day = da;
  line.time = time;
  line.freq = freq;
  line.passA = pa;
  line.passB = pb;
  line.notes = notes;
  return line;
}

TEST_P(MainScreenTest, SkedLinesScrollInAndShowTheirPassMarks) {
  const SkedLine full = Line("W1AAA", "K2BBB", "03", "05", "1400", "144", "P", "", "SSB FIRST");
  const SkedLine entry = Line("W1AAA", "", "", "", "", "", "", "", "");
  const SkedLine top = Line("W1AAA", "DL3CCC", "12", "31", "2359", "1296", "", "Q", "TOP");
  // Only the fixed columns are expected: the cells moved over keep what the row had.
  auto expectRow = [&](ScreenModel& m, int row, const SkedLine& l, uint8_t normal, uint8_t passAttrA,
                       uint8_t passAttrB) {
    // Frees the row from the blank background expected so far, so that cells between the columns,
    // such as 49 and 50, are not compared.
    m.Ignore(1, row, 80, row);
    // The widths 13, 13, 4, 4, 6 and 6 add up to 46, taking the text from column 2 to 47, just
    // before the first pass mark. A field longer than its width would make the blank count
    // negative and the string constructor throw.
    std::string fields = std::string(l.callA.str()) + std::string(13 - l.callA.size(), ' ') + l.callB.str() +
                         std::string(13 - l.callB.size(), ' ') + l.month.str() + std::string(4 - l.month.size(), ' ') +
                         l.day.str() + std::string(4 - l.day.size(), ' ') + l.time.str() +
                         std::string(6 - l.time.size(), ' ') + l.freq.str() + std::string(6 - l.freq.size(), ' ');
    m.Put(2, row, fields, normal);
    m.Put(48, row, l.passA.empty() ? "_" : l.passA.str(), passAttrA);
    m.Put(51, row, l.passB.empty() ? "_" : l.passB.str(), passAttrB);
    // Notes are expected padded to 25 characters, columns 54 to 78.
    m.Put(54, row, l.notes.str() + std::string(25 - l.notes.size(), ' '), normal);
  };

  screen.ClearUpperWindow();
  // A line added at the bottom goes to the last sked row and pushes earlier ones up, so after the
  // second call this line stands two rows above the status row.
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, full, true, false);
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, entry, true, false);
  ScreenModel m;
  m.Blank(1, UpperFirst(), 80, UpperStatus(), p().UpperBg);
  expectRow(m, UpperStatus() - 2, full, UpperNormal(), p().TagAttr, UpperNormal());
  // The entry line holds nothing but station A, so it is never tagged.
  expectRow(m, UpperStatus() - 1, entry, UpperNormal(), UpperNormal(), UpperNormal());
  EXPECT_TRUE(m.Matches(video(), 1, UpperFirst(), 80, UpperStatus()));

  // A pass mark alone is enough to tag the line.
  const SkedLine passOnly = Line("W1AAA", "", "", "", "", "", "", "Q", "");
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, passOnly, true, true);
  // Pass A is empty here and shows "_", yet it is tagged too: the flag of each column decides,
  // once the line holds more than station A.
  EXPECT_EQ(video().At(48, UpperStatus() - 1).attr, p().TagAttr);
  EXPECT_EQ(video().At(51, UpperStatus() - 1).attr, p().TagAttr);
  // Starts again from the two lines used before, because the added line has scrolled them up.
  screen.ClearUpperWindow();
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, full, true, false);
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, entry, true, false);

  // Inserted at the top: every row moves down, the last one onto the status row.
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::InsertedAtTop, top, false, true);
  ScreenModel shifted;
  shifted.Blank(1, UpperFirst(), 80, UpperStatus(), p().UpperBg);
  // With 5 lines, the two old rows 7 and 8 move to 8 and 9, the new line takes row 4, and rows 5
  // to 7 remain blank.
  expectRow(shifted, UpperFirst(), top, UpperNormal(), UpperNormal(), p().TagAttr);
  expectRow(shifted, UpperStatus() - 1, full, UpperNormal(), p().TagAttr, UpperNormal());
  expectRow(shifted, UpperStatus(), entry, UpperNormal(), UpperNormal(), UpperNormal());
  EXPECT_TRUE(shifted.Matches(video(), 1, UpperFirst(), 80, UpperStatus()));

  // The lower window ignores the pass flags; a filler line without calls shows no marks.
  screen.ClearLowerWindow();
  screen.ShowSkedLine(WhichWindow::Lower, LinePlacement::AddedAtBottom, full, true, true);
  SkedLine filler = BlankLine();
  filler.notes = "NOTE";
  screen.ShowSkedLine(WhichWindow::Lower, LinePlacement::AddedAtBottom, filler, true, true);
  ScreenModel lower;
  lower.Blank(1, LowerFirst(), 80, LowerStatus(), p().LowerBg);
  expectRow(lower, LowerStatus() - 2, full, LowerNormal(), LowerNormal(), LowerNormal());
  // Columns 48 and 51 are not described after the blank area above, so a "_" there would fail the
  // comparison.
  lower.Put(2, LowerStatus() - 1, std::string(46, ' '), LowerNormal());
  lower.Put(54, LowerStatus() - 1, "NOTE" + std::string(21, ' '), LowerNormal());
  EXPECT_TRUE(lower.Matches(video(), 1, LowerFirst(), 80, LowerStatus()));
}

// Control characters in a line must be stored as cells, not carried out: no beep, no carriage
// return and no line feed.
TEST_P(MainScreenTest, LineTextsReachTheScreenAsGlyphs) {
  // The first literal is split because "A" is a hex digit and would otherwise join the escape
  // before it.
  const SkedLine odd = Line(
      "W1\x07"
      "A",
      "K2\rB", "", "", "", "", "", "",
      "BELL\x07"
      "LF\n");
  screen.ClearUpperWindow();
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, odd, false, false);
  int row = UpperStatus() - 1;
  EXPECT_EQ(video().At(4, row).ch, 7);
  // Station B starts at column 15, so its third character is at 17. Had the carriage return been
  // obeyed, the rest of the row would have been written from the left edge.
  EXPECT_EQ(video().At(17, row).ch, '\r');
  EXPECT_EQ(video().At(54 + 4, row).ch, 7);
  EXPECT_EQ(video().At(54 + 7, row).ch, '\n');
  EXPECT_EQ(video().At(48, row).ch, '_');
  EXPECT_TRUE(hp.tones.empty());
}

TEST_P(MainScreenTest, WindowCountsAndMarks) {
  screen.ClearUpperWindow();
  screen.ShowStatusMessage("CLASH", 0, 1, false);
  // The upper window shows one less than the number passed, 13 giving 12, while the lower window
  // shows its number as it is.
  screen.ShowWindowCount(WhichWindow::Upper, 13);
  screen.ShowWindowCount(WhichWindow::Lower, 7);
  ScreenModel m;
  m.Blank(1, UpperStatus(), 1, UpperStatus(), p().UpperBg);
  m.Put(2, UpperStatus(), "(12/100)", UpperNormal());
  m.Fill(10, UpperStatus(), 80, UpperStatus(), ' ', UpperNormal());  // the message is gone too
  m.Blank(1, LowerStatus(), 1, LowerStatus(), p().LowerBg);
  m.Put(2, LowerStatus(), "(7/100)", LowerNormal());
  EXPECT_TRUE(m.Matches(video(), 1, UpperStatus(), 80, UpperStatus()));
  EXPECT_TRUE(m.Matches(video(), 1, LowerStatus(), 9, LowerStatus()));

  // A positive state gives character 30, zero and ordinary negative ones give 31. The lowest value
  // of int8_t, -128, stands for no mark and draws a blank.
  struct Case {
    WhichWindow which;
    int8_t state;
    uint8_t ch;
    uint8_t fg;
  } cases[] = {
      {WhichWindow::Upper, 3, 30, p().MarkUpFg},    {WhichWindow::Upper, 0, 31, p().MarkDownFg},
      {WhichWindow::Upper, -5, 31, p().MarkDownFg}, {WhichWindow::Lower, 1, 30, p().MarkUpFg},
      {WhichWindow::Lower, 0, 31, p().MarkDownFg},  {WhichWindow::Lower, -128, ' ', p().MarkDownFg},
  };
  for (const Case& c : cases) {
    int row = c.which == WhichWindow::Upper ? 3 : LowerHeader();
    // Copied before the draw and compared over the whole screen, which proves that the mark
    // changes one cell and nothing else.
    ScreenModel header(video());
    screen.ShowWindowMark(c.which, c.state);
    header.Put(10, row, std::string(1, static_cast<char>(c.ch)), A(p().HeaderBg, c.fg));
    EXPECT_TRUE(header.Matches(video())) << int(c.state);
  }
  EXPECT_NE(A(p().HeaderBg, p().MarkUpFg) & 0x80, 0);  // the up mark blinks

  screen.ShowWindowMark(WhichWindow::Lower, 0);
  // The mark lies on the header row, outside the window being cleared, yet must disappear with it.
  // The "S" of the second title shows that the header itself survives.
  screen.ClearLowerWindow();
  EXPECT_EQ(video().At(10, LowerHeader()).ch, ' ');
  EXPECT_EQ(video().At(9, LowerHeader()).ch, ' ');
  EXPECT_EQ(video().At(15, LowerHeader()).ch, 'S');
}

TEST_P(MainScreenTest, StatusMessageBlinksAndChirps) {
  uint8_t normal = UpperNormal();
  uint8_t blink = static_cast<uint8_t>(normal | 0x80);
  struct Case {
    std::string text;
    int shown, count;
    std::vector<Segment> segments;
  };
  const std::string text = " W1AAA K2BBB 03 05 1400 144 ";
  const std::string longest = " W1AAAAAAAAA K2BBBBBBBBB 03 05 1400 1296";
  // The index passed in counts from 0 and is shown from 1. The Ctrl+M hint appears in the cases
  // with more than one message. In the long case 14 and 40 characters leave columns 74 to 80, just
  // enough for "(Ctrl+M".
  const Case cases[] = {
      {text, 0, 1, {{"[1 of 1] \x10"}, {text, true}}},
      {text, 1, 3, {{"[2 of 3] \x10"}, {text, true}, {"(Ctrl+M for more)"}}},
      // Too long for the row: cut at column 80, never wrapped.
      {longest, 99, 101, {{"[100 of 101] \x10"}, {longest, true}, {"(Ctrl+M"}}},
  };
  for (const Case& c : cases) {
    // Rewrites the status row from its start, so each case begins with a count and without the
    // previous message.
    screen.ShowWindowCount(WhichWindow::Upper, 5);
    screen.ShowStatusMessage(c.text, c.shown, c.count, false);
    ScreenModel m;
    m.Put(2, UpperStatus(), "(4/100)", normal);
    int end = m.Put(20, UpperStatus(), c.segments, normal, blink);
    if (end <= 80) m.Fill(end, UpperStatus(), 80, UpperStatus(), ' ', normal);
    EXPECT_TRUE(m.Matches(video(), 2, UpperStatus(), 80, UpperStatus())) << c.count;
    EXPECT_EQ(video().At(20, UpperStatus() - 1).ch, ' ');
  }
  EXPECT_TRUE(hp.tones.empty());

  screen.ShowStatusMessage(text, 0, 2, true);
  std::vector<HeadlessPlatform::Tone> chirps;
  // Four rounds of seven rising tones, 700 to 1300 hertz at 10 ms each, each round closed by a 0
  // hertz entry of 25 ms. That makes 32 entries in all.
  for (int i = 0; i < 4; ++i) {
    for (int hertz = 700; hertz <= 1300; hertz += 100) chirps.push_back({hertz, 10});
    chirps.push_back({0, 25});
  }
  // An assertion that ends the test, since with fewer recorded tones the loop below would read
  // past the end.
  ASSERT_EQ(hp.tones.size(), chirps.size());
  for (std::size_t i = 0; i < chirps.size(); ++i) {
    EXPECT_EQ(hp.tones[i].hertz, chirps[i].hertz) << i;
    EXPECT_EQ(hp.tones[i].milliseconds, chirps[i].milliseconds) << i;
  }

  screen.ClearStatusMessage();
  ScreenModel cleared;
  cleared.Put(2, UpperStatus(), "(4/100)", normal);
  // Clearing starts at column 20, so the count on the same row stays.
  cleared.Fill(20, UpperStatus(), 80, UpperStatus(), ' ', normal);
  EXPECT_TRUE(cleared.Matches(video(), 2, UpperStatus(), 80, UpperStatus()));
}

// The notes are the same for each entry, with the second left empty to cover a blank row inside
// the box. The worked and confirmed flags decide the colours of the call and the locator.
DirEntry Entry(const char* call, const char* name, const char* locator, bool callWorked, bool callConfirmed,
               bool gridWorked, bool gridConfirmed) {
  DirEntry e;
  e.call = call;
  e.name = name;
  e.note1 = "432 SSB";
  e.note2 = "";
  e.note3 = "SKEDS ONLY";
  e.locator = locator;
  e.callWorked = callWorked;
  e.callConfirmed = callConfirmed;
  e.gridWorked = gridWorked;
  e.gridConfirmed = gridConfirmed;
  return e;
}

TEST_P(MainScreenTest, StationBoxesOpenOverTheWindowsAndCloseWithoutTrace) {
  screen.ShowStatusMessage("UNDER THE BOX", 0, 1, false);
  ScreenModel before(video());
  const DirEntry a = Entry("W1AAA", "JOE", "FN42ET", true, true, true, false);
  const DirEntry b = Entry("K2BBB", "ANN", "", false, false, false, false);
  screen.ShowStationBoxes(a, b);
  EXPECT_TRUE(screen.StationBoxesShown());

  // Describes a box of 16 by 6 cells at columns 65 to 80, frame first, because the call and the
  // locator are written over its top and bottom edge.
  auto expectBox = [&](ScreenModel& m, int top, const DirEntry& e, uint8_t titleAttr, uint8_t locatorAttr) {
    uint8_t frame = A(p().InfoBg, p().InfoBothFg);
    uint8_t text = A(p().InfoBg, p().InfoTextFg);
    m.Fill(65, top, 65, top, 201, frame);
    m.Fill(66, top, 79, top, 205, frame);
    m.Fill(80, top, 80, top, 187, frame);
    // Centres the call on the top edge: for "W1AAA", (16 - 5) / 2 is 5, so it starts at column 70.
    m.Put(65 + (16 - static_cast<int>(e.call.size())) / 2, top, e.call.str(), titleAttr);
    m.Fill(65, top + 1, 65, top + 4, 186, frame);
    m.Fill(80, top + 1, 80, top + 4, 186, frame);
    m.Blank(66, top + 1, 79, top + 4, p().InfoBg);
    m.Put(67, top + 1, e.name.str(), text);
    m.Put(67, top + 2, e.note1.str(), text);
    m.Put(67, top + 3, e.note2.str(), text);
    m.Put(67, top + 4, e.note3.str(), text);
    m.Fill(65, top + 5, 65, top + 5, 200, frame);
    m.Fill(66, top + 5, 79, top + 5, 205, frame);
    m.Fill(80, top + 5, 80, top + 5, 188, frame);
    m.Put(70, top + 5, e.locator.str(), locatorAttr);
  };
  ScreenModel shown(before);
  // Worked and confirmed gives the call the same colour as the frame. The grid is worked but not
  // confirmed, so the locator takes the plain text colour. Station B has neither and uses the
  // "none" attribute.
  expectBox(shown, 3, a, A(p().InfoBg, p().InfoBothFg), A(p().InfoBg, p().InfoTextFg));
  expectBox(shown, LowerFirst() - 1, b, p().InfoNoneAttr, p().InfoNoneAttr);
  EXPECT_TRUE(shown.Matches(video()));

  screen.CloseStationBoxes();
  EXPECT_FALSE(screen.StationBoxesShown());
  EXPECT_TRUE(before.Matches(video()));
  screen.CloseStationBoxes();  // nothing left to close
  EXPECT_TRUE(before.Matches(video()));

  // Without station B its corner stays as it was, open and closed.
  screen.ShowStationBoxes(a, DirEntry{});
  EXPECT_TRUE(before.Matches(video(), 65, LowerFirst() - 1, 80, LowerFirst() + 4));
  video().At(70, 5).ch = '#';  // drawn over the box meanwhile: the older picture wins
  // Opening boxes over open ones must not save the picture again, or closing would bring back the
  // first box and the '#'.
  screen.ShowStationBoxes(b, DirEntry{});
  screen.CloseStationBoxes();
  EXPECT_TRUE(before.Matches(video()));
}

TEST_P(MainScreenTest, StationBoxesNeedRoomForBothSaves) {
  // A box has 16 * 6 = 96 cells; with one more, at two bytes each, that is 194 bytes. Two of them
  // need 388, so this limit of 387 is one byte short.
  hp.largestBlock = 2 * ((16 * 6 + 1) * 2) - 1;
  try {
    screen.ShowStationBoxes(Entry("W1AAA", "", "", false, false, false, false), DirEntry{});
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    // The second save is demanded although station B is empty here. One more byte, as set below,
    // is enough for the call to succeed.
    EXPECT_EQ(stop.exitCode, 501);
  }
  hp.largestBlock += 1;
  screen.ShowStationBoxes(Entry("W1AAA", "", "", false, false, false, false), DirEntry{});
  EXPECT_TRUE(screen.StationBoxesShown());
}

TEST_P(MainScreenTest, RebuildClosesTheBoxesFirst) {
  screen.ShowStationBoxes(Entry("W1AAA", "", "", false, false, false, false), DirEntry{});
  screen.BuildMainScreen(1234, false);
  EXPECT_FALSE(screen.StationBoxesShown());
  ScreenModel rebuilt(video());
  rebuilt.Blank(65, 3, 80, 3, p().HeaderBg);
  // Rows 4 to 8 lie inside the upper window for each size, as even the smallest one reaches down
  // to row 9.
  rebuilt.Blank(65, 4, 80, 8, p().UpperBg);
  EXPECT_TRUE(rebuilt.Matches(video()));
  screen.CloseStationBoxes();  // the old cells must not come back over the new screen
  EXPECT_TRUE(rebuilt.Matches(video()));
}

TEST_P(MainScreenTest, UpperWindowCellOperations) {
  screen.ClearUpperWindow();
  screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom,
                      Line("W1AAA", "K2BBB", "03", "05", "1400", "144", "", "", ""), false, false);
  // Rows are counted inside the window here, from 1, so row 5 of a 5-line window is screen row 8.
  int row = screen.UpperLines();  // the last sked row
  int screenRow = UpperStatus() - 1;
  screen.BarLine(row);
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(video().At(column, screenRow).attr, A(p().UpperBg, p().UpperBarFg)) << column;
  // Taking the bar off resets the whole row, so the flags must say which pass columns get their
  // tag back: the first one column 48, the second column 51.
  screen.UnbarLine(row, true, false);
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(video().At(column, screenRow).attr, column == 48 ? p().TagAttr : UpperNormal()) << column;
  screen.UnbarLine(row, false, true);
  EXPECT_EQ(video().At(48, screenRow).attr, UpperNormal());
  EXPECT_EQ(video().At(51, screenRow).attr, p().TagAttr);

  // The character is in the low byte and the attribute in the high byte.
  EXPECT_EQ(screen.ReadUpperCell(48, row), static_cast<uint16_t>('_' | UpperNormal() << 8));
  screen.PutUpperChar('P', 48, row);
  screen.TagUpperCell(48, row);
  EXPECT_EQ(video().At(48, screenRow).ch, 'P');
  EXPECT_EQ(video().At(48, screenRow).attr, p().TagAttr);
  EXPECT_EQ(video().At(47, screenRow).attr, UpperNormal());
  screen.BarLine(1);
  EXPECT_EQ(video().At(1, UpperFirst()).attr, A(p().UpperBg, p().UpperBarFg));

  // The field editor stands on the field of the upper window wherever the
  // active window was left by the drawing in between.
  screen.MoveToUpper(15, row);
  // Draws on a header row between positioning and editing, which tests that the window and cursor
  // are put back.
  screen.ShowWindowMark(WhichWindow::Lower, 0);
  std::string text = "K2BBB";
  hp.keys = {Letter('x'), {9, 0x0F}};  // x, Tab
  // The field is 11 cells wide from column 15. The typed x is added as a capital, and Tab ends the
  // edit and is returned to the caller.
  EXPECT_EQ(screen.EditLineField(15, row, 11, text, 0), Key::Tab);
  EXPECT_EQ(text, "K2BBBX");
  ScreenModel m;
  m.Put(15, screenRow, "K2BBBX     ", A(p().UpperBg, p().UpperBarFg));
  EXPECT_TRUE(m.Matches(video(), 15, screenRow, 25, screenRow));
}

TEST_P(MainScreenTest, DrawingKeepsTheCallersPlaceInAField) {
  // The list runs in this order on one screen, so the boxes are opened before they are closed.
  // Count 17 and prompt 3 differ from those of the build and the flags are forced, because an
  // unchanged value would be skipped and prove nothing.
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"ShowSkedCount", [&] { screen.ShowSkedCount(17); }},
      {"ShowModeLabel", [&] { screen.ShowModeLabel(true); }},
      {"ShowPrompt", [&] { screen.ShowPrompt(3); }},
      {"ShowPaneFlags", [&] { screen.ShowPaneFlags(true); }},
      {"ShowSkyPane",
       [&] {
         screen.ShowSkyPane({"1", "2", "3", "4", "5", "6"});
       }},
      {"ShowFreqPane", [&] { screen.ShowFreqPane("144", "432"); }},
      {"ShowStationBoxes", [&] { screen.ShowStationBoxes(DirEntry{}, Entry("K2B", "", "", 0, 0, 0, 0)); }},
      {"CloseStationBoxes", [&] { screen.CloseStationBoxes(); }},
      {"ShowSkedLine",
       [&] { screen.ShowSkedLine(WhichWindow::Lower, LinePlacement::InsertedAtTop, BlankLine(), 0, 0); }},
      {"ShowWindowCount", [&] { screen.ShowWindowCount(WhichWindow::Lower, 3); }},
      {"ShowWindowMark", [&] { screen.ShowWindowMark(WhichWindow::Upper, 1); }},
      {"ShowStatusMessage", [&] { screen.ShowStatusMessage("X", 0, 1, false); }},
      {"ClearStatusMessage", [&] { screen.ClearStatusMessage(); }},
      {"ClearLowerWindow", [&] { screen.ClearLowerWindow(); }},
      {"ClearUpperWindow", [&] { screen.ClearUpperWindow(); }},
  };
  for (const auto& [name, operation] : operations) {
    // Cursor positions are relative to the active window: row 2 of the upper window is screen row
    // 5, which is UpperFirst() + 1.
    screen.MoveToUpper(28, 2);
    // An arbitrary attribute, set after the positioning, so that any operation that fails to
    // restore it shows up.
    console.SetAttr(0x5A);
    operation();
    const ActiveWindow& w = console.Window();
    EXPECT_EQ(w.top, UpperFirst()) << name;
    EXPECT_EQ(w.bottom, UpperStatus()) << name;
    EXPECT_EQ(console.CursorX(), 28) << name;
    EXPECT_EQ(console.CursorY(), 2) << name;
    EXPECT_EQ(console.Attr(), 0x5A) << name;
    EXPECT_EQ(video().cursorColumn, 28) << name;
    EXPECT_EQ(video().cursorRow, UpperFirst() + 1) << name;
  }
}

TEST(LoadingBanner, DrawsItsBoxInGreyOverWhateverIsThere) {
  HeadlessPlatform hp;
  Console console{hp.platform()};
  Settings settings;
  MainScreen screen{console, settings};
  screen.BuildMainScreen(0, false);
  // Copied before the banner is drawn, so the final comparison also proves that nothing outside
  // columns 17 to 63 and rows 9 to 13 has changed.
  ScreenModel m(hp.platform().video);
  screen.ShowLoadingBanner("    Using conventional memory only.");
  m.Fill(17, 9, 17, 9, 201, 7);
  m.Fill(18, 9, 62, 9, 205, 7);
  m.Fill(63, 9, 63, 9, 187, 7);
  m.Fill(17, 10, 17, 12, 186, 7);
  m.Fill(63, 10, 63, 12, 186, 7);
  m.Fill(17, 13, 17, 13, 200, 7);
  m.Fill(18, 13, 62, 13, 205, 7);
  m.Fill(63, 13, 63, 13, 188, 7);
  // The interior is blanked before the texts, as the main screen behind must not show between
  // them.
  m.Fill(18, 10, 62, 12, ' ', 7);
  m.Put(25, 10, "Nuv80 is loading data from disk.", 7);
  // The caller's line starts at column 21 as passed, and its leading blanks do the centring.
  m.Put(21, 11, "    Using conventional memory only.", 7);
  m.Put(34, 12, "Please Wait.", 7);
  EXPECT_TRUE(m.Matches(hp.platform().video));

  // The banner uses attribute 7 whatever the palette, so the monochrome build must give the same
  // cells.
  settings.monochrome = true;
  screen.BuildMainScreen(0, false);
  screen.ShowLoadingBanner("Using EMS memory to enhance performance.");
  EXPECT_EQ(hp.platform().video.At(21, 11).ch, 'U');
  EXPECT_EQ(hp.platform().video.At(21, 11).attr, 7);
  EXPECT_EQ(hp.platform().video.At(17, 9).attr, 7);
}

}  // namespace
}  // namespace nuv
