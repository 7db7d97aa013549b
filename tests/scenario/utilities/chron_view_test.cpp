/*
 * Runs the chronological view the way the utilities menu starts it and checks what it leaves on
 * the screen, in CHRON.NUV and DIRINFO.TXT, and on the printer. ViewFixture fills the program's
 * folder, starts the program and hands over a DirectProgram that takes the key scripts. Keys are
 * typed before Run, because the run also ends when the view waits for a key the script does not
 * have. Run then gives no value and the screen is the one the view waited on, while a value means
 * that the view returned. The machine's date is 21 December 2026, and the expected order of the
 * skeds depends on it.
 */
#include "utilities/chron_view.h"
#include "utilities/dedupe.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "platform/files.h"
#include "screen/palette.h"
#include "support/scenario.h"
#include "scenario/utilities/direct_program.h"

namespace nuv::test {
namespace {

// The longitudes decide which station goes into the A column: K2XYZ at 74.00 W lies west of W1ABC
// at 70.96 W, which lies west of DL1AB at 10.00 E. K9MISS has no line here, so it is shown with a
// trailing "-".
const std::vector<std::string> Directory{"W1ABC,42.52 N,70.96 W,Joe,,,,", "DL1AB,50.00 N,10.00 E,Hans,,,,",
                                         "K2XYZ,40.00 N,74.00 W,,,,,"};
// The lines stand out of time order, so an unsorted list would fail. The fourth has no date and is
// a request, which the view leaves out: five skeds in the store give four rows.
const std::vector<std::string> Book{
    "DL1AB,W1ABC,12,21,1300,144,P,,TNX,1570075764,",
    "W1ABC,K2XYZ,12,21,0900,432,,,,1570075764,",
    "K9MISS,DL1AB,12,23,0000,1296,,,,1570075764,",
    "W1ABC,DL1AB,,,,,,,,1570075764,",
    "K9MISS,VERYLONG1ST,12,21,1200,144,,,,1570075764,",
};

// An 80-column row of blanks with the given texts at their columns.
std::string RowWith(const std::vector<std::pair<int, std::string>>& pieces) {
  // Columns count from 1, so column 1 is index 0. A later piece overwrites an earlier one where
  // they overlap, and a piece that runs past column 80 makes the row longer, so that it matches no
  // screen row.
  std::string row(80, ' ');
  for (const auto& [column, text] : pieces) row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

struct ViewFixture {
  // The member d is constructed before this body runs, so its folder is already the current one
  // when the files are written. Start comes last because the program must find the book when it
  // starts.
  explicit ViewFixture(const std::vector<std::string>& book, bool withDirectory = true) {
    Scenario::WriteLines("VHFSCHED.NUV", book);
    if (withDirectory) Scenario::WriteLines("DIR.NUV", Directory);
    Scenario::WriteLines("MYQSOS.NUV", {"W1ABC,FN42,R", "DL1AB,JO50,N"});
    d.Start();
  }
  DirectProgram d;
};

TEST(ChronView, ShowsTheBookInTimeOrderWithMarksAndWritesBothReports) {
  ViewFixture f(Book);
  EXPECT_FALSE(f.d.Run(ChronView));  // waiting in the list
  const Palette& p = ColourPalette;
  EXPECT_EQ(f.d.Row(1), RowWith({{1, " Station A   Station B   Mo  Da  Time  Freq  Pa Pb Notes\xB3 *Not wkd  -Not in dir"}}));
  EXPECT_EQ(f.d.AttrAt(2, 1), Attr(p.HeaderBg, p.HeaderFg));
  // Column 59 is the asterisk of "*Not wkd", where the highlighted legend begins.
  EXPECT_EQ(f.d.AttrAt(59, 1), Attr(p.HeaderBg, p.HeaderHighFg));
  EXPECT_EQ(f.d.Row(25), RowWith({{1, " \x18/\x19\x1AScroll\x1BPgUp/PgDn    Esc=exit    P=Print all"}}));

  // The book holds this sked as W1ABC with K2XYZ; it is turned because K2XYZ is the western
  // station. K2XYZ is missing from MYQSOS.NUV and gets the "*" in column 2, while W1ABC is listed
  // there and leaves column 13 blank.
  EXPECT_EQ(f.d.Row(2), RowWith({{2, "*K2XYZ"}, {14, "W1ABC"}, {26, "12  21  0900  432"}}));
  // An 11-character call A loses its last character under mark B.
  EXPECT_EQ(f.d.Row(3), RowWith({{2, "*VERYLONG1S*K9MISS-"}, {26, "12  21  1200  144"}}));
  // The P was stored for DL1AB as the first station. Turning the sked moves the mark along with
  // its call, from the Pa column at 46 to the Pb column at 49.
  EXPECT_EQ(f.d.Row(4), RowWith({{3, "W1ABC"}, {14, "DL1AB"}, {26, "12  21  1300  144"}, {49, "P  TNX"}}));
  EXPECT_EQ(f.d.Row(5), RowWith({{3, "DL1AB"}, {13, "*K9MISS-"}, {26, "12  23  0000  1296"}}));
  // The list area is rows 2 to 24, and four skeds end on row 5.
  for (int row = 6; row <= 24; ++row) EXPECT_EQ(f.d.Row(row), std::string(80, ' ')) << row;
  const uint8_t list = Attr(p.ChronoBg, p.ChronoFg);
  EXPECT_EQ(f.d.AttrAt(2, 2), 0x74);
  EXPECT_EQ(f.d.AttrAt(13, 4), 0x74);  // a blank mark keeps its colour
  EXPECT_EQ(f.d.AttrAt(3, 2), list);
  EXPECT_EQ(f.d.AttrAt(40, 24), list);

  // The file gives call A a wider field than the screen does, so VERYLONG1ST keeps all 11
  // characters. The second mark then stands at index 13 and the month at index 26.
  EXPECT_EQ(Scenario::ReadFile("CHRON.NUV"), CrLfLines({
                                                 "*K2XYZ        W1ABC       12  21  0900  432         ",
                                                 "*VERYLONG1ST *K9MISS-     12  21  1200  144         ",
                                                 " W1ABC        DL1AB       12  21  1300  144      P  TNX",
                                                 " DL1AB       *K9MISS-     12  23  0000  1296        ",
                                             }));
  // The comparison runs from the heading to the end of the file, so no other call may follow.
  // K9MISS is listed once although two skeds name it. A missing heading makes substr throw, which
  // fails the test.
  const std::string info = Scenario::ReadFile("DIRINFO.TXT");
  EXPECT_EQ(info.substr(info.find("DIR.NUV...\r\n")), "DIR.NUV...\r\n\r\nK9MISS\r\n");
  EXPECT_NE(info.find("ZAVAROD was executed on... 12-21-2026\r\n"), std::string::npos);
}

TEST(ChronView, ReportGivesTheDateOfTheDirectoryFile) {
  ViewFixture f(Book);
  std::tm noon{};
  // A tm counts years from 1900 and months from 0, so month 6 is July. Noon keeps the local date
  // well away from midnight, and -1 leaves it to mktime to find out whether summer time applies.
  noon.tm_year = 2025 - 1900;
  noon.tm_mon = 6;
  noon.tm_mday = 4;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const std::time_t when = std::mktime(&noon);
  const utimbuf times{when, when};
  ASSERT_EQ(utime("DIR.NUV", &times), 0);
  EXPECT_FALSE(f.d.Run(ChronView));
  EXPECT_NE(Scenario::ReadFile("DIRINFO.TXT").find("\r\nDIR.NUV was dated......... 07-04-2025\r\n"), std::string::npos);
}

TEST(ChronView, EscRestoresTheScreenAndTheStoreStaysTheBook) {
  ViewFixture f(Book);
  // This is a copy, taken after start-up, so what the view draws later cannot change it.
  const VideoMemory before = f.d.machine.video();
  f.d.Type("<Esc>");
  EXPECT_TRUE(f.d.Run(ChronView));
  EXPECT_EQ(f.d.machine.video().cells, before.cells);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(Book));
  // The count includes the undated request, which shows that leaving it out of the list did not
  // take it out of the store.
  EXPECT_EQ(f.d.SkedCountShown(), 5);
  // The store kept the book's order: the next rewrite of the book from it
  // (a duplicate removal that finds none) gives the book back.
  f.d.Type("y");
  EXPECT_TRUE(f.d.Run(RemoveDuplicateRequests));
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(Book));
}

TEST(ChronView, BookOfRequestsOnlyGivesAnEmptyListAndAnEmptyFile) {
  // Each line falls short in its own way: no date at all, a month without a day, and a full date
  // and time with "1" as the frequency. All three are expected to stay out of the list.
  ViewFixture f({"W1ABC,DL1AB,,,,,,,,1570075764,", "W1ABC,DL1AB,12,,,144,,,,1570075764,",
                 "W1ABC,DL1AB,12,21,1200,1,,,,1570075764,"});
  f.d.Type("<Down><Up><PgDn><PgUp>");
  EXPECT_FALSE(f.d.Run(ChronView));
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(f.d.Row(row), std::string(80, ' ')) << row;
  EXPECT_TRUE(FileExists("CHRON.NUV"));
  EXPECT_EQ(Scenario::ReadFile("CHRON.NUV"), "");
  int beeps = 0;
  // With nothing to scroll, each of the four keys gives one tone of 40 Hz for 10 ms and one wait
  // of 100 ms.
  for (const HeadlessPlatform::Tone& tone : f.d.machine.tones) beeps += tone.hertz == 40 && tone.milliseconds == 10;
  EXPECT_EQ(beeps, 4);
  EXPECT_EQ(f.d.WaitsOf(100), 4);
}

TEST(ChronView, ScrollsRowByRowAndByPagesAndBeepsAtTheEnds) {
  std::vector<std::string> book;
  // One sked a day at the same hour makes the day number equal to the position in the list, so a
  // row's day tells how far the list has scrolled.
  for (int day = 1; day <= 30; ++day)
    book.push_back("W1ABC,DL1AB,12," + PadLeft(IntToText(day), '0', 2) + ",1200,144,,,,1570075764,");
  struct Case {
    std::string keys;
    int topDay;
    int beeps;
  };
  // With 30 skeds and 23 rows the last possible top is 30 - 23 + 1 = 8. A page key moves row by
  // row and beeps on meeting the end: PgDn from day 1 moves seven rows to day 8 and then beeps
  // once, and a Down after it adds the second beep.
  const std::vector<Case> cases{
      {"", 1, 0},
      {"<Up>", 1, 1},
      {"<PgUp>", 1, 1},
      {"<Down>", 2, 0},
      {"<Down><Up>", 1, 0},
      {"<Down><PgDn>", 8, 1},  // six rows on, then the end
      {"<PgDn><Down>", 8, 2},
      {"<PgDn><PgDn>", 8, 2},
      {"<PgDn><Up><PgUp>", 1, 2},
      {"<PgDn>x<Home>", 8, 1},  // other keys do nothing
  };
  for (const Case& c : cases) {
    ViewFixture f(book);
    f.d.Type(c.keys);
    EXPECT_FALSE(f.d.Run(ChronView)) << c.keys;
    const int bottomDay = c.topDay + 22;
    // Column 30 holds the day: the month starts at 26 and two blanks follow it.
    EXPECT_EQ(f.d.Text(30, 2, 2), PadLeft(IntToText(c.topDay), '0', 2)) << c.keys;
    EXPECT_EQ(f.d.Text(30, 24, 2), PadLeft(IntToText(bottomDay), '0', 2)) << c.keys;
    for (int row = 2; row <= 24; ++row)
      EXPECT_EQ(f.d.Text(30, row, 2), PadLeft(IntToText(c.topDay + row - 2), '0', 2)) << c.keys << " row " << row;
    int beeps = 0;
    for (const HeadlessPlatform::Tone& tone : f.d.machine.tones) beeps += tone.hertz == 40;
    EXPECT_EQ(beeps, c.beeps) << c.keys;
  }
}

TEST(ChronView, PrintsTheWholeListWhenThePrinterIsReady) {
  ViewFixture f(Book);
  f.d.Type("p");
  EXPECT_FALSE(f.d.Run(ChronView));
  // The printout is a two-line heading followed by CHRON.NUV unchanged, in a single job.
  EXPECT_EQ(f.d.machine.printed,
            "Station A    Station B    Mo  Da  Time  Freq  Pa Pb Notes\r\n"
            "==========   ==========   ==  ==  ====  ====  == == =========================\r\n" +
                Scenario::ReadFile("CHRON.NUV"));
  EXPECT_EQ(f.d.machine.printJobs, 1);
  EXPECT_EQ(f.d.Row(2), RowWith({{2, "*K2XYZ"}, {14, "W1ABC"}, {26, "12  21  0900  432"}}));

  ViewFixture off(Book);
  off.d.machine.printerStatus = 0xC0;
  off.d.Type("P");
  EXPECT_FALSE(off.d.Run(ChronView));  // the printer's message waits for Esc
  EXPECT_NE(off.d.Screen().find("Please press <Esc>."), std::string::npos) << off.d.Screen();
  // The same refusal, now answered: Esc leads back to the list, which waits for its next key, and
  // nothing has been printed.
  ViewFixture again(Book);
  again.d.machine.printerStatus = 0xC0;
  again.d.Type("P<Esc>");
  EXPECT_FALSE(again.d.Run(ChronView));
  EXPECT_EQ(again.d.machine.printed, "");
  EXPECT_EQ(again.d.Row(2), RowWith({{2, "*K2XYZ"}, {14, "W1ABC"}, {26, "12  21  0900  432"}}));
}

TEST(ChronView, WithoutTheDirectoryEndsAtOnceAndWritesNothing) {
  ViewFixture f(Book, false);
  const VideoMemory before = f.d.machine.video();
  EXPECT_TRUE(f.d.Run(ChronView));
  EXPECT_FALSE(FileExists("CHRON.NUV"));
  EXPECT_FALSE(FileExists("DIRINFO.TXT"));
  EXPECT_EQ(f.d.machine.video().cells, before.cells);
  EXPECT_EQ(f.d.SkedCountShown(), 5);
}

TEST(ChronView, FullBookOfOddCallsAgainstAnOddDirectory) {
  // Blank lines, a line without commas, bytes above 127 and overlong calls
  // in the directory; 5000 skeds in the book.
  DirectProgram d;
  Scenario::WriteLines("DIR.NUV", {"", "NOCOMMA", "W1ABC,42.52 N,70.96 W,,,,,", "   ",
                                   "\xC4\xB3" "1X,10.00 N,150.00 E,,,,,", "VERYLONG1ST,1.00 N,1.00 W,,,,,"});
  // The literal is split after \xB3 because a hex escape takes in every hex digit that follows,
  // and the 1 would become part of it. NOCOMMA1 differs from the directory's NOCOMMA by its digit.
  const std::vector<std::string> calls{"W1ABC", "\xC4\xB3" "1X", "VERYLONG1ST", "K9MISS", "NOCOMMA1"};
  std::vector<std::string> book;
  // Call A cycles through the five calls, and the distance to call B grows by one after every five
  // skeds. The pairs repeat after 25 skeds and include a call with itself: n = 20 gives index 0
  // for both. Days stop at 28, so every month has them.
  for (int n = 0; n < StoreCapacity; ++n)
    book.push_back(calls[static_cast<std::size_t>(n % 5)] + "," + calls[static_cast<std::size_t>((n / 5 + 1 + n) % 5)] +
                   "," + IntToText(1 + n % 12) + "," + IntToText(1 + n % 28) + "," +
                   PadLeft(IntToText(n % 24), '0', 2) + PadLeft(IntToText(n % 60), '0', 2) + ",144,,,,1570075764,");
  Scenario::WriteLines("VHFSCHED.NUV", book);
  d.Start();
  ASSERT_EQ(d.SkedCountShown(), StoreCapacity);
  d.Type("<End><PgDn><PgDn><Up>");
  EXPECT_FALSE(d.Run(ChronView));

  const std::string chron = Scenario::ReadFile("CHRON.NUV");
  std::vector<std::string> lines;
  // Each step takes the text up to the next line end; text after the last line end would not be
  // counted.
  for (std::size_t at = 0, end; (end = chron.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(chron.substr(at, end - at));
  // Every sked is dated and each of its calls has a digit: none is left out.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(StoreCapacity));
  // On 21 December the first half of the next year lies ahead: January to
  // 21 June are next year's (21 June lies a day nearer ahead than behind).
  long last = 0;
  for (const std::string& line : lines) {
    const int month = TextToInt(line.substr(26, 2));
    const int day = TextToInt(line.substr(30, 2));
    const bool nextYear = month < 6 || (month == 6 && day <= 21);
    // Builds a number whose order is the time order. 22 June at 0000 gives 6220000 and can open
    // the list, while 21 June at 2359 counts as month 18, gives 18212359 and belongs at its end.
    const long when = ((nextYear ? month + 12 : month) * 100 + day) * 10000 + TextToInt(line.substr(34, 4));
    EXPECT_LE(last, when) << line;
    last = when;
  }
  const std::string info = Scenario::ReadFile("DIRINFO.TXT");
  EXPECT_EQ(info.substr(info.find("DIR.NUV...\r\n")), "DIR.NUV...\r\n\r\nVERYLONG1ST\r\nK9MISS\r\nNOCOMMA1\r\n");
}

TEST(ChronView, TellsEachStepOnTheStatusLine) {
  const std::vector<std::string> steps{"Eliminating requests from the sked data...",
                                       "Reading the DIR.NUV file...",
                                       "Swapping calls to put western station in \"A\" column...",
                                       "Marking stations you have not worked...",
                                       "Filing list of stations not found in DIR.NUV...",
                                       "Performing the chronological sort...",
                                       "Writing the CHRON.NUV file..."};
  ViewFixture f(Book);
  f.d.machine.recordShows = true;
  EXPECT_FALSE(f.d.Run(ChronView));
  std::vector<std::string> shown;
  for (const VideoMemory& screen : f.d.machine.shownScreens) {
    // Before the list its top row is blank and the status stands below it.
    if (ScreenText(screen, 1, 2, ScreenColumns) != std::string(80, ' ')) continue;
    const std::string row = ScreenText(screen, 1, 3, ScreenColumns);
    // Keeps rows whose text starts exactly in column 3, where the status stands. It also ensures
    // that the search for the last non-blank finds one.
    if (row.substr(0, 2) != "  " || row[2] == ' ') continue;
    const std::size_t end = row.find_last_not_of(' ');
    // One status may be on several recorded screens in a row, so a text equal to the last one kept
    // is passed over. The text runs from index 2 to end, which is end - 1 characters.
    if (shown.empty() || shown.back() != row.substr(2, end - 1)) shown.push_back(row.substr(2, end - 1));
    EXPECT_EQ(screen.At(3, 3).attr, Attr(ColourPalette.ChronoBg, ColourPalette.ChronoFg));
  }
  EXPECT_EQ(shown, steps);

  // Without a directory the view stops after its second step.
  ViewFixture none(Book, false);
  none.d.machine.recordShows = true;
  EXPECT_TRUE(none.d.Run(ChronView));
  bool reading = false;
  for (const VideoMemory& screen : none.d.machine.shownScreens)
    reading = reading || ScreenText(screen, 3, 3, 27) == "Reading the DIR.NUV file...";
  EXPECT_TRUE(reading);
}

TEST(ChronView, WithoutWorkedListEveryMarkIsBlank) {
  ViewFixture f(Book);
  // Deleted after start-up but before the view runs, so the marks follow the file as it is when
  // the view starts. The "-" does not depend on this list and stays.
  DeleteFile("MYQSOS.NUV");
  EXPECT_FALSE(f.d.Run(ChronView));
  for (int row = 2; row <= 5; ++row) {
    EXPECT_EQ(f.d.Text(2, row, 1), " ") << row;
    EXPECT_EQ(f.d.Text(13, row, 1), " ") << row;
  }
  EXPECT_EQ(f.d.Text(14, 5, 7), "K9MISS-");
}

TEST(ChronView, ShortOfMemory) {
  ViewFixture f(Book);
  const VideoMemory before = f.d.machine.video();
  f.d.machine.largestBlock = 29999;
  EXPECT_FALSE(f.d.Run(ChronView));
  EXPECT_NE(f.d.Screen().find("Not Enough Memory for the Chron Sort!"), std::string::npos) << f.d.Screen();
  // Run left the waiting message in video memory. Putting the earlier screen back lets the second
  // run start from the same picture and be compared with it.
  f.d.machine.platform().video = before;
  f.d.Type("<Esc>");
  EXPECT_TRUE(f.d.Run(ChronView));  // the message again, answered this time
  EXPECT_EQ(f.d.machine.video().cells, before.cells);
  EXPECT_FALSE(FileExists("CHRON.NUV"));

  // Room for the keys but not for the longitude table.
  f.d.machine.largestBlock = 40000;
  try {
    // Run catches only the end of the key script, so the program's stop passes through to the
    // handler below. Without the failure on the next line, a view that returned normally would
    // pass.
    f.d.Run(ChronView);
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 503);
  }
  EXPECT_FALSE(FileExists("CHRON.NUV"));
}

}  // namespace
}  // namespace nuv::test

namespace nuv::test {
namespace {

TEST(ChronView, FromTheMenuAndBackToIt) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", Directory);
  s.Type("<F10>v");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  // No MYQSOS.NUV is written here, so K2XYZ has a blank where the fixture's tests show "*".
  EXPECT_EQ(s.Row(2), RowWith({{2, " K2XYZ"}, {13, " W1ABC"}, {26, "12  21  0900  432"}})) << s.Screen();

  Scenario back;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", Directory);
  back.Type("<F10>V<Esc>");
  EXPECT_EQ(back.Run(), Scenario::StillRunning);
  EXPECT_NE(back.Screen().find("Select by number or letter"), std::string::npos) << back.Screen();
  EXPECT_EQ(back.SkedCountShown(), 5);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(Book));
}

}  // namespace
}  // namespace nuv::test
