/*
 * Follows a change to a station's skeds from the window line to the store. The first tests fill an
 * entry line by hand and run the clash check on it, the next ones set window lines and deleted
 * positions directly and commit them, and the last group types key scripts into line entry, where
 * the commit comes with the Esc that ends the stay. The desks bundle the store, both windows and
 * the editor. Their clock matters throughout, since skeds carry no year and take it from today.
 * Positions marked for deletion count in the book as it stood before the commit.
 */
#include "control/window_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/calendar.h"
#include "common/helpers.h"

#include "skeds/book_file.h"
#include "control/line_entry_fixture.h"

namespace nuv::test {
namespace {

// The clock of the headless machine reads 21 December 2026.
struct ClashDesk : EntryDesk {
  // The upper window of K1XYZ with its entry line dated 12/21 at the time.
  SkedLine EntryAt(std::string_view time, std::string_view freq = "") {
    // The last line of a loaded window is its entry line, so a station with two skeds has it at
    // index 2. The fields are set in the window itself, but the caller gets a copy, which stays as
    // it is when a window is loaded later.
    windows.LoadUpperWindow("K1XYZ");
    SkedLine& entry = Line(windows.upper.lineCount - 1);
    entry.callB = "W9NEW";
    entry.month = "12";
    entry.day = "21";
    entry.time = time;
    entry.freq = freq;
    return entry;
  }
  // Reads the list the latest ClashCheck left behind; the next check replaces it, so call this
  // before checking again.
  std::vector<std::string> Clashes() {
    std::vector<std::string> texts;
    for (int k = 0; k < editor.changes().clashList.clashCount(); ++k)
      texts.push_back(editor.changes().clashList.Entry(k).str());
    return texts;
  }
};

TEST(WindowChangesClashText, ShowsTheSkedFromTheOwnCall) {
  // The own call comes first whichever side of the record holds it, so one sked gives one text
  // from either partner's record.
  SkedLine line = RecordToLine(Sked("W1ABC", "K1XYZ", 12, 21, 14, 0, "144"), 3);
  EXPECT_EQ(ClashText(line, "K1XYZ").str(), " K1XYZ W1ABC 12 21 1400 144 ");
  EXPECT_EQ(ClashText(line, "W1ABC").str(), " W1ABC K1XYZ 12 21 1400 144 ");
  SkedLine longest = RecordToLine(Sked("AAAAAAAAAAA", "BBBBBBBBBBB", 12, 21, 14, 0, "1296"), 3);
  EXPECT_EQ(ClashText(longest, "X").size(), 40u);  // the 41st character, the last blank, is cut
}

// Both limits are strict: against a sked at 1400, 1424 and 1336 are 24 minutes away and clash,
// while 1425 and 1335 are exactly 25 away and do not. The entry has no frequency here, which does
// not matter for skeds in the window.
TEST(WindowChangesClash, TwentyFiveMinutesApartIsJustOutside) {
  struct Case {
    const char* time;
    bool clash;
  };
  for (const Case& c : {Case{"1424", true}, Case{"1425", false}, Case{"1336", true}, Case{"1335", false},
                        Case{"1400", true}}) {
    ClashDesk desk;
    desk.Add(Sked("K1XYZ", "W1ABC", 12, 21, 14, 0, "144"));
    SkedLine entry = desk.EntryAt(c.time);
    EXPECT_EQ(desk.editor.changes().ClashCheck(entry), c.clash) << c.time;
    if (c.clash) {
      EXPECT_EQ(desk.Clashes(), std::vector<std::string>{" K1XYZ W1ABC 12 21 1400 144 "});
    }
  }
}

// Seen from K1XYZ both records give the same text. A clash whose text equals that of the checked
// line is left out, so a sked stored twice does not report its own double.
TEST(WindowChangesClash, IdenticalSkedsDoNotClashWithEachOther) {
  ClashDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 21, 14, 0, "144"));
  desk.Add(Sked("W1ABC", "K1XYZ", 12, 21, 14, 0, "144"));  // the same sked from the partner's side
  desk.windows.LoadUpperWindow("K1XYZ");
  EXPECT_FALSE(desk.editor.changes().ClashCheck(desk.Line(0)));
  EXPECT_FALSE(desk.editor.changes().ClashCheck(desk.Line(1)));
}

TEST(WindowChangesClash, OnlyTheEntryLineNeverClashesAndForgetsTheLastList) {
  ClashDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 21, 14, 0, "144"));
  desk.Add(Sked("K2AA", "K3BB", 12, 21, 14, 0, "144"));
  EXPECT_TRUE(desk.editor.changes().ClashCheck(desk.EntryAt("1400", "144")));
  // A station without skeds has the entry line alone at index 0. K2AA's sked has the same time and
  // frequency, yet the check finds nothing, and it must also empty the list the check before it
  // had filled.
  desk.windows.LoadUpperWindow("Q1NONE");
  SkedLine entry = desk.Line(0);
  entry.month = "12";
  entry.day = "21";
  entry.time = "1400";
  entry.freq = "144";
  EXPECT_FALSE(desk.editor.changes().ClashCheck(entry));
  EXPECT_EQ(desk.editor.changes().clashList.clashCount(), 0);
}

TEST(WindowChangesClash, TheRestOfTheBookCountsOnlyOnTheSameFrequencyText) {
  struct Case {
    const char* freq;
    std::vector<std::string> clashes;
  };
  // Frequencies are compared as whole texts: 14 does not match 144, and an empty frequency matches
  // nothing. The K1XYZ sked in November only gives the upper window a sked, without which the
  // check would find no clash at all.
  for (const Case& c : {Case{"144", {" K2AA K3BB 12 21 1410 144 "}}, Case{"432", {" K4CC K5DD 12 21 1410 432 "}},
                        Case{"14", {}}, Case{"", {}}}) {
    ClashDesk desk;
    desk.Add(Sked("K2AA", "K3BB", 12, 21, 14, 10, "144"));
    desk.Add(Sked("K4CC", "K5DD", 12, 21, 14, 10, "432"));
    desk.Add(Sked("K1XYZ", "W1ABC", 11, 2, 14, 0, "144"));
    SkedLine entry = desk.EntryAt("1400", c.freq);
    EXPECT_EQ(desk.editor.changes().ClashCheck(entry), !c.clashes.empty()) << c.freq;
    EXPECT_EQ(desk.Clashes(), c.clashes) << c.freq;
  }
}

TEST(WindowChangesClash, BothWindowsCountWhateverTheFrequencyAndDeletedSkedsDoNot) {
  ClashDesk desk;
  desk.Add(Sked("W1ABC", "K7QQ", 12, 21, 13, 50, "50"));   // the partner's sked, in the lower window
  desk.Add(Sked("K1XYZ", "W2DEF", 12, 21, 14, 15, "432"));  // another sked of the station
  desk.Add(Sked("K8RR", "K9SS", 12, 21, 14, 5, "144"));     // elsewhere in the book, same frequency
  SkedLine entry = desk.EntryAt("1400", "144");
  desk.windows.LoadLowerWindow("W1ABC");
  EXPECT_TRUE(desk.editor.changes().ClashCheck(entry));
  // The order is part of the result: the lower window comes first, then the upper one, then the
  // rest of the book. It is not an order by time, as 1405 stands after 1415.
  EXPECT_EQ(desk.Clashes(), (std::vector<std::string>{" W1ABC K7QQ 12 21 1350 50 ", " K1XYZ W2DEF 12 21 1415 432 ",
                                                       " K8RR K9SS 12 21 1405 144 "}));
  // Position 2 is the third sked added, K8RR's. Marking it deleted is enough to hide it from the
  // check, although the store still holds it until the commit.
  desk.editor.changes().deletedPositions.push_back(2);
  EXPECT_TRUE(desk.editor.changes().ClashCheck(entry));
  EXPECT_EQ(desk.Clashes().size(), 2u);
}

TEST(WindowChangesClash, TheListKeepsItsFirst101AndEachTextOnce) {
  ClashDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 11, 2, 14, 0, "144"));
  desk.Add(Sked("K2AA", "K3BB", 12, 21, 14, 0, "144"));
  desk.Add(Sked("K2AA", "K3BB", 12, 21, 14, 0, "144"));
  // The doubled K2AA text takes one place and S0 to S99 take the other hundred, which makes 101;
  // S100 to S149 no longer fit and are dropped.
  for (int i = 0; i < 150; ++i) desk.Add(Sked("S" + std::to_string(i), "T", 12, 21, 14, 0, "144"));
  EXPECT_TRUE(desk.editor.changes().ClashCheck(desk.EntryAt("1400", "144")));
  std::vector<std::string> clashes = desk.Clashes();
  ASSERT_EQ(clashes.size(), 101u);
  EXPECT_EQ(clashes[0], " K2AA K3BB 12 21 1400 144 ");
  EXPECT_EQ(clashes[1], " S0 T 12 21 1400 144 ");
  EXPECT_EQ(clashes[100], " S99 T 12 21 1400 144 ");
}

// The clash check reads only the book's records near the sked's date; what it
// finds must be what a pass over every record on the frequency finds, in the
// same order, at the turn of the year, at month ends, for times past 23:59,
// for dates no calendar has, and for passed skeds (which lie on or before today).
TEST(WindowChangesClash, TheBookPassFindsWhatAFullPassFinds) {
  ClashDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 9, 15, 3, 0, "50"));  // the upper window needs a sked
  desk.Add(Sked("LATE", "T", 12, 18, 96, 10, "144"));  // four days on: 12/22 0010
  // The fixed seed and plain remainders give the same book on every platform; the standard
  // library's distributions may differ between implementations.
  std::mt19937 random(11);
  const int months[] = {12, 1, 2, 3, 6, 7, 13, 0, 200};
  const int days[] = {0, 1, 2, 20, 21, 22, 28, 29, 30, 31, 32};
  for (int i = 0; i < 3000; ++i) {
    // Hours run to 25, with 99 for every 97th record, so that some skeds spill into a later day
    // than the one they are filed under.
    const int hour = i % 97 == 0 ? 99 : static_cast<int>(random() % 26);
    const int month = months[random() % 9];
    // Drawn in a statement of its own like the other fields: the order in which function arguments
    // are evaluated is unspecified, and drawing them inside the call could change the book between
    // compilers.
    const int day = days[random() % 11];
    const int minute = static_cast<int>(random() % 61);
    const char* freq = random() % 3 ? "144" : "432";
    desk.Add(Sked("S" + std::to_string(i), "T", month, day, hour, minute, freq, random() % 4 ? 0 : 'P'));
  }
  struct Case {
    const char *month, *day, *time;
  };
  for (const Case& c : {Case{"12", "21", "1400"}, Case{"12", "31", "2350"}, Case{"01", "01", "0005"},
                        Case{"02", "28", "2359"}, Case{"03", "01", "0010"}, Case{"06", "21", "1200"},
                        Case{"06", "22", "0000"}, Case{"13", "05", "1200"}, Case{"02", "30", "0100"},
                        Case{"12", "20", "9999"}, Case{"12", "22", "0000"}, Case{"", "", ""}, Case{"12", "", ""}}) {
    SkedLine entry = desk.EntryAt(c.time, "144");
    entry.month = c.month;
    entry.day = c.day;
    const double key = SkedDateKey(entry, {2026, 12, 21});
    // The reference goes through a ClashList as well, so the limit of 101 and the dropping of
    // repeated texts apply to both sides alike.
    ClashList expected;
    const Text<ClashTextWidth> ownText = ClashText(entry, "K1XYZ");
    for (int i = 0; i < desk.store.skedCount(); ++i) {
      SkedRecord r;
      desk.store.StoreGet(i, r);
      const double other = SkedDateKey(r, {2026, 12, 21});
      // The strict comparisons matter: a sked exactly SkedSpan away is outside on either side, as
      // in the 25 minute test above.
      if (r.freq == "144" && key - SkedSpan < other && other < key + SkedSpan)
        expected.Add(ClashText(RecordToLine(r, 1), "K1XYZ"), ownText);
    }
    std::vector<std::string> texts;
    for (int k = 0; k < expected.clashCount(); ++k) texts.push_back(expected.Entry(k).str());
    EXPECT_EQ(desk.editor.changes().ClashCheck(entry), !texts.empty()) << c.month << "/" << c.day << " " << c.time;
    EXPECT_EQ(desk.Clashes(), texts) << c.month << "/" << c.day << " " << c.time;
  }
}

TEST(WindowChangesCommit, PendingCountAddsNewLinesAndTakesOffDeletions) {
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 22, 14, 0));
  desk.Add(Sked("K2AA", "K3BB", 12, 22, 14, 0));
  desk.Add(Sked("K1XYZ", "W2DEF", 12, 23, 14, 0));
  desk.windows.LoadUpperWindow("K1XYZ");
  SkedWindow& upper = desk.windows.upper;
  // The entry line has to stay last, so it moves down one place before the new sked takes its old
  // one. A position of -1 marks a line that is not in the store yet.
  upper.lines[3] = upper.lines[2];  // a new sked before the entry line
  upper.lines[2] = RecordToLine(Sked("K1XYZ", "W9NEW", 12, 24, 14, 0), -1);
  upper.lineCount = 4;
  desk.editor.changes().deletedPositions = {0};
  // Three stored skeds, less the one marked deleted, plus the one new line, make three again. The
  // entry line does not count.
  EXPECT_EQ(desk.editor.changes().PendingSkedCount(), 3);
}

TEST(WindowChangesCommit, UneditedSkedsStayAsStoredAndEditedOnesTakeTheWindowsSide) {
  EntryDesk desk;
  SkedRecord stored = Sked("W1ABC", "K1XYZ", 12, 22, 14, 0, "144", 'A', 0);
  stored.stamp = 77;
  desk.Add(stored);
  desk.windows.LoadUpperWindow("K1XYZ");
  // The commit answers whether it changed anything. An untouched line must not be written back, or
  // the record would be turned round to the window's side and lose its stamp of 77.
  EXPECT_FALSE(desk.editor.changes().CommitUpperWindow());
  EXPECT_EQ(desk.Records(), std::vector<SkedRecord>{stored});

  desk.Line(0).notes = "RETRY";
  // The edit goes straight into the window line and past the editor, so the test has to raise the
  // flag itself.
  desk.Line(0).changed = true;
  EXPECT_TRUE(desk.editor.changes().CommitUpperWindow());
  // Writing from K1XYZ's window puts that call first, and the pass marks change places with the
  // calls: W1ABC's A moves from the first mark to the second.
  SkedRecord turned = Sked("K1XYZ", "W1ABC", 12, 22, 14, 0, "144", 0, 'A');
  turned.notes = "RETRY";
  turned.stamp = StampNow(desk.machine);
  EXPECT_EQ(desk.Records(), std::vector<SkedRecord>{turned});
}

TEST(WindowChangesCommit, DeletionsAtTenAndTwentyInEitherOrderRemoveExactlyThose) {
  // Removing 10 first would shift the old 20 down to 19, and a second removal at 20 would then hit
  // the old 21. The result must not depend on the order in which the lines were deleted.
  for (const std::vector<int16_t>& order : {std::vector<int16_t>{10, 20}, std::vector<int16_t>{20, 10}}) {
    EntryDesk desk;
    std::vector<SkedRecord> kept;
    for (int i = 0; i < 25; ++i) {
      SkedRecord record = Sked("X" + std::to_string(i), "Y", 12, 22, 14, 0);
      desk.Add(record);
      if (i != 10 && i != 20) kept.push_back(record);
    }
    SkedRecord added = Sked("K1XYZ", "W9NEW", 12, 24, 14, 0);
    desk.windows.LoadUpperWindow("K1XYZ");
    desk.Line(1) = desk.Line(0);
    desk.Line(0) = RecordToLine(added, -1);
    desk.windows.upper.lineCount = 2;
    desk.editor.changes().deletedPositions = order;
    EXPECT_TRUE(desk.editor.changes().CommitUpperWindow());
    added.stamp = StampNow(desk.machine);
    // The new sked goes behind the records that stay, which keep their order among themselves.
    kept.push_back(added);
    EXPECT_EQ(desk.Records(), kept) << order[0];
  }
}

// ---- the changes as the keys make them ----

struct KeyedDesk : EntryDesk {
  // Stored at 10 and 20 among other stations' skeds; dated so that the
  // window holds 10 first.
  KeyedDesk() {
    // K1XYZ is the first call in one record and the second in the other, so the scripts work on
    // skeds stored from either side.
    for (int i = 0; i < 25; ++i) {
      if (i == 10) Add(Sked("K1XYZ", "W1ABC", 12, 22, 14, 0, "144"));
      else if (i == 20) Add(Sked("W2DEF", "K1XYZ", 12, 23, 14, 0, "432"));
      else Add(Sked("X" + std::to_string(i), "Y", 12, 22, 14, 0));
    }
    before = Records();
  }
  // Takes positions in the book before any key was typed, so they need no adjusting for skeds
  // already removed.
  std::vector<SkedRecord> Without(std::vector<int> positions) const {
    std::vector<SkedRecord> rest;
    for (int i = 0; i < static_cast<int>(before.size()); ++i)
      if (std::find(positions.begin(), positions.end(), i) == positions.end())
        rest.push_back(before[static_cast<std::size_t>(i)]);
    return rest;
  }
  std::vector<SkedRecord> before;
};

TEST(WindowChangesKeys, DeletingStoredSkedsInEitherOrderRemovesThemAndSaves) {
  struct Case {
    const char* script;
    std::vector<int> gone;
  };
  // The first script deletes 10 and finds the cursor on 20, which has moved up into its place. The
  // second deletes 20, lands on the entry line and steps up to 10.
  for (const Case& c : {Case{"<Up><Up><Del>y<Del>y<Esc>", {10, 20}}, Case{"<Up><Del>y<Up><Del>y<Esc>", {10, 20}},
                        Case{"<Up><Del>n<Esc>", {}}, Case{"<Up><Up><Del>y<Esc>", {10}}}) {
    KeyedDesk desk;
    ASSERT_TRUE(desk.Enter("K1XYZ", c.script)) << c.script;
    EXPECT_TRUE(desk.Showed("About to delete a line!")) << c.script;
    EXPECT_EQ(desk.Records(), desk.Without(c.gone)) << c.script;
    EXPECT_EQ(desk.windows.upper.lineCount, 3 - static_cast<int>(c.gone.size())) << c.script;
    // The records were added to the store without saving, so the book file has text only if line
    // entry wrote it. A refused deletion must not cause a save.
    EXPECT_EQ(KeyedDesk::Book().empty(), c.gone.empty()) << c.script;
  }
}

// When the entry line takes the deleted line's place there is no step to
// another line, yet the lower window must not keep the deleted sked's partner.
TEST(WindowChangesKeys, DeletingTheLastSkedClearsItsPartnersWindow) {
  KeyedDesk desk;
  // The script ends while line entry waits for another key, hence false. That last waiting read
  // leaves a picture too, which is why the one taken at the y is second from the end.
  EXPECT_FALSE(desk.Enter("K1XYZ", "<Up><Tab><Del>y"));
  ASSERT_GE(desk.keyboard.pictures.size(), 2u);
  const VideoMemory& before = desk.keyboard.pictures[desk.keyboard.pictures.size() - 2];  // at the "y"
  EXPECT_NE(RowOf(before, LowerFirstRow).find("W2DEF"), std::string::npos);
  EXPECT_EQ(desk.Row(LowerFirstRow), std::string(80, ' '));
  EXPECT_EQ(desk.windows.lower.lineCount, 0);
}

TEST(WindowChangesKeys, DeletingASkedTypedInTheSameStayLeavesTheStoreAlone) {
  KeyedDesk desk;
  // Dated 24 December, the typed sked sorts behind the two stored ones, so a single Up from the
  // entry line reaches it.
  ASSERT_TRUE(desk.Enter("K1XYZ", "W9NEW<Tab>12<Tab>24<Tab>1400<Enter><Up><Del>y<Esc>"));
  EXPECT_EQ(desk.Records(), desk.before);
  EXPECT_EQ(KeyedDesk::Book(), "");  // nothing changed, nothing saved
}

TEST(WindowChangesKeys, DeleteOnTheEntryLineDoesNothing) {
  KeyedDesk desk;
  ASSERT_TRUE(desk.Enter("K1XYZ", "<Del><Esc>"));
  EXPECT_FALSE(desk.Showed("About to delete a line!"));
  EXPECT_EQ(desk.Records(), desk.before);
}

TEST(WindowChangesKeys, DeleteAllAsksOnlyWithTwoSkedsOrMore) {
  {
    EntryDesk one;
    one.Add(Sked("K1XYZ", "W1ABC", 12, 22, 14, 0));
    // With a single sked the key neither asks nor deletes, so the script needs no y.
    ASSERT_TRUE(one.Enter("K1XYZ", "<C-d><Esc>"));
    EXPECT_EQ(one.store.skedCount(), 1);
    EXPECT_FALSE(one.Showed("About to delete all"));
  }
  KeyedDesk two;
  ASSERT_TRUE(two.Enter("K1XYZ", "<C-d>y<Esc>"));
  EXPECT_TRUE(two.Showed("** About to delete all K1XYZ skeds! **"));
  EXPECT_EQ(two.Records(), two.Without({10, 20}));
  EXPECT_EQ(two.windows.upper.lineCount, 1);
}

TEST(WindowChangesKeys, MarkAllPassedTagsEveryEmptyPassAOnScreenAndInTheStore) {
  EntryDesk desk;
  desk.settings.passCharacter = 'Q';
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 22, 14, 0, "144"));
  desk.Add(Sked("K1XYZ", "W2DEF", 12, 23, 14, 0, "144", 'X'));
  ASSERT_TRUE(desk.Enter("K1XYZ", "<A-p>y<Esc>"));
  // Picture 0 is taken before Alt+P is read and picture 1 before the y, while the question is
  // still on the screen.
  EXPECT_TRUE(Shows(desk.keyboard.pictures[1], "About to tag Q for all K1XYZ skeds!"));
  const VideoMemory& after = desk.keyboard.pictures.back();
  // The sked passed already has taken place, last December: it comes first.
  EXPECT_EQ(after.At(48, 11).ch, 'X');
  EXPECT_EQ(after.At(48, 12).ch, 'Q');
  EXPECT_EQ(after.At(48, 11).attr, desk.palette().TagAttr);
  EXPECT_EQ(after.At(48, 12).attr, desk.palette().TagAttr);
  std::vector<SkedRecord> records = desk.Records();
  // The store keeps the order in which the skeds were added, so index 0 is W1ABC here although the
  // window shows it second.
  EXPECT_EQ(records[0].passA, 'Q');
  EXPECT_EQ(records[1].passA, 'X');
}

TEST(WindowChangesKeys, MarkAllPassedKeepsTheTagUnderTheCursorAndTagsEveryVisibleSkedRow) {
  // The cursor on the untagged pass mark: the next step must not store the
  // empty field back over the tag.
  EntryDesk desk;
  desk.Add(Sked("K1XYZ", "W1ABC", 12, 22, 14, 0, "144"));
  ASSERT_TRUE(desk.Enter("K1XYZ", "<Up><S-Tab><S-Tab><S-Tab><A-p>y<Tab><Esc>"));
  EXPECT_EQ(desk.Records()[0].passA, 'P');

  // The same mark just blanked in the editor shows the tag too.
  EntryDesk blanked;
  blanked.Add(Sked("K1XYZ", "W1ABC", 12, 22, 14, 0, "144"));
  EXPECT_FALSE(blanked.Enter("K1XYZ", "<Up><S-Tab><S-Tab><S-Tab><BS><F2><A-p>y<Tab>"));
  EXPECT_EQ(blanked.Line(0).passA, "P");
  EXPECT_EQ(blanked.video().At(48, 12).ch, 'P');  // not "_" again after the step

  // Scrolled above the last lines the bottom row holds a sked, not the entry line.
  EntryDesk scrolled;
  for (int day = 1; day <= 15; ++day) scrolled.Add(Sked("K1XYZ", "C" + IntToText(day), 12, day, 14, 0));
  std::string up;
  for (int i = 0; i < 13; ++i) up += "<Up>";
  EXPECT_FALSE(scrolled.Enter("K1XYZ", up + "<A-p>y"));
  ASSERT_EQ(scrolled.windows.upper.topLine, 2);
  for (int row = UpperFirstRow; row <= EntryRow; ++row) {
    EXPECT_EQ(scrolled.video().At(48, row).ch, 'P') << row;
    EXPECT_EQ(scrolled.AttrAt(48, row), scrolled.palette().TagAttr) << row;
  }
}

TEST(WindowChangesKeys, RepeatNextDayAddsTheFollowingDays) {
  using MonthDay = std::pair<int, int>;
  struct Case {
    int year;
    MonthDay typed;
    std::vector<MonthDay> repeats;
  };
  // Today is 21 December of the year, so a February sked is next year's.
  for (const Case& c : {Case{2026, {12, 31}, {{1, 1}}}, Case{2026, {2, 28}, {{3, 1}}},
                        Case{2027, {2, 28}, {{2, 29}, {3, 1}}},
                        Case{2028, {2, 28}, {{3, 1}}}, Case{2026, {4, 30}, {{5, 1}}},
                        Case{2026, {12, 30}, {{12, 31}, {1, 1}}}}) {
    EntryDesk desk;
    // The year decides the leap day: from December 2027 a February sked lies in 2028, so 2/28 is
    // followed by 2/29, while from December 2026 or 2028 it is followed by 3/1.
    desk.machine.today = Date{c.year, 12, 21};
    std::string script = "W1ABC<Tab>" + PadLeft(IntToText(c.typed.first), '0', 2) + "<Tab>" +
                         PadLeft(IntToText(c.typed.second), '0', 2) + "<Tab>1400<Tab>144<Enter>";
    // Each further press goes on from the day added last, so two presses after 12/30 give 12/31
    // and then 1/1.
    for (std::size_t i = 0; i < c.repeats.size(); ++i) script += "<A-F10>";
    ASSERT_TRUE(desk.Enter("K1XYZ", script + "<Esc>")) << script;
    // The window is sorted before the commit, so a repeat may be stored before the typed sked.
    std::vector<MonthDay> stored, expected{c.typed};
    expected.insert(expected.end(), c.repeats.begin(), c.repeats.end());
    for (const SkedRecord& record : desk.Records()) {
      EXPECT_EQ(record.callB, "W1ABC");
      EXPECT_EQ(record.hour, 14);
      EXPECT_EQ(record.freq, "144");
      stored.emplace_back(record.month, record.day);
    }
    // Both lists are sorted by month and day alone, which puts 1/1 before 12/31 on both sides;
    // only the set of dates is compared, not their order in the store.
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected) << script;
  }
}

TEST(WindowChangesKeys, RepeatNextDayKeepsAnEditInProgressOnAnotherLine) {
  EntryDesk desk;
  // The note is still being typed when the repeat is asked for. It must end up on the sked of the
  // 24th, in capitals, and not on the new one of the 25th.
  ASSERT_TRUE(desk.Enter("K1XYZ", "W1ABC<Tab>12<Tab>24<Tab>1400<Enter><Up><S-Tab>late<F2><A-F10><Esc>"));
  std::vector<SkedRecord> records = desk.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].day, 24);
  EXPECT_EQ(records[0].notes, "LATE");
  EXPECT_EQ(records[1].day, 25);
  EXPECT_EQ(records[1].notes, "");
}

TEST(WindowChangesKeys, UndoAllThenEscLeavesStoreAndFileAsTheyWere) {
  KeyedDesk desk;
  // Saved beforehand so that there is a file to compare; a save after the undo would show as a
  // difference if its contents had changed.
  SkedFileSave(desk.store, "VHFSCHED.NUV");
  const std::string file = KeyedDesk::Book();
  // A new sked, a typed note and a deletion are all pending when Ctrl+U is confirmed, so the Esc
  // that follows has nothing left to commit.
  ASSERT_TRUE(desk.Enter("K1XYZ", "W9NEW<Tab>12<Tab>24<Enter><Up><S-Tab>edited<Up><Del>y<C-u>y<Esc>"));
  EXPECT_TRUE(desk.Showed("About to undo all changes to K1XYZ skeds!"));
  EXPECT_EQ(desk.Records(), desk.before);
  EXPECT_EQ(KeyedDesk::Book(), file);
  EXPECT_EQ(desk.windows.upper.lineCount, 3);
}

TEST(WindowChangesKeys, AFullBookRefusesTheSkedAndKeepsTheEntryLineAsTyped) {
  EntryDesk desk;
  for (int i = 0; i < StoreCapacity; ++i) desk.Add(Sked("X", "Y", 12, 22, 14, 0));
  // The Esc only closes the notice, and line entry then waits for a further key, so Enter returns
  // false.
  EXPECT_FALSE(desk.Enter("K1XYZ", "W1ABC<Enter><Esc>"));  // waits at the entry line after the notice
  EXPECT_TRUE(desk.Showed("The database is already at max. capacity!"));
  EXPECT_TRUE(desk.Showed("Cannot add this sked.     Press <Esc>."));
  EXPECT_EQ(desk.windows.upper.lineCount, 1);
  EXPECT_EQ(desk.Line(0).callB, "W1ABC");
  EXPECT_EQ(desk.store.skedCount(), StoreCapacity);
}

TEST(WindowChangesKeys, AHundredLinesRefuseEnterUpAndRepeat) {
  for (const char* script : {"W1ABC<Enter><Esc>", "W1ABC<Up><Esc>"}) {
    EntryDesk desk;
    // Ninety-nine skeds and the entry line fill the 100 lines. Leaving a filled entry line by
    // Enter or by Up would add a line, so both are refused.
    for (int i = 0; i < 99; ++i) desk.Add(Sked("K1XYZ", "C" + std::to_string(i), 12, 1 + i % 28, 14, 0));
    EXPECT_FALSE(desk.Enter("K1XYZ", script)) << script;
    EXPECT_TRUE(desk.Showed("Too many skeds for K1XYZ!")) << script;
    EXPECT_EQ(desk.windows.upper.lineCount, 100) << script;
    EXPECT_EQ(desk.windows.upper.currentLine, 99) << script;  // the cursor stays on the entry line
    EXPECT_EQ(desk.Line(99).callB, "W1ABC") << script;
  }
  EntryDesk desk;
  // One sked fewer leaves room for the typed one, which brings the window to 100 lines; the repeat
  // is then the first to be refused.
  for (int i = 0; i < 98; ++i) desk.Add(Sked("K1XYZ", "C" + std::to_string(i), 12, 1 + i % 28, 14, 0));
  EXPECT_FALSE(desk.Enter("K1XYZ", "W1ABC<Tab>12<Tab>24<Tab>1400<Enter><A-F10><Esc>"));
  EXPECT_TRUE(desk.Showed("Too many skeds for K1XYZ!"));
  EXPECT_EQ(desk.windows.upper.lineCount, 100);
}

}  // namespace
}  // namespace nuv::test
