/*
 * Drives the line editor with scripted keys and checks the screen, the windows' state, the stored
 * skeds and the saved book. A script either leaves the editor, and Enter returns true, or it runs
 * out while the editor still waits, and Enter returns false with the edit state open to
 * inspection. The keyboard keeps a picture of the screen for the keys it hands out, so a test can
 * look at a moment in the middle of a script. The desks derived from EntryDesk put skeds and
 * station files in place before the first key.
 */
#include "control/line_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "control/line_entry_fixture.h"
#include "sky/locator.h"
#include "sky/moon.h"
#include "sky/polarisation.h"

namespace nuv::test {
namespace {

// Samples one cell, in column 2 where call A begins, and lets its colours stand for the whole row.
bool IsBarred(const EntryDesk& desk, const VideoMemory& picture, int row) {
  const Palette& p = desk.console.palette();
  return picture.At(2, row).attr == Attr(p.UpperBg, p.UpperBarFg);
}

TEST(LineEntryJourney, ASkedTypedAndAddedIsSortedCommittedAndSaved) {
  EntryDesk desk;
  SkedRecord stored = Sked("K1XYZ", "W1ABC", 12, 25, 14, 0, "144");
  stored.stamp = 5;
  desk.Add(stored);
  // The fields run 1 call B, 2 month, 3 day, 4 time, 5 frequency, 6 and 7 pass marks, 8 notes, so
  // the three Tabs after 432 lead to the notes. The first Enter adds the sked; the second, on the
  // blank entry line that follows, leaves.
  ASSERT_TRUE(desk.Enter("K1XYZ", "w2def<Tab>12<Tab>23<Tab>0900<Tab>432<Tab><Tab><Tab>hi,there<Enter><Enter>"));

  // The book keeps store order while the window goes by date: the sked of the 23rd is appended
  // after the stored one of the 25th. The unedited sked keeps its stamp 5. The typed comma becomes
  // a semicolon, as commas separate the book's fields.
  EXPECT_EQ(desk.Book(),
            "K1XYZ,W1ABC,12,25,1400,144,,,,5,\r\n"
            "K1XYZ,W2DEF,12,23,0900,432,,,HI;THERE," +
                IntToText(StampNow(desk.machine)) + ",\r\n");
  // The window stays sorted, with a blank entry line.
  ASSERT_EQ(desk.windows.upper.lineCount, 3);
  EXPECT_EQ(desk.Line(0).callB, "W2DEF");
  EXPECT_EQ(desk.Line(1).callB, "W1ABC");
  EXPECT_EQ(desk.Line(2).callB, "");
  EXPECT_EQ(desk.Text(2, 11, 19), "K1XYZ        W2DEF ");
  EXPECT_EQ(desk.Text(2, UpperStatusRow, 7), "(2/100)");
  EXPECT_EQ(desk.windows.lower.lineCount, 0);  // cleared on the way out
}

TEST(LineEntryJourney, UpInsteadOfEnterKeepsTheSkedUnsortedAndStoresItAtTheCommit) {
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
  // Up stores the typed entry as a sked, and the window grows from two lines to three, in rows 11
  // to 13. Sorting would have put the 23rd above the 25th, so W2DEF in row 12 shows that no sort
  // took place.
  ASSERT_TRUE(desk.Enter("K1XYZ", "W2DEF<Tab>12<Tab>23<Up><Esc>"));
  const VideoMemory& editing = desk.keyboard.pictures.back();  // at the Esc
  EXPECT_EQ(RowOf(editing, 11).substr(14, 5), "W1ABC");
  EXPECT_EQ(RowOf(editing, 12).substr(14, 5), "W2DEF");  // below the cursor, not sorted in
  EXPECT_EQ(RowOf(editing, 13).substr(1, 19), "K1XYZ              ");  // the new entry line
  EXPECT_TRUE(IsBarred(desk, editing, 11));
  EXPECT_EQ(RowOf(editing, UpperStatusRow).substr(1, 7), "(2/100)");

  std::vector<SkedRecord> records = desk.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].callB, "W2DEF");
  EXPECT_EQ(records[1].day, 23);
}

TEST(LineEntryJourney, EscDropsOnlyTheEntryLineAndCommitsTheRest) {
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
  // Shift+Tab wraps from call B to the notes, and Down stores ABC before it steps to the entry
  // line in the same field. The Esc then finds "partial" in the entry line's notes and drops it.
  ASSERT_TRUE(desk.Enter("K1XYZ", "<Up><S-Tab>abc<Down>partial<Esc>"));
  std::vector<SkedRecord> records = desk.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].notes, "ABC");
  EXPECT_EQ(desk.Line(1).notes, "");  // the entry line is blank again
  EXPECT_NE(desk.Book().find(",ABC,"), std::string::npos);
}

TEST(LineEntryJourney, EnterOnAnUntouchedEntryLineLeavesWithoutSaving) {
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
  ASSERT_TRUE(desk.Enter("K1XYZ", "<Enter>"));
  EXPECT_EQ(desk.Book(), "");
  EXPECT_EQ(desk.Records().size(), 1u);
}

TEST(LineEntryJourney, AnEntryLineTypedAndErasedIsUntouched) {
  // In the first script Tab stores the q in the line and later stores the emptied field over it;
  // in the second the month is erased while still in the edit buffer. Enter must judge the line by
  // what it holds now, not by whether keys were pressed.
  for (const char* script : {"q<Tab><S-Tab><BS><Tab><Enter>", "<Tab>12<BS><BS><Enter>"}) {
    SCOPED_TRACE(script);
    EntryDesk desk;
    desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
    ASSERT_TRUE(desk.Enter("K1XYZ", script));
    EXPECT_EQ(desk.Records().size(), 1u);
    EXPECT_EQ(desk.Book(), "");
  }
}

TEST(LineEntryCursor, TabAndShiftTabWrapWithinTheLine) {
  struct Case {
    const char* script;
    int field;
    int column;  // where the cursor stands, after the field's text
  };
  // Eight fields can be edited, so Shift+Tab from field 1 lands on 8 and eight Tabs come back to
  // 1. The cursor stands behind the field's text: call B starts in column 15, and with W1 in it
  // the cursor is at 15 + 2 = 17.
  for (const Case& c : {Case{"<S-Tab>", 8, 54}, Case{"<S-Tab><Tab>", 1, 15},
                        Case{"<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab>", 1, 15}, Case{"<Tab><Tab><Tab>", 4, 36},
                        Case{"W1<Tab><S-Tab>", 1, 17}}) {
    EntryDesk desk;
    EXPECT_FALSE(desk.Enter("K1XYZ", c.script));
    EXPECT_EQ(desk.windows.upper.currentField, c.field) << c.script;
    EXPECT_EQ(desk.video().cursorColumn, c.column) << c.script;
    EXPECT_EQ(desk.video().cursorRow, EntryRow) << c.script;
  }
}

TEST(LineEntryCursor, UpFromTheFirstLineAndDownFromTheEntryLineMoveNothing) {
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
  EXPECT_FALSE(desk.Enter("K1XYZ", "w9<Down>"));
  EXPECT_EQ(desk.windows.upper.currentLine, 1);
  EXPECT_EQ(desk.editor.editBuffer(), "W9");  // still being edited, not stored
  EXPECT_EQ(desk.Line(1).callB, "");

  EntryDesk top;
  top.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
  EXPECT_FALSE(top.Enter("K1XYZ", "<Up><Up><Up>"));
  EXPECT_EQ(top.windows.upper.currentLine, 0);
  EXPECT_EQ(top.windows.upper.cursorRow, 9);
}

TEST(LineEntryCursor, TheWindowScrollsWithTheCursorHeldInTheFirstRow) {
  EntryDesk desk;
  for (int day = 1; day <= 15; ++day)
    desk.Add(Sked("K1XYZ", "C" + PadLeft(IntToText(day), '0', 2), 12, day, 14, 0));
  std::string up;
  for (int i = 0; i < 11; ++i) up += "<Up>";
  EXPECT_FALSE(desk.Enter("K1XYZ", up + "<Down><Down><Down>"));
  // Picture n shows the screen after n keys: at[11] follows the eleven Ups and at[13] the second
  // Down.
  const std::vector<VideoMemory>& at = desk.keyboard.pictures;
  // After ten Ups the cursor is on line 5 (C06) in the first row; the
  // eleventh brings C05 in at the top with the cursor held there.
  const VideoMemory& above = at[11];
  EXPECT_EQ(RowOf(above, UpperFirstRow).substr(14, 3), "C05");
  EXPECT_TRUE(IsBarred(desk, above, UpperFirstRow));
  EXPECT_EQ(RowOf(above, EntryRow).substr(14, 3), "C14");
  EXPECT_EQ(above.At(10, 3).ch, 30);  // lines above: the up mark
  // Two Downs scroll back until the window shows its last lines again.
  const VideoMemory& back = at[13];
  EXPECT_EQ(RowOf(back, UpperFirstRow).substr(14, 3), "C07");
  EXPECT_TRUE(IsBarred(desk, back, UpperFirstRow));
  EXPECT_EQ(RowOf(back, EntryRow).substr(1, 5), "K1XYZ");
  // The third moves the cursor down through them.
  EXPECT_EQ(desk.windows.upper.currentLine, 7);
  EXPECT_EQ(desk.windows.upper.cursorRow, 2);
  EXPECT_EQ(desk.windows.upper.topLine, 6);
}

TEST(LineEntryCursor, AfterScrollingTheNextStepGoesToTheEntryLine) {
  EntryDesk desk;
  for (int day = 1; day <= 15; ++day) desk.Add(Sked("K1XYZ", "C" + IntToText(day), 12, day, 14, 0));
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Up><Tab><F5><F5><Tab>"));
  const SkedWindow& upper = desk.windows.upper;
  EXPECT_EQ(upper.currentLine, 15);
  EXPECT_EQ(upper.currentField, 1);
  EXPECT_EQ(upper.cursorRow, 10);
  EXPECT_FALSE(upper.scrolledAway);
  EXPECT_EQ(desk.Row(UpperFirstRow).substr(14, 3), "C7 ");  // anchored at its end again
}

// The step back from a scrolled window takes the entry line's field as it
// stands: an empty buffer stored into it would wipe what was typed there.
TEST(LineEntryCursor, TheStepBackFromAScrolledWindowKeepsTheEntryLinesFields) {
  EntryDesk desk;
  for (int day = 1; day <= 15; ++day) desk.Add(Sked("K1XYZ", "C" + IntToText(day), 12, day, 14, 0));
  // Shift+Tab stores the 12 and returns to call B. After the scroll and the step back both fields
  // must still be in the line, with the edit buffer filled again from call B.
  EXPECT_FALSE(desk.Enter("K1XYZ", "W1ABC<Tab>12<S-Tab><F5><Tab>"));
  EXPECT_EQ(desk.windows.upper.currentField, 1);
  EXPECT_EQ(desk.Line(15).callB, "W1ABC");
  EXPECT_EQ(desk.Line(15).month, "12");
  EXPECT_EQ(desk.editor.editBuffer(), "W1ABC");
  EXPECT_EQ(desk.Text(15, EntryRow, 5), "W1ABC");
}

TEST(LineEntryCursor, KeysTypedAheadOfACursorStepAreLost) {
  EntryDesk desk;
  // With this switch set, the scripted keyboard loses its remaining keys when the editor discards
  // typed-ahead input. The other tests leave it unset, so that their scripts outlive a cursor
  // step.
  desk.keyboard.discardTypedAhead = true;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up>xyz"));
  EXPECT_EQ(desk.windows.upper.currentLine, 0);
  EXPECT_EQ(desk.editor.editBuffer(), "W1ABC");
  EXPECT_GT(desk.keyboard.discards, 0);
}

TEST(LineEntryCursor, AnEmptiedPassMarkShowsItsUnderscoreAgain) {
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0, "", 'X'));
  // Three Shift+Tabs from call B go by way of fields 8 and 7 to field 6, pass mark A, in column
  // 48.
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><S-Tab><S-Tab><S-Tab><BS><Tab>"));
  EXPECT_EQ(desk.Line(0).passA, "");
  EXPECT_EQ(desk.video().At(48, 12).ch, '_');
}

// ---- the lower window ----

struct PartnersDesk : EntryDesk {
  // W1ABC and W2DEF have a second sked each with another station, so the lower window has two
  // lines to show for either. Skeds stored with that partner as call B come out turned, partner
  // first.
  PartnersDesk() {
    Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0));
    Add(Sked("K1XYZ", "W2DEF", 12, 26, 14, 0));
    Add(Sked("W1ABC", "K9ZZ", 12, 27, 14, 0));
    Add(Sked("K8YY", "W2DEF", 12, 28, 14, 0));
  }
  static std::string Lower(const VideoMemory& picture, int row) { return RowOf(picture, LowerFirstRow + row).substr(1, 18); }
};

TEST(LineEntryLowerWindow, FollowsTheCursorOnceTheKeyboardRestsTwoTicks) {
  PartnersDesk desk;
  // The second Up is already waiting when the first has been handled, so at[1] still shows an
  // empty lower window. After the second no key follows, and the refresh runs once two ticks have
  // passed.
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Up>"));
  const std::vector<VideoMemory>& at = desk.keyboard.pictures;
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(PartnersDesk::Lower(at[1], 0), std::string(18, ' '));  // the next key came at once: no refresh
  EXPECT_EQ(PartnersDesk::Lower(at[2], 0), "W1ABC        K1XYZ");
  EXPECT_EQ(PartnersDesk::Lower(at[2], 1), "W1ABC        K9ZZ ");
  EXPECT_FALSE(desk.editor.refreshArmed());
  EXPECT_GE(desk.machine.Ticks(), 2u);
  EXPECT_LT(desk.machine.elapsedMilliseconds, 200u);  // waited for the refresh, not longer
}

TEST(LineEntryLowerWindow, LeavingTheCallFieldWithTabRefreshesAtOnce) {
  PartnersDesk desk;
  EXPECT_FALSE(desk.Enter("K1XYZ", "W2DEF<Tab>"));
  EXPECT_EQ(PartnersDesk::Lower(desk.keyboard.pictures.back(), 0), "W2DEF        K1XYZ");
  EXPECT_EQ(PartnersDesk::Lower(desk.keyboard.pictures.back(), 1), "W2DEF        K8YY ");
  EXPECT_EQ(desk.machine.elapsedMilliseconds, 0u);
}

TEST(LineEntryLowerWindow, AnAddedSkedShowsInItsPartnersWindow) {
  PartnersDesk desk;
  EXPECT_FALSE(desk.Enter("K1XYZ", "K9ZZ<Tab>12<Tab>29<Tab>1000<Enter>"));
  EXPECT_EQ(PartnersDesk::Lower(desk.keyboard.pictures.back(), 0), "K9ZZ         W1ABC");
  EXPECT_EQ(PartnersDesk::Lower(desk.keyboard.pictures.back(), 1), "K9ZZ         K1XYZ");
}

// Boxes shown when the refresh falls due are closed first and shown again, so
// that closing them later puts back the new lower window, not the old one.
TEST(LineEntryLowerWindow, TheRefreshUnderShownStationBoxesKeepsBothIntact) {
  PartnersDesk desk;
  // The note fills columns 54 to 78, far enough right to lie partly under box B. Dated the 29th,
  // this is W1ABC's third sked and stands in row 2 of the lower window, counted from 0.
  SkedRecord noted = Sked("W1ABC", "K8ZZ", 12, 29, 14, 0);
  noted.notes = "SEEN RIGHT OF THE BOXEDGE";
  desk.Add(noted);
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Up><F3>"));
  EXPECT_EQ(PartnersDesk::Lower(desk.keyboard.pictures.back(), 2), "W1ABC        K8ZZ ");
  EXPECT_NE(desk.Row(LowerFirstRow - 1).find("W1ABC", 64), std::string::npos);  // box B, shown again
  desk.screen.CloseStationBoxes();
  EXPECT_EQ(desk.Text(54, LowerFirstRow + 2, 25), "SEEN RIGHT OF THE BOXEDGE");
}

// ---- the clash message ----

TEST(LineEntryClash, ShowsTheFirstClashWithChirpsAndCtrlMStepsThroughThem) {
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0, "144"));
  desk.Add(Sked("K1XYZ", "W2DEF", 12, 25, 14, 10, "432"));
  // 1405 lies five minutes from both stored skeds, and the Tab out of the time field brings up the
  // message. The first Ctrl+M shows the second clash, the next wraps to the first, and Up takes
  // the message away with the line.
  EXPECT_FALSE(desk.Enter("K1XYZ", "W3GHI<Tab>12<Tab>25<Tab>1405<Tab><C-m><C-m><Up>"));
  const std::vector<VideoMemory>& at = desk.keyboard.pictures;
  const std::size_t first = at.size() - 4;  // at the first Ctrl+M
  const std::string status = RowOf(at[first], UpperStatusRow).substr(19);
  EXPECT_EQ(status.substr(0, 10), "[1 of 2] \x10");
  EXPECT_EQ(status.substr(10, 28), " K1XYZ W1ABC 12 25 1400 144 ");
  EXPECT_EQ(status.substr(38, 17), "(Ctrl+M for more)");
  // The status text starts in column 20; ten characters of counter and arrow and one blank put the
  // first letter of the clash in column 31. The top bit of a text attribute makes the cell blink.
  EXPECT_TRUE(at[first].At(31, UpperStatusRow).attr & 0x80);  // the clash blinks
  EXPECT_EQ(RowOf(at[first + 1], UpperStatusRow).substr(19, 38), "[2 of 2] \x10 K1XYZ W2DEF 12 25 1410 432 ");
  EXPECT_EQ(RowOf(at[first + 2], UpperStatusRow).substr(19, 10), "[1 of 2] \x10");
  EXPECT_EQ(RowOf(at[first + 3], UpperStatusRow).substr(19, 20), std::string(20, ' '));  // another line

  // Four rising chirps, once: Ctrl+M shows without them.
  ASSERT_EQ(desk.machine.tones.size(), 32u);
  // A chirp is eight entries: seven notes of 10 ms from 700 to 1300 Hz in steps of 100, then a 25
  // ms pause recorded as 0 Hz. Four chirps make the 32.
  for (std::size_t i = 0; i < 32; ++i) {
    const HeadlessPlatform::Tone& tone = desk.machine.tones[i];
    if (i % 8 == 7) {
      EXPECT_EQ(tone.hertz, 0);
      EXPECT_EQ(tone.milliseconds, 25);
    } else {
      EXPECT_EQ(tone.hertz, 700 + 100 * static_cast<int>(i % 8));
      EXPECT_EQ(tone.milliseconds, 10);
    }
  }
}

// ---- the panes ----

struct StationsDesk : EntryDesk {
  // The files must be written before the caches load them. MYQSOS.NUV lists W1ABC with Y, K2QQ
  // with N and K1XYZ not at all, which gives the station boxes three cases to colour. From the
  // entry line one, two and three Ups reach K3UNK, K2QQ and W1ABC.
  StationsDesk() {
    TempFolder::WriteFile("DIR.NUV",
                          "K1XYZ,42.52 N,70.96 W,Joe,432 SSB,,,\r\n"
                          "W1ABC,51.50 N,0.12 W,Ann,EME 4x,,,\r\n"
                          "K2QQ,40.00 N,75.00 W,Bob,,,,\r\n");
    TempFolder::WriteFile("MYQSOS.NUV", "W1ABC,JO01,Y,\r\nK2QQ,FN42,N,\r\n");
    TempFolder::WriteFile("FREQ.NUV", "K1XYZ,144,\r\nW1ABC,432,\r\n");
    directory.DirCacheInit();
    directory.DirCacheLoad();
    freqList.FreqLoad();
    Add(Sked("K1XYZ", "W1ABC", 12, 25, 14, 0, "144"));
    Add(Sked("K1XYZ", "K2QQ", 12, 26, 14, 0, "144"));
    Add(Sked("K1XYZ", "K3UNK", 12, 27, 14, 0, "144"));  // not in the directory
  }
  // Adds the degree sign of the PC character set and pads to the four cells of a figure, so that
  // the comparison also catches leftovers behind a shorter value: 45 becomes two digits, the sign
  // and one blank.
  static std::string Figure(const std::string& text) { return PadRight(text + "\xF8", ' ', 4); }
};

TEST(LineEntryPanes, SkyPaneShowsBothStationsForTheLineAsEdited) {
  StationsDesk desk;
  // F2 ends the editor with the time not yet stored: the pane uses it.
  EXPECT_FALSE(desk.Enter("K1XYZ", "W1ABC<Tab>12<Tab>25<Tab>0930<F2>"));
  PointingTexts a = MoonPointing(ParseCoordinate("42.52 N"), ParseCoordinate("70.96 W"), 2026, 12, 25, 9, 30, 0);
  PointingTexts b = MoonPointing(ParseCoordinate("51.50 N"), ParseCoordinate("0.12 W"), 2026, 12, 25, 9, 30, 0);
  PathTexts path = PathFigures(a.polarisation, b.polarisation);
  // The values stand in the gaps of their labels.
  struct Shown {
    int column;
    std::string text;
  };
  for (const Shown& shown :
       {Shown{2, "A= az"}, Shown{7, StationsDesk::Figure(a.azimuth)}, Shown{13, StationsDesk::Figure(a.elevation)},
        Shown{20, "B= az"}, Shown{25, StationsDesk::Figure(b.azimuth)}, Shown{31, StationsDesk::Figure(b.elevation)},
        Shown{39, "pol"}, Shown{42, StationsDesk::Figure(path.pol)}, Shown{47, "mnr"},
        Shown{50, PadRight(path.mnr, ' ', 5)}})
    EXPECT_EQ(desk.Text(shown.column, 1, static_cast<int>(shown.text.size())), shown.text) << shown.column;
  EXPECT_EQ(desk.AttrAt(50, 1), Attr(desk.palette().PaneBg, FigureColour(desk.palette(), path.mnr)));
  EXPECT_EQ(desk.Line(3).time, "");  // still only in the editor
}

TEST(LineEntryPanes, SkyPaneWithoutATimeOrWithoutStationBIsPartial) {
  StationsDesk desk;
  // One Up reaches K3UNK, which has no directory entry, so the columns from 20 on, for station B
  // and the path, stay blank. In the second case both stations are known, but without a date the
  // whole pane stays empty.
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><F2>"));
  EXPECT_EQ(desk.Text(2, 1, 5), "A= az");
  EXPECT_EQ(desk.Text(20, 1, 37), std::string(37, ' '));

  StationsDesk undated;
  EXPECT_FALSE(undated.Enter("K1XYZ", "W1ABC<F2>"));
  EXPECT_EQ(undated.Text(1, 1, 57), std::string(57, ' '));
}

TEST(LineEntryPanes, StationBoxesColourWorkedAndConfirmedCalls) {
  StationsDesk desk;
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Up><Up><F3>"));
  const Palette& p = desk.palette();
  // Box A over the upper window's top right, box B over the lower one's.
  const std::size_t a = desk.Row(3).find("K1XYZ", 64);
  const std::size_t b = desk.Row(16).find("W1ABC", 64);
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(desk.AttrAt(static_cast<int>(a) + 1, 3), p.InfoNoneAttr);
  EXPECT_EQ(desk.AttrAt(static_cast<int>(b) + 1, 16), Attr(p.InfoBg, p.InfoBothFg));
  EXPECT_EQ(desk.Text(67, 4, 3), "Joe");
  EXPECT_EQ(desk.Text(67, 17, 3), "Ann");

  StationsDesk worked;
  EXPECT_FALSE(worked.Enter("K1XYZ", "<Up><Up><F3>"));
  const std::size_t q = worked.Row(16).find("K2QQ", 64);
  ASSERT_NE(q, std::string::npos);
  EXPECT_EQ(worked.AttrAt(static_cast<int>(q) + 1, 16), Attr(p.InfoBg, p.InfoTextFg));
}

TEST(LineEntryPanes, FrequencyPaneShowsBothStationsFrequencies) {
  StationsDesk desk;
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Up><Up><F4>"));
  EXPECT_EQ(desk.Text(2, 2, 3), "144");
  EXPECT_EQ(desk.Text(6, 2, 10), "\x1BNuv Freq\x1A");
  EXPECT_EQ(desk.Text(17, 2, 3), "432");
}

TEST(LineEntryPanes, WithEveryPaneOnThePanesFollowTheCursor) {
  StationsDesk desk;
  desk.settings.alwaysShowAzEl = true;
  desk.settings.alwaysShowPersonals = true;
  desk.settings.alwaysShowFrequencies = true;
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Up><Up>"));
  EXPECT_EQ(desk.Text(20, 1, 5), "B= az");
  EXPECT_EQ(desk.Text(17, 2, 3), "432");
  EXPECT_NE(desk.Row(16).find("W1ABC", 64), std::string::npos);  // after the refresh

  // Leaving commits and clears the panes that stay shown.
  StationsDesk leaving;
  leaving.settings.alwaysShowAzEl = true;
  leaving.settings.alwaysShowFrequencies = true;
  ASSERT_TRUE(leaving.Enter("K1XYZ", "<Up><Esc>"));
  EXPECT_EQ(leaving.Text(1, 1, 57), std::string(57, ' '));
  EXPECT_EQ(leaving.Text(1, 2, 20), std::string(20, ' '));
}

TEST(LineEntryPanes, AltF2ToAltF4TogglePanesAndTheirSettings) {
  StationsDesk desk;
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><A-F2><A-F4>"));
  EXPECT_TRUE(desk.settings.alwaysShowAzEl);
  EXPECT_TRUE(desk.settings.alwaysShowFrequencies);
  EXPECT_EQ(desk.Text(2, 1, 5), "A= az");
  EXPECT_EQ(desk.Text(2, 2, 3), "144");
  EXPECT_EQ(desk.AttrAt(65, 2), desk.palette().FlagOnAttr);  // "AzEl" shown on

  StationsDesk off;
  off.settings.alwaysShowAzEl = true;
  EXPECT_FALSE(off.Enter("K1XYZ", "<Up><A-F2>"));
  EXPECT_FALSE(off.settings.alwaysShowAzEl);
  EXPECT_EQ(off.Text(1, 1, 57), std::string(57, ' '));
}

TEST(LineEntryPanes, AnEditedDirectoryIsLookedUpAgainByBothPanes) {
  StationsDesk desk;
  desk.settings.alwaysShowAzEl = true;
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><F3>"));
  ASSERT_NE(desk.Row(4).find("Joe"), std::string::npos);
  // Plays an edit of the directory in three steps: the file, the cache, and the flag that tells
  // the panes their earlier look-ups no longer hold.
  TempFolder::WriteFile("DIR.NUV", "K1XYZ,42.52 N,70.96 W,Jim,,,,\r\nW1ABC,51.50 N,0.12 W,Ann,,,,\r\n");
  desk.directory.DirCacheLoad();
  desk.windows.directoryChanged = true;
  // The sky pane runs first on this step; the boxes must still see Jim.
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><F3>"));
  EXPECT_NE(desk.Row(4).find("Jim"), std::string::npos);
}

TEST(LineEntryPanes, CommonWindowOpensForADatedSkedOfTwoKnownStations) {
  StationsDesk desk;
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Up><Up><A-F1>"));
  EXPECT_TRUE(Shows(desk.keyboard.pictures.back(), " Common Window "));

  // K3UNK's sked is dated too, so the missing directory entry alone keeps the window from opening.
  StationsDesk unknown;
  EXPECT_FALSE(unknown.Enter("K1XYZ", "<Up><A-F1>"));
  EXPECT_FALSE(unknown.Showed(" Common Window "));
}

TEST(LineEntryPanes, AtThePromptF3ShowsOneBoxForTheTypedCall) {
  StationsDesk desk;
  // The corner where box B would stand is recorded first: for a single typed call it must not
  // change.
  const std::string lowerCorner = desk.Row(16).substr(64);
  SkedLine line = BlankLine();
  line.callA = "W1ABC";
  desk.editor.StationInfo(line, true);
  EXPECT_NE(desk.Row(3).find("W1ABC", 64), std::string::npos);
  EXPECT_EQ(desk.Row(16).substr(64), lowerCorner);
  desk.screen.CloseStationBoxes();
  EXPECT_EQ(desk.Row(3).find("W1ABC", 64), std::string::npos);
}

}  // namespace
}  // namespace nuv::test
