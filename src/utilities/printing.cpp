/*
 * Prints the skeds of the upper window as a table. PrintUpperWindow asks for the form and hands
 * over to PrintSkedList, which checks the printer, writes the heading and the rows, and ends the
 * job. SkedPrintLine builds a row from the sked and the directory entries of its two stations,
 * without touching the printer. The status check comes before the first write, and the job is
 * ended after the last one.
 */
#include "utilities/printing.h"

#include <string_view>

#include "common/helpers.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "common/real_text.h"
#include "sky/locator.h"
#include "sky/moon.h"
#include "sky/polarisation.h"
#include "sky/station_pointing.h"
#include "utilities/window_skeds.h"

namespace nuv {
namespace {

constexpr uint8_t ReadyStatus = 0x90;
constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t NotesIndent = 41;

std::string PassPiece(std::string_view mark) { return PadRight(mark.empty() ? "_" : mark, ' ', 3); }

DirEntry LookUp(const Directory& directory, std::string_view call) {
  DirEntry entry;
  entry.call = call;
  directory.DirLookup(entry);
  return entry;
}

void PrintLine(Printer& printer, std::string_view text) {
  printer.Write(text);
  printer.Write(LineEnd);
}

}  // namespace

// The status is compared as a whole byte, not bit by bit: a combination without a case of its own
// gets the general text with its number.
std::string PrinterMessage(uint8_t status) {
  switch (status) {
    case ReadyStatus: return "";
    case 0xC0: return "Printer not connected";
    case 0x08: return "Printer off line";
    case 0x20: return "Printer out of paper";
    case 0x48: return "Printer is turned OFF";
    default: return "Check your printer! - error code: " + IntToText(status);
  }
}

bool PrinterReady(Console& console) {
  const uint8_t status = console.platform().printer.Status();
  if (status == ReadyStatus) return true;
  ConfirmDialog(console, PrinterMessage(status), "Please press <Esc>.");
  return false;
}

// Must follow the last write of the job, since only its end tells whether the spooler took it.
void FinishPrintJob(Console& console, Printer& printer) {
  if (printer.EndJob() == JobOutcome::RefusedAndFiled)
    ConfirmDialog(console, "The print spooler refused the job;", "it was written to LPT1.PRN.");
}

// Columns are 11, 6, 4, 6, 6, 6, 5, 3 and 3 wide, so the notes begin after 50 characters; a figure
// that cannot be worked out leaves its column blank.
std::string SkedPrintLine(const SkedLine& line, const DirEntry& stationA, const DirEntry& stationB, const Date& today) {
  std::string elevation, pol;
  const bool dated = !line.month.empty() && !line.day.empty() && !line.time.empty();
  if (dated && !stationA.locator.empty()) {
    // The line holds no year, so today and whether the sked has happened go along to settle the
    // moment.
    const SkedMoment when = SkedMomentOf(line.month, line.day, line.time, today, HappenedOf(line));
    const PointingTexts a = StationPointing(stationA.latText, stationA.lonText, when);
    std::string angleB;
    if (!stationB.locator.empty()) {
      const PointingTexts b = StationPointing(stationB.latText, stationB.lonText, when);
      // Only the whole degrees are printed: "23.4" becomes "23", and a text without a point stays
      // as it is.
      elevation = b.elevation.substr(0, b.elevation.find('.'));
      angleB = b.polarisation;
    }
    // With station B's locator missing, angleB is still empty here, and station A's angle goes in
    // alone.
    pol = PathFigures(a.polarisation, angleB).pol;
  }

  std::string out = PadRight(line.callB, ' ', 11);
  out += PadRight(SubText(stationB.locator, 0, 4), ' ', 6);
  out += PadRight(elevation, ' ', 4);
  out += PadRight(pol, ' ', 6);
  if (line.month.empty() || line.day.empty()) {
    // Twelve blanks stand for the date and time columns of six each, keeping the frequency in its
    // place.
    out += std::string(12, ' ');
  } else {
    // Going through a number drops leading zeros: "03" and "07" print as 3/7.
    out += PadRight(IntToText(TextToInt(line.month)) + "/" + IntToText(TextToInt(line.day)), ' ', 6);
    out += PadRight(line.time, ' ', 6);
  }
  out += PadRight(line.freq, ' ', 5);
  out += PassPiece(line.passA);
  out += PassPiece(line.passB);
  out += line.notes.str();
  return out;
}

void PrintSkedList(const UtilityContext& context, bool expanded) {
  if (!PrinterReady(context.console)) return;
  Printer& printer = context.printer;
  // Read once, so that the heading and all rows go by the same date even when midnight passes
  // during the print.
  const Date today = context.clock.Today();
  const SkedWindow& upper = context.upper;

  PrintLine(printer, PadLeft("Schedules for " + context.currentCall.str(), ' ', 35) +
                         PadLeft(DateText(2, today), ' ', 30));
  PrintLine(printer, "");
  PrintLine(printer, "Station    Grid  El  Pol   Date  Time  Freq Pa Pb        Notes");
  PrintLine(printer, "");
  const int count = UpperSkedCount(upper);
  for (int i = 0; i < count; ++i) {
    const SkedLine& line = upper.lines[static_cast<std::size_t>(i)];
    const DirEntry stationA = LookUp(context.directory, line.callA);
    const DirEntry stationB = LookUp(context.directory, line.callB);
    PrintLine(printer, SkedPrintLine(line, stationA, stationB, today));
    if (expanded) {
      PrintLine(printer, std::string(NotesIndent, ' ') + stationB.note1.str() + " " + stationB.note2.str() + " " +
                             stationB.note3.str());
      PrintLine(printer, "");
    }
  }
  FinishPrintJob(context.console, printer);
}

UtilityOutcome PrintUpperWindow(const UtilityContext& context) {
  Console& console = context.console;
  if (!ConfirmDialog(console, "Print Upper Window Skeds", "Sure you want to print skeds [Y/n] ?"))
    return UtilityOutcome::Stay;
  MenuWin.ClearInside(console, console.palette().MenuBg);
  ShowBoxText(console, 3, 3, "How do you want to print the skeds,");
  ShowBoxText(console, 10, 5, "Normal   [N/n]");
  ShowBoxText(console, 12, 6, "or");
  ShowBoxText(console, 10, 7, "Expanded [E/e]");
  ShowBoxText(console, 3, 15, "Normal prints one sked per line and");
  ShowBoxText(console, 3, 16, "does not include notes on the station");
  ShowBoxText(console, 3, 17, "equipment.");
  ShowBoxText(console, 3, 18, "Expanded prints the station equipment");
  ShowBoxText(console, 3, 19, "info but requires 2 lines per sked.");

  // Esc becomes an empty answer, which is neither E nor N and so leaves without printing.
  const std::string answer = PromptInput(console, "", 27, 7, 1, 0).value_or("");
  bool expanded = false;
  if (answer == "E" || answer == "e")
    expanded = true;
  else if (answer != "N" && answer != "n")
    return UtilityOutcome::Stay;
  if (UpperSkedCount(context.upper) == 0) {
    ConfirmDialog(console, "No Skeds to Print!", "Please press <Esc>.");
    return UtilityOutcome::Stay;
  }
  PrintSkedList(context, expanded);
  return UtilityOutcome::Stay;
}

}  // namespace nuv
