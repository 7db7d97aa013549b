/*
 * Prints the schedule of the station in the upper window through the whole program, driven by menu
 * keys, and compares the printer's text line by line. The expected moon figures come from the same
 * sky functions at the dates on which the skeds should be placed, so the tests check the choice of
 * date and the layout rather than the astronomy. Other tests cover the ways in which nothing is
 * printed, the message after a refused job, and the text for each printer status.
 */
#include "utilities/printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "sky/locator.h"
#include "sky/moon.h"
#include "sky/polarisation.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

const std::string DirW1 = "W1QXA,42.36 N,71.06 W,Alan,8x28el,1kW,432 EME,";
// The empty field between the antenna and the last note shows up in the expanded printout as two
// blanks in a row.
const std::string DirK2 = "K2QQX,40.92 N,73.83 W,Bert,4x12el,,144 JT,";

// Today is 21 December 2026: the window shows the December skeds, then the
// January one and the March one of the next year.
const std::vector<std::string> Book{
    "W1QXA,K2QQX,12,23,0415,432,P,,TNX,1570075764,",
    "W1QXA,Q9QXZ,12,24,1200,144,,,,1570075764,",
    "K2QQX,W1QXA,01,05,2330,1296,,Y,,1570075764,",
    "W1QXA,K2QQX,03,,,144,,,NO DAY,1570075764,",
};

// The moon elevation at K2QQX up to its point, and the pol offset W1QXA to K2QQX.
std::pair<std::string, std::string> Figures(int year, int month, int day, int hour, int minute) {
  // Western longitudes are passed as positive numbers. The elevation is cut at its point, not
  // rounded, and the polarisation offset needs the figures of both stations.
  PointingTexts a = MoonPointing(42.36, 71.06, year, month, day, hour, minute, 0);
  PointingTexts b = MoonPointing(40.92, 73.83, year, month, day, hour, minute, 0);
  return {b.elevation.substr(0, b.elevation.find('.')), PathFigures(a.polarisation, b.polarisation).pol};
}

std::vector<std::string> Header() {
  // The heading is set flush right to column 35 and the date to column 65.
  return {PadLeft("Schedules for W1QXA", ' ', 35) + PadLeft("December 21 ,2026", ' ', 30), "",
          "Station    Grid  El  Pol   Date  Time  Freq Pa Pb        Notes", ""};
}

TEST(PrintUpperWindow, NormalPrintsOneLinePerSked) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
  Scenario::WriteLines("DIR.NUV", {DirW1, DirK2});
  s.Type("<Up><F10>7yn<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);

  // The Grid column shows the first four characters of the locator.
  const std::string grid = LocatorFromTexts("40.92 N", "73.83 W").substr(0, 4);
  // The two passed skeds have taken place: last December and this January.
  const auto [el23, pol23] = Figures(2025, 12, 23, 4, 15);
  // The year moves this sked up in the printout: placed in January 2026 it comes before 12/24,
  // which has no pass mark and still lies ahead.
  const auto [el5, pol5] = Figures(2026, 1, 5, 23, 30);
  std::vector<std::string> expected = Header();
  expected.push_back("K2QQX      " + PadRight(grid, ' ', 6) + PadRight(el23, ' ', 4) + PadRight(pol23, ' ', 6) +
                     "12/23 0415  432  P  _  TNX");
  // The book holds this sked from K2QQX's side with the Y as second mark. Printed for W1QXA it is
  // turned, so the Y comes first. An absent mark prints as "_", and the date loses its leading
  // zeros.
  expected.push_back("K2QQX      " + PadRight(grid, ' ', 6) + PadRight(el5, ' ', 4) + PadRight(pol5, ' ', 6) +
                     "1/5   2330  1296 Y  _  ");
  // The 16 blanks are the Grid, El and Pol columns of 6, 4 and 6 for a partner that is not in the
  // directory.
  expected.push_back("Q9QXZ      " + std::string(16, ' ') + "12/24 1200  144  _  _  ");
  // Without a day there is no moment to compute for, so El and Pol are blank (10 columns), and so
  // are date and time (12 columns).
  expected.push_back("K2QQX      " + PadRight(grid, ' ', 6) + std::string(10, ' ') + std::string(12, ' ') +
                     "144  _  _  NO DAY");
  EXPECT_EQ(s.machine.printed, CrLfLines(expected));
  EXPECT_EQ(s.machine.printJobs, 1);
  // Two empty texts would match a printout without figures, so the expected ones must hold
  // something.
  EXPECT_FALSE(el23.empty());
  EXPECT_FALSE(pol23.empty());
}

TEST(PrintUpperWindow, ExpandedAddsThePartnersNotes) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {Book[0], Book[1]});
  Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
  Scenario::WriteLines("DIR.NUV", {DirW1, DirK2});
  s.Type("<Up><F10>7ye<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  const std::string printed = s.machine.printed;
  const std::size_t first = CrLfLines(Header()).size();
  ASSERT_GT(printed.size(), first);
  std::vector<std::string> lines;
  for (std::size_t at = first; at < printed.size();) {
    std::size_t end = printed.find("\r\n", at);
    lines.push_back(printed.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], std::string(41, ' ') + "4x12el  144 JT");
  EXPECT_EQ(lines[2], "");
  // Three empty fields still have their two separators, hence 41 + 2 = 43 blanks.
  EXPECT_EQ(lines[4], std::string(43, ' '));  // a partner not in the directory
  EXPECT_EQ(lines[5], "");
}

TEST(PrintUpperWindow, ElAndPolNeedBothStations) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {Book[0]});
  Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
  Scenario::WriteLines("DIR.NUV", {DirK2});
  s.Type("<Up><F10>7yN<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  const std::string grid = LocatorFromTexts("40.92 N", "73.83 W").substr(0, 4);
  std::vector<std::string> expected = Header();
  // The partner's own entry is enough for the grid. W1QXA has no entry, so the 10 columns of El
  // and Pol stay blank.
  expected.push_back("K2QQX      " + PadRight(grid, ' ', 6) + std::string(10, ' ') + "12/23 0415  432  P  _  TNX");
  EXPECT_EQ(s.machine.printed, CrLfLines(expected));
}

TEST(PrintUpperWindow, PrintsNothingWithoutAReadyPrinterAModeOrSkeds) {
  struct Case {
    const char* what;
    uint8_t status;
    std::string keys;
    std::string shown;  // "" for the menu
  };
  // Status 0x90 is the ready printer, so the last four cases fail for another reason. The last one
  // leaves out the <Up> that loads W1QXA, so the window is empty.
  const std::vector<Case> cases{
      {"busy and selected", 0x10, "<Up><F10>7yN<Enter>", "Check your printer! - error code: 16"},
      {"not connected", 0xC0, "<Up><F10>7yE<Enter>", "Printer not connected"},
      {"another mode key", 0x90, "<Up><F10>7yX<Enter>", ""},
      {"Esc at the mode", 0x90, "<Up><F10>7y<Esc>", ""},
      {"refused", 0x90, "<Up><F10>7n", ""},
      {"no station loaded", 0x90, "<F10>7yN<Enter>", "No Skeds to Print!"},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.machine.printerStatus = c.status;
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
    s.Type(c.keys);
    EXPECT_EQ(s.Run(), Scenario::StillRunning) << c.what;
    EXPECT_EQ(s.machine.printed, "") << c.what;
    // An empty text would be found on every screen, so the menu's prompt takes its place.
    const std::string shown = c.shown.empty() ? "Select by number or letter" : c.shown;
    EXPECT_NE(s.Screen().find(shown), std::string::npos) << c.what << "\n" << s.Screen();
  }
}

// A job the spooler refused went to LPT1.PRN instead; the operator is told.
TEST(PrintUpperWindow, SaysWhenTheSpoolerRefusedTheJob) {
  // The job counts as one print job whatever became of it; the outcome decides only whether the
  // message appears.
  for (const JobOutcome outcome : {JobOutcome::RefusedAndFiled, JobOutcome::Printed, JobOutcome::Filed}) {
    Scenario s;
    s.machine.jobOutcome = outcome;
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
    s.Type("<Up><F10>7yN<Enter>");
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_EQ(s.machine.printJobs, 1);
    const bool told = s.Screen().find("The print spooler refused the job;") != std::string::npos;
    EXPECT_EQ(told, outcome == JobOutcome::RefusedAndFiled) << s.Screen();
    if (told) {
      EXPECT_NE(s.Screen().find("it was written to LPT1.PRN."), std::string::npos) << s.Screen();
      s.Type("<Esc>");
      EXPECT_EQ(s.Run(), Scenario::StillRunning);
      EXPECT_EQ(s.Screen().find("The print spooler refused"), std::string::npos) << s.Screen();
    }
  }
}

TEST(PrinterMessage, NamesEachStatus) {
  const std::vector<std::pair<uint8_t, std::string>> cases{
      {0x90, ""},
      {0xC0, "Printer not connected"},
      {0x08, "Printer off line"},
      {0x20, "Printer out of paper"},
      {0x48, "Printer is turned OFF"},
      {0x10, "Check your printer! - error code: 16"},
      {0x00, "Check your printer! - error code: 0"},
      {0xFF, "Check your printer! - error code: 255"},
  };
  // The status is converted to int because a uint8_t would be written as a character. An unlisted
  // value appears in decimal: 0x10 reads 16. The whole byte is matched: 0xFF contains the bits of
  // 0x08 and 0x20 but gets the general text.
  for (const auto& [status, message] : cases) EXPECT_EQ(PrinterMessage(status), message) << int{status};
}

}  // namespace
}  // namespace nuv::test
