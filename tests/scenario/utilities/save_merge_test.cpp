/*
 * Saves one station's skeds to a file of its own and merges such files back into the book. Small
 * tests fix the file name rule and the comparison that decides whether the book already holds a
 * sked. The merge is then checked against WalkMerge, a plain model of it, on random books, and
 * through the menu for its prompts, a full store and arbitrary bytes. A merged sked takes the
 * station order of the stored pair before it is compared, and a sked that is new goes to the end
 * of the book.
 */
#include "utilities/save_merge.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"
#include "support/scenario.h"
#include "scenario/utilities/direct_program.h"
#include "control/window_fixture.h"
#include "support/temp_folder.h"
#include "platform/key_names.h"

namespace nuv::test {
namespace {

TEST(StationFileName, KeepsCapitalsAndDigitsAndTurnsSlashes) {
  // The part before .NUV is cut to eight characters: VE2/W1ABC has nine and becomes VE2-W1AB.
  // Small letters and dots are dropped, so "../ETC" keeps just its slash, turned into "-", and the
  // letters.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"W1ABC/P", "W1ABC-P.NUV"}, {"VE2/W1ABC", "VE2-W1AB.NUV"}, {"W1abc", "W1.NUV"},
      {"K2QQX", "K2QQX.NUV"},     {"../ETC", "-ETC.NUV"},        {"", ".NUV"},
  };
  for (const auto& [call, name] : cases) EXPECT_EQ(StationFileName(call), name) << call;
}

TEST(SkedsIdentical, ComparesEverythingButTheStampAndTheStationOrder) {
  SkedRecord stored;
  stored.callA = "W1QXA";
  stored.callB = "K2QQX";
  stored.month = 1;
  stored.day = 5;
  stored.hour = 12;
  stored.minute = 30;
  stored.freq = "144";
  stored.passA = 'P';
  stored.notes = "TNX";
  stored.stamp = 1;
  // The change is a plain function pointer, which works because none of the lambdas captures
  // anything.
  struct Case {
    const char* what;
    void (*change)(SkedRecord&);
    bool identical;
  };
  // Pass marks are compared slot by slot and by presence, so a Y equals a P. Swapping the calls
  // alone still counts as identical although the mark then stands beside the other station. A
  // caller must therefore turn calls and marks together before it compares.
  const std::vector<Case> cases{
      {"the same", [](SkedRecord&) {}, true},
      {"another stamp", [](SkedRecord& m) { m.stamp = 99; }, true},
      {"calls swapped", [](SkedRecord& m) { std::swap(m.callA, m.callB); }, true},
      {"another pass character", [](SkedRecord& m) { m.passA = 'Y'; }, true},
      {"pass mark missing", [](SkedRecord& m) { m.passA = 0; }, false},
      {"pass mark added", [](SkedRecord& m) { m.passB = 'P'; }, false},
      {"other notes", [](SkedRecord& m) { m.notes = "TNX QSO"; }, false},
      {"other minute", [](SkedRecord& m) { m.minute = 31; }, false},
      {"other freq", [](SkedRecord& m) { m.freq = "432"; }, false},
      {"other partner", [](SkedRecord& m) { m.callB = "K2QQY"; }, false},
      {"a station with itself", [](SkedRecord& m) { m.callB = "W1QXA"; }, false},
  };
  // Without a day the time takes no part: 12:30 against 00:30 is still the same sked. The day
  // itself does count, so 0 against 6 differs.
  const std::vector<Case> undated{
      {"another time without a day", [](SkedRecord& m) { m.hour = 0; }, true},
      {"another day", [](SkedRecord& m) { m.day = 6; }, false},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh copy, so one change cannot carry over into the next.
    SkedRecord merged = stored;
    c.change(merged);
    EXPECT_EQ(SkedsIdentical(stored, merged), c.identical) << c.what;
  }
  // A time that only a hand-edited line can give a sked without a day.
  SkedRecord stray = stored;
  stray.day = 0;
  for (const Case& c : undated) {
    SkedRecord merged = stray;
    c.change(merged);
    EXPECT_EQ(SkedsIdentical(stray, merged), c.identical) << c.what;
  }
  // Both calls of the first sked occur in the second, so looking up calls in one direction would
  // accept the pair. The "station with itself" case above covers the opposite direction.
  SkedRecord self = stored;
  self.callB = "W1QXA";
  SkedRecord other = stored;  // W1QXA with K2QQX is not W1QXA with itself
  EXPECT_FALSE(SkedsIdentical(self, other));
}

// The book of these tests: W1QXA has two skeds, one stored from K2QQX's side.
const std::vector<std::string> Book{
    "K2QQX,W1QXA,01,05,1200,144,P,,TNX,1570075764,",
    "W1QXA,W5QXQ,12,23,0415,432,,,,1570075765,",
    "W5QXQ,K2QQX,12,24,0415,432,,,,1570075766,",
};

TEST(SaveUpperWindow, WritesTheStationsSkedsTurnedAndInWindowOrder) {
  Scenario s;
  Scenario::WriteLines("INDEX.NUV", {"W1QXA/P"});
  Scenario::WriteLines("VHFSCHED.NUV", {"W1QXA/P,K2QQX,01,05,1200,144,P,,TNX,1570075764,",
                                        "K2QQX,W1QXA/P,12,23,0415,432,,Q,,1570075765,"});
  s.Type("<Up><F10>3y");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  // The second sked was stored from K2QQX's side. It is turned so that W1QXA/P comes first, and
  // its Q moves from the second mark to the first. The file follows the window's order, with 12/23
  // before 01/05, not the order of the book.
  EXPECT_EQ(Scenario::ReadFile("W1QXA-P.NUV"),
            CrLfLines({"W1QXA/P,K2QQX,12,23,0415,432,Q,,,1570075765,",
                       "W1QXA/P,K2QQX,01,05,1200,144,P,,TNX,1570075764,"}));
  EXPECT_NE(s.Screen().find("Select by number or letter"), std::string::npos);
}

// A call from a hand-edited index may hold a comma, and a sked typed for it
// keeps it in the window; the station file keeps the book's line format, in
// which a comma inside a text is written as ";".
TEST(SaveUpperWindow, ACommaInACallCannotSplitTheLine) {
  // No index or book can hold such a window, so the utility gets one built
  // by hand.
  TempFolder folder;
  WindowFixture f;
  // This is a reference, so the lines set below go straight into the windows of the fixture.
  SkedWindows& windows = f.windows;
  windows.currentCall = "W1,AB";
  SkedLine sked = BlankLine();
  sked.callA = "W1,AB";
  sked.callB = "K2QQX";
  sked.month = "03";
  sked.day = "07";
  sked.time = "1200";
  sked.notes = "A,B";
  sked.stamp = 1570075764;
  // A line that holds nothing but the station's own call. It counts towards lineCount, but the
  // saved file is expected to have one line, so such a line is passed over.
  SkedLine entry = BlankLine();
  entry.callA = "W1,AB";
  windows.upper.lines[0] = sked;
  windows.upper.lines[1] = entry;
  windows.upper.lineCount = 2;
  // The y answers the confirmation. It must be queued before the call, as the utility reads its
  // keys from this machine.
  for (const KeyPress& k : ParseKeyScript("y")) f.machine.keys.push_back(k);
  Directory directory;
  CallIndex callIndex;
  FreqList freqList;
  StationFile station;
  // The context is put together by hand. The fixture's machine fills several of its places, so
  // keys and files are handled as in the whole program.
  const UtilityContext parts{f.console, f.machine, f.machine, f.machine, f.machine, f.settings, f.store, directory,
                             callIndex, freqList, f.screen, windows.upper, windows.currentCall, station};
  EXPECT_EQ(SaveUpperWindow(parts), UtilityOutcome::Stay);
  // The comma is dropped from the file name but becomes ";" inside the line, so the line keeps its
  // number of fields.
  EXPECT_EQ(Scenario::ReadFile("W1AB.NUV"), CrLfLines({"W1;AB,K2QQX,03,07,1200,,,,A;B,1570075764,"}));
}

TEST(SaveUpperWindow, WithoutSkedsSaysSoAndWritesNothing) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  // No <Up> is typed and there is no index, so the upper window holds no station.
  s.Type("<F10>3y");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_NE(s.Screen().find("No Skeds to Save!"), std::string::npos);
  // The folder still holds just the book, so not even an empty station file was made.
  EXPECT_EQ(ListMatching("*.NUV"), (std::vector<std::string>{"VHFSCHED.NUV"}));
}

TEST(SaveUpperWindow, NeverReplacesAFileOfTheProgram) {
  Scenario s;
  // A station called DIR would be saved as DIR.NUV, which is the directory. The save is refused
  // and the directory must keep its line.
  Scenario::WriteLines("VHFSCHED.NUV", {"DIR,K2QQX,01,05,1200,144,,,,1570075764,"});
  Scenario::WriteLines("INDEX.NUV", {"DIR"});
  Scenario::WriteLines("DIR.NUV", {"K2QQX,40.92 N,73.83 W,Bert,,,,"});
  s.Type("<Up><F10>3y");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_NE(s.Screen().find("DIR.NUV is one of the program's files!"), std::string::npos);
  EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines({"K2QQX,40.92 N,73.83 W,Bert,,,,"}));
}

// The merge as the plain walk over the whole book, sked by sked in store order.
std::vector<SkedRecord> WalkMerge(std::vector<SkedRecord> book, const std::vector<std::string>& lines, Clock& clock) {
  for (const std::string& line : lines) {
    SkedRecord merged = ParseSkedLine(line, clock);
    // A time counts only with a full date. It is cleared before comparing, so that two lines
    // differing in such a time are the same sked.
    if (merged.month == 0 || merged.day == 0) merged.hour = merged.minute = 0;
    bool found = false;
    for (const SkedRecord& stored : book) {
      const bool samePair = (stored.callA == merged.callA && stored.callB == merged.callB) ||
                            (stored.callA == merged.callB && stored.callB == merged.callA);
      if (!samePair) continue;
      // Calls and marks are turned together and stay turned for the rest of the walk. If the book
      // holds a pair in both orders, a new sked ends up in the order of the last one met. A
      // station paired with itself has equal first calls and is not turned.
      if (stored.callA != merged.callA) {
        std::swap(merged.callA, merged.callB);
        std::swap(merged.passA, merged.passB);
      }
      if (SkedsIdentical(stored, merged)) {
        found = true;
        break;
      }
    }
    // The new sked joins the book at once, so a repeat further down the same file is found.
    if (!found) book.push_back(merged);
  }
  return book;
}

TEST(MergeSkedLines, AddsAndTurnsExactlyAsAWalkOverTheBook) {
  TempFolder folder;
  HeadlessPlatform machine;
  // The few values, empty ones included, make repeats, turned pairs and skeds without a full date
  // frequent in a short run.
  const std::vector<std::string> calls{"W1QXA", "K2QQX", "W5QXQ", ""};
  const std::vector<std::string> months{"", "01", "02"}, days{"", "05"}, times{"", "0000", "1200"};
  const std::vector<std::string> passes{"", "P", "Y"}, notes{"", "X"};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // A fixed seed makes a failing run repeatable, and the seed is printed with each failure.
    std::mt19937 random(seed);
    auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    auto line = [&] {
      return pick(calls) + "," + pick(calls) + "," + pick(months) + "," + pick(days) + "," + pick(times) + ",144," +
             pick(passes) + "," + pick(passes) + "," + pick(notes) + "," + std::to_string(random() % 9 + 1) + ",";
    };
    SkedStore store(machine.platform().memory);
    ASSERT_TRUE(store.StoreAllocate());
    std::vector<SkedRecord> book;
    // The same parsed record goes into the model's book and into the store, so both merges start
    // from equal contents in equal order.
    for (int i = 0; i < 60; ++i) {
      SkedRecord record = ParseSkedLine(line(), machine);
      book.push_back(record);
      store.StoreAppend(record);
    }
    std::vector<std::string> lines;
    for (int i = 0; i < 120; ++i) lines.push_back(line());
    TempFolder::WriteFile("OTHER.NUV", CrLfLines(lines));
    auto file = OpenForReading("OTHER.NUV", "test");
    ASSERT_TRUE(file);
    EXPECT_EQ(MergeSkedLines(store, *file, machine), MergeOutcome::Merged);

    const std::vector<SkedRecord> expected = WalkMerge(book, lines, machine);
    // The sizes must agree before the loop, which uses the store's index on the expected list.
    ASSERT_EQ(store.skedCount(), static_cast<int>(expected.size())) << seed;
    SkedRecord record;
    for (int i = 0; i < store.skedCount(); ++i) {
      store.StoreGet(i, record);
      // The skeds are compared as book lines, stamp included, so this also checks that a held
      // repeat leaves the stored stamp alone.
      EXPECT_EQ(FormatSkedLine(record), FormatSkedLine(expected[static_cast<std::size_t>(i)])) << seed << " " << i;
    }
  }
}

TEST(MergeSkedFile, AFileSavedFromTheSameBookAddsNothing) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
  // Saves W1QXA's skeds and merges that file in one visit to the menu. The sked with K2QQX is
  // written turned, and the merge must turn it back to find it in the book. The name is typed in
  // small letters although the file has capitals.
  s.Type("<Up><F10>3y4yw1qxa<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.SkedCountShown(), 3);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(Book));
}

struct MergeCase {
  const char* what;
  std::vector<std::string> file;
  std::vector<std::string> added;  // the lines the book gains, in order
};

TEST(MergeSkedFile, AddsWhatTheBookDoesNotHoldInTheBooksStationOrder) {
  // Tracing the second case: the book holds K2QQX before W1QXA, so the incoming sked is turned and
  // its Q moves to the first mark. Its date is new, so it is added in that form. In the third case
  // the turned Y meets the stored P; a mark is present on both sides, so nothing is added. The
  // fourth shows that a line is also compared with those added before it from the same file,
  // whatever their stamps.
  const std::vector<MergeCase> cases{
      {"only the notes differ",
       {"K2QQX,W1QXA,01,05,1200,144,P,,TNX QSO,1570075764,"},
       {"K2QQX,W1QXA,01,05,1200,144,P,,TNX QSO,1570075764,"}},
      {"turned to the stored pair's order with its pass marks",
       {"W1QXA,K2QQX,01,06,1200,144,,Q,X,1570075799,"},
       {"K2QQX,W1QXA,01,06,1200,144,Q,,X,1570075799,"}},
      {"the same sked from the other side, another pass character",
       {"W1QXA,K2QQX,01,05,1200,144,,Y,TNX,1570075799,"},
       {}},
      {"a new pair stays as it comes and its repeat is held",
       {"DL9QXA,W1QXA,02,01,0100,1296,,,,1570075799,", "W1QXA,DL9QXA,02,01,0100,1296,,,,1570075700,"},
       {"DL9QXA,W1QXA,02,01,0100,1296,,,,1570075799,"}},
      {"a time without a full date is dropped, so the repeat is held",
       {"W1QXA,W5QXQ,03,,1200,432,,,,1570075799,", "W1QXA,W5QXQ,03,,0000,432,,,,1570075799,"},
       {"W1QXA,W5QXQ,03,,,432,,,,1570075799,"}},
      {"an empty file", {}, {}},
  };
  for (const MergeCase& c : cases) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    Scenario::WriteLines("OTHER.NUV", c.file);
    s.Type("<F10>4yother<Enter>");
    EXPECT_EQ(s.Run(), Scenario::StillRunning) << c.what;
    // What is added must follow the unchanged book, so the expected text is the book with the new
    // lines behind it.
    std::vector<std::string> expected = Book;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(expected)) << c.what;
    EXPECT_EQ(s.Text(58, 1, 6), std::to_string(expected.size()) + "/5000") << c.what;
  }
}

// A hand-edited book may give a sked without a day a time; the book neither
// shows nor writes it, so the same line merged again is held.
TEST(MergeSkedFile, AStrayTimeInTheBookTakesNoPart) {
  Scenario s;
  const std::vector<std::string> book{"W1QXA,W5QXQ,03,,1200,432,,,,1570075765,"};
  Scenario::WriteLines("VHFSCHED.NUV", book);
  Scenario::WriteLines("OTHER.NUV", book);
  s.Type("<F10>4yother<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.SkedCountShown(), 1);
  // The merge adds nothing, but the book is written again and the time without a day is gone from
  // it.
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines({"W1QXA,W5QXQ,03,,,432,,,,1570075765,"}));
}

TEST(MergeSkedFile, ListsTheCandidatesWithoutTheProgramsFiles) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  for (const char* name : {"VE2-W1QX.NUV", "W5QXQ.NUV", "k2qqx.nuv", "CONFIG.NUV", "DIR.NUV", "INDEX.NUV", "FREQ.NUV",
                           "MYQSOS.NUV", "CHRON.NUV", "SCHED.NUV", "OTHER.TXT"})
    TempFolder::WriteFile(name, "");
  s.Type("<F10>4y");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  // Names are shown without their extension, ten columns apart. Capitals come before small
  // letters, so k2qqx is last.
  EXPECT_EQ(s.Text(32, 5, 30), "VE2-W1QX  W5QXQ     k2qqx     ");
  EXPECT_EQ(s.Text(32, 6, 30), std::string(30, ' '));
  EXPECT_EQ(s.Text(37, 22, 25), "Press <Esc> to Quit Merge");
  EXPECT_EQ(s.Text(31, 21, 31), "Enter name of file to merge : \x10");

  Scenario typed;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("VE2-W1QX.NUV", {"W9QXZ,K2QQX,12,25,0415,432,,,,1570075767,"});
  Scenario::WriteLines("k2qqx.nuv", {"K2QQX,W9QXZ,12,25,0415,432,,,,1570075768,"});
  // Two merges in one visit. The second file holds the sked of the first from the other side with
  // another stamp, so one line is added in all.
  typed.Type("<F10>4yVE2-W1QX<Enter>4yk2qqx<Enter>");
  EXPECT_EQ(typed.Run(), Scenario::StillRunning);
  std::vector<std::string> expected = Book;
  expected.push_back("W9QXZ,K2QQX,12,25,0415,432,,,,1570075767,");
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(expected));
}

TEST(MergeSkedFile, AsksAgainForNamesItCannotUse) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  // OTHER.NUV exists in this folder, so "../OTHER" is refused for its path and not because the
  // name is unknown.
  Scenario::WriteLines("OTHER.NUV", {"W9QXZ,K2QQX,12,25,0415,432,,,,1570075767,"});
  s.Type("<F10>4yNOSUCH<Enter>../OTHER<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_NE(s.Screen().find("Only files in this folder: no / or .."), std::string::npos);

  Scenario aborted;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("OTHER.NUV", {"W9QXZ,K2QQX,12,25,0415,432,,,,1570075767,"});
  // Each refused path is answered with an Esc and the name is asked for again; the last Esc leaves
  // the merge. The book must be as it was.
  aborted.Type("<F10>4yNOSUCH<Enter>../OTHER<Enter><Esc>OTH/<Enter><Esc><Esc>");
  EXPECT_EQ(aborted.Run(), Scenario::StillRunning);
  EXPECT_EQ(aborted.SkedCountShown(), 3);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(Book));
}

TEST(MergeSkedFile, AFullStoreUndoesTheWholeMerge) {
  std::vector<std::string> book;
  // The numbered notes make the 4999 skeds differ from one another. One place is left, so the
  // first new sked fits and the second does not.
  for (int i = 0; i < 4999; ++i) book.push_back("W1QXA,K2QQX,01,05,1200,144,,,N" + std::to_string(i) + ",1570075764,");
  const std::vector<std::string> twoNew{"W9QXZ,K2QQX,12,25,0415,432,,,,1570075767,",
                                        "W9QXZ,K2QQX,12,26,0415,432,,,,1570075767,"};
  {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", book);
    Scenario::WriteLines("OTHER.NUV", twoNew);
    s.Type("<F10>4yOTHER<Enter>");
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_NE(s.Screen().find("Out of Memory!  File not Merged."), std::string::npos);
    // The sked that did fit is taken out again, and the book is exactly the old one.
    EXPECT_EQ(s.SkedCountShown(), 4999);
    EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(book));
  }
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", book);
  // With a single new sked the store fills to its last place, 5000, and the merge succeeds.
  Scenario::WriteLines("OTHER.NUV", {twoNew[0]});
  s.Type("<F10>4yOTHER<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.SkedCountShown(), 5000);
  book.push_back(twoNew[0]);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(book));
}

// A file from another station may hold anything: the book keeps every sked it had.
TEST(MergeSkedFile, AnyBytesLeaveTheBookWhole) {
  std::mt19937 random(7);
  std::string junk;
  for (int i = 0; i < 60000; ++i) {
    const auto byte = static_cast<char>(random() % 256);
    // A line end is placed at every 997th byte, so the junk has many lines besides those that
    // random line ends make.
    junk.push_back(i % 997 == 0 ? '\n' : byte);
  }
  std::string manyLines;
  // 6000 different skeds are more than the store's 5000 places, so this input runs into the full
  // store.
  for (int i = 0; i < 6000; ++i) manyLines += "Q" + std::to_string(i) + ",Z,\n";
  for (const std::string& bytes : {junk, manyLines, std::string(5000, ','),
                                   std::string("\x1A"
                                               "W9QXZ,K2QQX")}) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    TempFolder::WriteFile("OTHER.NUV", bytes);
    s.Type("<F10>4yOTHER<Enter>");
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    // Only the beginning is compared: the input may add skeds, but they must come after the book's
    // own lines, which stay unchanged.
    EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV").substr(0, CrLfLines(Book).size()), CrLfLines(Book));
    // What the program holds is what the book holds.
    const std::string written = Scenario::ReadFile("VHFSCHED.NUV");
    int lines = 0;
    // Counts the line ends of the written book, one for each sked, and steps over both characters
    // so that none is counted twice.
    for (std::size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(s.SkedCountShown(), lines) << s.Screen();
  }
}

}  // namespace
}  // namespace nuv::test
