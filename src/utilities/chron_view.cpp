/*
 * Shows the sked book as a scrolling list in time order and prints it on request. ChronView saves
 * the screen, draws the frame and checks memory; ShowChronView then copies the store, prepares and
 * files the list, and hands it to ChronScreen::Browse, which runs until Esc. Every preparation
 * step works on the copy, and each puts its text on the screen through Status before it starts.
 * The list must be complete before Browse, which keeps only a pointer to it.
 */
#include "utilities/chron_view.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/program_stop.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "skeds/book_file.h"
#include "utilities/chron_list.h"
#include "utilities/printing.h"
#include "screen/file_failures.h"

namespace nuv {
namespace {

// Both the rows of the list and the steps of a page. It has to equal the height of the chrono
// window, since ScrollUp counts on a newline in this row to scroll.
constexpr int ListRows = 23;
constexpr uint8_t MarkAttr = 0x74;  // red on light grey, whatever the palette

// The headings share their columns with DrawRow: "Mo" begins at character 26 and the month is put
// at column 26. Move one and the other must follow.
constexpr std::string_view HeaderLine =
    " Station A   Station B   Mo  Da  Time  Freq  Pa Pb Notes\xB3 ~*~Not wkd  ~-~Not in dir";
constexpr std::string_view KeyLine =
    " ~\x18/\x19~\x1AScroll\x1B~PgUp/PgDn    Esc~=exit    ~P~=Print all";
constexpr std::string_view PrintHeading = "Station A    Station B    Mo  Da  Time  Freq  Pa Pb Notes";
constexpr std::string_view PrintRule =
    "==========   ==========   ==  ==  ====  ====  == == =========================";

// One object serves one Browse: top_ starts at 0 and is not set back. Count and all that use it
// need skeds_, which is null until Browse sets it.
class ChronScreen {
 public:
  ChronScreen(Console& console, const ScreenWindow& chronoWin)
      : console_(console),
        chronoWin_(chronoWin),
        listAttr_(Attr(console_.palette().ChronoBg, console_.palette().ChronoFg)) {}

  // Positions count from the corner of the current window, so the window is opened to the whole
  // screen before the first and last rows are written.
  void Draw() {
    const Palette& p = console_.palette();
    const uint8_t header = Attr(p.HeaderBg, p.HeaderFg);
    const uint8_t high = Attr(p.HeaderBg, p.HeaderHighFg);
    console_.SetWindow(1, 1, ScreenColumns, ScreenRows);
    console_.GotoXY(1, 1);
    console_.WriteMarkup(HeaderLine, header, high);
    console_.GotoXY(1, ScreenRows);
    console_.WriteMarkup(KeyLine, header, high);
    chronoWin_.Clear(console_, p.ChronoBg);
  }

  void Status(std::string_view text) {
    chronoWin_.Activate(console_);
    console_.SetAttr(listAttr_);
    console_.GotoXY(3, 2);
    console_.Write(text);
    // Wipes the tail of a longer message shown before.
    console_.ClearToEndOfLine();
    // No key is read between the steps, so the picture is sent at once.
    console_.platform().display.Show();
  }

  // The list from sked 0 and its keys until Esc.
  void Browse(const std::vector<ChronSked>& skeds, Printer& printer) {
    skeds_ = &skeds;
    chronoWin_.Activate(console_);
    console_.SetAttr(listAttr_);
    // Each sked enters at the bottom and is pushed up by the next ones, so sked 0 ends in row 1
    // and the status text scrolls away. With 5 skeds, rows 6 to 23 stay blank.
    for (int n = 0; n < ListRows; ++n) {
      ScrollUp();
      DrawRow(ListRows, n);
    }
    for (;;) {
      const KeyCode key = console_.ReadKeyCode();
      switch (key) {
        case Key::Down:
          if (!Down()) Beep();
          break;
        case Key::Up:
          if (!Up()) Beep();
          break;
        case Key::PgDn:
          Page(&ChronScreen::Down);
          break;
        case Key::PgUp:
          Page(&ChronScreen::Up);
          break;
        case 'P':
        case 'p':
          PrintAll(printer);
          break;
        case Key::Esc:
          return;
        default:
          break;
      }
    }
  }

 private:
  int Count() const { return static_cast<int>(skeds_->size()); }
  // With 30 skeds the end is reached at top_ 7, where row 23 shows sked 29. A short or empty list
  // is at its end from the start; the signed Count keeps Count() - 1 at -1 for an empty one.
  bool AtEnd() const { return top_ + ListRows - 1 >= Count() - 1; }

  void ScrollUp() {
    console_.GotoXY(1, ListRows);
    console_.Write("\n");
  }

  // Sked n in list row y; nothing (the blank row stays) past the last sked.
  void DrawRow(int y, int n) {
    if (n < 0 || n >= Count()) return;
    const ChronSked& entry = (*skeds_)[static_cast<std::size_t>(n)];
    const SkedLine line = RecordToLine(entry.sked, -1);
    console_.PutText(2, y, std::string(1, entry.markA), MarkAttr);
    console_.PutText(3, y, line.callA, listAttr_);
    // Covers the last character of an 11-character call A.
    console_.PutText(13, y, std::string(1, entry.markB), MarkAttr);
    console_.PutText(14, y, line.callB, listAttr_);
    console_.PutText(26, y, line.month, listAttr_);
    console_.PutText(30, y, line.day, listAttr_);
    console_.PutText(34, y, line.time, listAttr_);
    console_.PutText(40, y, line.freq, listAttr_);
    console_.PutText(46, y, line.passA, listAttr_);
    console_.PutText(49, y, line.passB, listAttr_);
    console_.PutText(52, y, line.notes, listAttr_);
  }

  // Moves top_ first, then draws only the row the scroll has freed. False means nothing moved,
  // which the callers turn into a beep.
  bool Down() {
    if (AtEnd()) return false;
    ++top_;
    ScrollUp();
    DrawRow(ListRows, top_ + ListRows - 1);
    return true;
  }

  bool Up() {
    if (top_ == 0) return false;
    --top_;
    console_.GotoXY(1, 1);
    // Pushes the list down a row, dropping the bottom one, and leaves row 1 free for the new top
    // sked.
    console_.InsertLine();
    DrawRow(1, top_);
    return true;
  }

  // A page is 23 steps; the end of the list on the way beeps once.
  void Page(bool (ChronScreen::*step)()) {
    // With 30 skeds, a page down from the top makes 7 steps and beeps on the eighth.
    for (int n = 0; n < ListRows; ++n) {
      if (!(this->*step)()) {
        Beep();
        return;
      }
    }
  }

  void Beep() {
    console_.ToneOn(40);
    console_.Wait(10);
    console_.ToneOff();
    console_.Wait(100);
  }

  void PrintAll(Printer& printer) {
    const WindowState list = console_.SaveWindowState();
    const bool ready = PrinterReady(console_);
    // Put back before the answer is looked at, so scrolling finds its own window again even when
    // the printing is given up.
    console_.RestoreWindowState(list);
    if (!ready) return;
    constexpr std::string_view LineEnd = "\r\n";
    printer.Write(PrintHeading);
    printer.Write(LineEnd);
    printer.Write(PrintRule);
    printer.Write(LineEnd);
    for (const ChronSked& entry : *skeds_) {
      printer.Write(ChronLine(entry));
      printer.Write(LineEnd);
    }
    FinishPrintJob(console_, printer);
  }

  Console& console_;
  const ScreenWindow& chronoWin_;
  const uint8_t listAttr_;
  const std::vector<ChronSked>* skeds_ = nullptr;
  // Index of the sked in row 1; Down and Up keep it from 0 to Count() - ListRows, or at 0 for a
  // shorter list.
  int top_ = 0;
};

// Only measures and reserves nothing: each size is compared by itself with the largest free block,
// not with the sum of the tables.
void NeedTable(Memory& memory, std::size_t bytes) {
  if (memory.LargestFreeBlock() < bytes) CodedStop(503);
}

// The view itself, between the screen save and the reload of the store.
void ShowChronView(const UtilityContext& context, ChronScreen& screen) {
  Memory& memory = context.memory;
  const Date today = context.clock.Today();

  screen.Status("Eliminating requests from the sked data...");
  // The view turns, marks and reorders its own copy of the book.
  const SkedStore& store = context.store;
  std::vector<SkedRecord> book(static_cast<std::size_t>(store.skedCount()));
  for (int n = 0; n < store.skedCount(); ++n) store.StoreGet(n, book[static_cast<std::size_t>(n)]);
  std::vector<ChronSked> skeds = EliminateRequests(std::move(book), today);

  for (std::size_t bytes : {DirLongitudesBytes, WorkedCallsBytes, SkedMarksBytes, NotInDirCallsBytes})
    NeedTable(memory, bytes);

  screen.Status("Reading the DIR.NUV file...");
  DirLongitudes longitudes;
  // Leaves without a list; ChronView still reloads the store afterwards.
  if (!DirLoadLongitudes(longitudes)) return;
  const std::vector<std::string> workedCalls = ReadWorkedCalls();

  screen.Status("Swapping calls to put western station in \"A\" column...");
  const std::vector<std::string> notInDir = OrientSkeds(skeds, longitudes);
  screen.Status("Marking stations you have not worked...");
  MarkSkeds(skeds, workedCalls);
  screen.Status("Filing list of stations not found in DIR.NUV...");
  ReportIfFails(context.console, [&] { WriteDirInfo(notInDir, today, longitudes.modified); });
  screen.Status("Performing the chronological sort...");
  // Sorted before the file is written, so CHRON.NUV and the screen have the same order.
  SortByKey(skeds);
  screen.Status("Writing the CHRON.NUV file...");
  ReportIfFails(context.console, [&] { WriteChronFile(skeds); });

  screen.Browse(skeds, context.printer);
}

}  // namespace

UtilityOutcome ChronView(const UtilityContext& context) {
  Console& console = context.console;
  const WindowState caller = console.SaveWindowState();
  WholeScreenSave saved(console);
  ChronScreen screen(console, context.mainScreen.ChronoWin());
  screen.Draw();
  UtilityOutcome outcome = UtilityOutcome::Stay;
  // Only this branch leaves the store alone, hence Stay. The other answers StoreChanged even when
  // the view ended early or the reload failed.
  if (context.memory.LargestFreeBlock() < ChronKeysBytes) {
    ConfirmDialog(console, "Not Enough Memory for the Chron Sort!", "Please press <Esc>.");
  } else {
    ShowChronView(context, screen);
    // The store is read again from the book, which holds every committed change.
    // A book that is not there (a new name from the setup) is an empty one.
    if (!SkedFileLoad(context.store, context.settings.SkedFileName(), context.clock))
      ConfirmDialog(console, "No " + context.settings.SkedFileName() + " file or no entries are in it!",
                    "Please press <Esc>.");
    outcome = UtilityOutcome::StoreChanged;
  }
  // The two saves are undone in reverse order, the caller's window state last.
  saved.Restore();
  console.RestoreWindowState(caller);
  return outcome;
}

}  // namespace nuv
