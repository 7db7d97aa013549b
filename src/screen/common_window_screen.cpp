/*
 * Shows a table of moon positions for two stations in a window over the main screen, 21 rows at a
 * time, with boxes for commands, moon events and a legend. OpenCommonWindow computes the table
 * from a sked line and two directory entries and hands it on with a function that makes a precise
 * table on demand. ShowCommonWindow runs the key loop, choosing the first row and the table, while
 * CommonScreen draws whatever table it was last given. Drawing goes through the console's active
 * window, so the order of activation and writing matters.
 */
#include "screen/common_window_screen.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "common/helpers.h"
#include "screen/dialogs.h"
#include "screen/main_screen.h"
#include "skeds/sked_window.h"
#include "sky/eme_details.h"
#include "sky/moon.h"

namespace nuv {

namespace {

constexpr uint8_t Block = 219;
constexpr std::string_view ColumnTitles = "  AZ      EL     TIME     EL      AZ   Pol   Max NR";
constexpr int FirstTableRow = 4;  // screen row of the first row shown
// With the first row at 4, the table fills screen rows 4 to 24.
constexpr int RowsShown = 21;

std::string Repeat(int count, uint8_t ch) { return std::string(static_cast<std::size_t>(count), static_cast<char>(ch)); }

// The divider under the column titles, ╟───┼───╢ with crossings at the column gaps.
std::string Divider() {
  // The parts add up to 55 characters. Drawn from column 2, the crossings fall on columns 17, 26,
  // 40 and 46 and the right end on 56, so a changed width here must go with the columns in
  // ShowRow.
  return Repeat(1, 199) + Repeat(14, 196) + Repeat(1, 197) + Repeat(8, 196) + Repeat(1, 197) + Repeat(13, 196) +
         Repeat(1, 197) + Repeat(5, 196) + Repeat(1, 197) + Repeat(9, 196) + Repeat(1, 182);
}

class CommonScreen {
 public:
  CommonScreen(Console& console, const CommonTable& table)
      : console_(console), table_(&table), p_(console.palette()) {}

  // The table drawn from now on, and whether it is the precise one.
  void Use(const CommonTable& table, bool precise) {
    // Changes nothing on the screen: the title, the events and the rows follow when they are drawn
    // again.
    table_ = &table;
    precise_ = precise;
  }

  void DrawMainWindow();
  void ShowRows(int firstRow);
  void DrawEventsBox();
  void DrawLegend();

 private:
  // The monochrome set gives several figures the background's own colour
  // (black on black); those are shown in the text colour, keeping the blink of
  // a bad figure, so no figure is invisible.
  uint8_t Fg(uint8_t foreground) const {
    // The comparison leaves out the blink bit, so a blinking figure in the background's colour is
    // caught too: with background 0 and text colour 7, 0x80 becomes 0x87.
    if ((foreground & 0x0F) == p_.CommonBg)
      foreground = static_cast<uint8_t>((foreground & 0x80) | (p_.CommonTextFg & 0x0F));
    return Attr(p_.CommonBg, foreground);
  }
  // Writes at an absolute screen column of the main window's rows.
  void PutAt(int column, int row, std::string_view text, uint8_t attr) {
    // PutText counts from 1 inside the active window, so CommonWin must be the active one; its
    // left column maps to 1.
    console_.PutText(column - CommonWin.Left() + 1, row - CommonWin.Top() + 1, text, attr);
  }
  void ShowRow(int screenRow, int tableRow);
  void DrawCommandsBox(int firstRow);
  void OpenBoxArea(const ScreenWindow& box, std::string_view title, uint8_t frameFg);

  Console& console_;
  // Not owned, and a pointer so that Use can turn it to another table; the table must outlive its
  // use here.
  const CommonTable* table_;
  bool precise_ = false;
  const Palette& p_;
};

void CommonScreen::DrawMainWindow() {
  CommonWin.Clear(console_, p_.CommonBg);
  CommonWin.Frame(console_, precise_ ? PreciseCommonTitle : CommonTitle, DoubleFrame, Fg(p_.CommonTitleFg), Fg(p_.CommonFrameFg));
  // Activated again after the frame, because PutAt counts from the window's outer corner.
  CommonWin.Activate(console_);
  PutAt(3, 2, ColumnTitles, Fg(p_.CommonFrameFg));
  PutAt(2, 3, Divider(), Fg(p_.CommonFrameFg));
  const std::string_view callA = table_->eventsA.heading;
  const std::string_view callB = table_->eventsB.heading;
  // The calls are written over the divider, so they come after it. A call of six characters starts
  // its leading space at column 9 - 3 = 6 and itself covers columns 7 to 12; the second station is
  // centred the same way around 32.
  PutAt(9 - static_cast<int>(callA.size()) / 2, 3, " " + std::string(callA) + " ", Fg(p_.CommonEventFg));
  PutAt(32 - static_cast<int>(callB.size()) / 2, 3, " " + std::string(callB) + " ", Fg(p_.CommonEventFg));
}

void CommonScreen::ShowRow(int screenRow, int tableRow) {
  // Table rows count from 1 and are not checked here, so the caller must pass a row the table has.
  const CommonRow& row = table_->rows[static_cast<std::size_t>(tableRow - 1)];
  const bool upA = MoonUp(row.elA);
  const bool upB = MoonUp(row.elB);
  const uint8_t figuresA = Fg(upA ? p_.CommonTextFg : p_.CommonDimFg);
  const uint8_t figuresB = Fg(upB ? p_.CommonTextFg : p_.CommonDimFg);
  // The mark S takes its attribute whole, background included, and so bypasses Fg.
  auto taken = [this](const Text<1>& mark) { return mark.str() == "S" ? p_.CommonTakenAttr : Fg(p_.CommonTextFg); };
  auto block = [this](bool up) { return Fg(up ? p_.CommonVisibleFg : p_.CommonTextFg); };
  // One colour, judged from the mnr figure, serves both the polarity and the Max NR columns.
  const uint8_t path = Fg(FigureColour(p_, row.mnr));

  PutAt(3, screenRow, PadLeft(row.azA, ' ', 5), figuresA);
  PutAt(11, screenRow, PadLeft(row.elA, ' ', 5), figuresA);
  PutAt(17, screenRow, row.takenA, taken(row.takenA));
  PutAt(18, screenRow, Repeat(1, Block), block(upA));
  // The highlight belongs to a row of the table, not of the screen, so it moves as the view
  // changes.
  PutAt(20, screenRow, row.time, Fg(tableRow == CommonSkedRow ? p_.CommonMarkFg : p_.CommonTextFg));
  PutAt(25, screenRow, Repeat(1, Block), block(upB));
  PutAt(26, screenRow, row.takenB, taken(row.takenB));
  PutAt(27, screenRow, PadLeft(row.elB, ' ', 5), figuresB);
  PutAt(34, screenRow, PadLeft(row.azB, ' ', 5), figuresB);
  PutAt(41, screenRow, PadLeft(row.pol, ' ', 3) + DegreeMark(row.pol), path);
  PutAt(47, screenRow, PadLeft(row.mnr, ' ', 4) + DbSuffix(row.mnr), path);
}

void CommonScreen::ShowRows(int firstRow) {
  CommonWin.Activate(console_);
  // Shows table rows firstRow to firstRow + 20, all of which must exist. The main window is
  // activated first because the commands box drawn at the end of the previous call left its own
  // area active.
  for (int i = 0; i < RowsShown; ++i) ShowRow(FirstTableRow + i, firstRow + i);
  DrawCommandsBox(firstRow);
}

// Blanks the box in the text colour and frames it; its inner area stays active.
void CommonScreen::OpenBoxArea(const ScreenWindow& box, std::string_view title, uint8_t frameFg) {
  box.Activate(console_);
  console_.FillActiveWindow(' ', Fg(p_.CommonTextFg));
  DrawFrame(console_, title, DoubleFrame, Fg(p_.CommonTitleFg), Fg(frameFg));
}

void CommonScreen::DrawCommandsBox(int firstRow) {
  OpenBoxArea(CommonCommandsWin, " Commands ", p_.CommonBoxFrameFg);
  struct Command {
    std::string_view text;
    bool changesView;
  };
  // A command that would lead to the view already shown is dimmed; at the start view that is Home.
  const Command commands[] = {
      {"<PgUp> go back", firstRow != CommonEarlyView},
      {"<PgDn> go forward", firstRow != CommonLateView},
      {"<Home> reset center", firstRow != CommonStartView},
      {"<Esc>  exit", true},
  };
  int y = 1;
  for (const Command& command : commands)
    console_.PutText(1, y++, PadRight(command.text, ' ', 20), Fg(command.changesView ? p_.CommonTextFg : p_.CommonDimFg));
}

void CommonScreen::DrawEventsBox() {
  OpenBoxArea(CommonEventsWin, " Moon Events ", p_.CommonFrameFg);
  int y = 1;
  // Each station takes one heading row and MoonEventsKept event rows. Slots beyond the list's
  // count stay blank, so the second heading keeps its row however few events the first station
  // has.
  for (const MoonEventList* list : {&table_->eventsA, &table_->eventsB}) {
    // The inner area has seven rows: a third event of station B falls below it.
    console_.PutText(10 - static_cast<int>(list->heading.size()) / 2, y, list->heading, Fg(p_.CommonEventFg));
    for (int i = 0; i < MoonEventsKept; ++i) {
      const MoonEvent& event = list->events[static_cast<std::size_t>(i)];
      if (i < list->count) console_.PutText(1, y + 1 + i, event.event.str() + " " + event.time.str(), Fg(p_.CommonTextFg));
    }
    y += 1 + MoonEventsKept;
  }
}

void CommonScreen::DrawLegend() {
  OpenBoxArea(CommonLegendWin, " Legend ", p_.CommonBoxFrameFg);
  // The samples use the same palette entries and the same Fg mapping as ShowRow, so they match the
  // table in the monochrome set too.
  const uint8_t text = Fg(p_.CommonTextFg);
  console_.PutText(1, 1, "S", p_.CommonTakenAttr);
  console_.PutText(3, 1, "time already taken", text);
  console_.PutText(1, 2, Repeat(1, Block), Fg(p_.CommonVisibleFg));
  console_.PutText(3, 2, "moon visible", text);
  console_.PutText(1, 3, Repeat(1, Block), text);
  console_.PutText(3, 3, "moon NOT visible", text);
  console_.PutText(3, 5, "Polarity Colors:", text);
  console_.PutText(1, 6, "Green", Fg(p_.GoodFg));
  console_.PutText(10, 6, "good time", text);
  console_.PutText(1, 7, "Yellow", Fg(p_.PoorFg));
  console_.PutText(10, 7, "poor time", text);
  console_.PutText(1, 8, "Red", Fg(p_.BadFg));
  console_.PutText(10, 8, "bad time", text);
}

// Gives one key per line, in the order of the lines.
std::vector<double> KeysOf(std::span<const SkedLine> lines, const Date& today) {
  std::vector<double> keys;
  keys.reserve(lines.size());
  for (const SkedLine& line : lines) keys.push_back(SkedDateKey(line, today));
  return keys;
}

}  // namespace

// With an empty maker the keys that switch to the precise table are ignored.
void ShowCommonWindow(Console& console, const CommonTable& table) { ShowCommonWindow(console, table, {}); }

// The maker is called at most once, at the first switch. The table it returns is kept by pointer
// and must live until this function returns; null leaves the window with the first table.
void ShowCommonWindow(Console& console, const CommonTable& table, const PreciseTableMaker& precise) {
  const WindowState state = console.SaveWindowState();
  const CommonTable* preciseTable = nullptr;
  bool preciseTried = false;
  bool showingPrecise = false;
  {
    // The inner block ends the screen save before the window state is restored below.
    WholeScreenSave saved(console);
    CommonScreen screen(console, table);
    screen.DrawMainWindow();
    int firstRow = CommonStartView;
    screen.ShowRows(firstRow);
    screen.DrawEventsBox();
    screen.DrawLegend();
    for (KeyCode key = console.ReadKeyCode(); key != Key::Esc; key = console.ReadKeyCode()) {
      if (key == Key::PgUp) firstRow = CommonEarlyView;
      else if (key == Key::PgDn) firstRow = CommonLateView;
      else if (key == Key::Home) firstRow = CommonStartView;
      // The key of the EME details box, or the one that opened the window.
      else if ((key == Key::CtrlF2 || key == Key::F12 || key == Key::AltF1) && precise) {
        // Noted before the call, so an attempt that gave no table is not repeated at the next
        // press.
        if (!preciseTried) {
          preciseTried = true;
          preciseTable = precise();
        }
        if (!preciseTable) continue;
        showingPrecise = !showingPrecise;
        // The table is changed before the redraw, which takes title, calls and events from it.
        // Clearing the main window also wipes the rows, which ShowRows below brings back at the
        // same firstRow. The legend depends on no table and is not drawn again.
        screen.Use(showingPrecise ? *preciseTable : table, showingPrecise);
        screen.DrawMainWindow();
        screen.DrawEventsBox();
      } else continue;
      screen.ShowRows(firstRow);
    }
  }
  console.RestoreWindowState(state);
}

void OpenCommonWindow(Console& console, const SkedLine& line, const DirEntry& entryA, const DirEntry& entryB,
                      std::span<const SkedLine> upperLines, std::span<const SkedLine> lowerLines, Clock& clock) {
  // Without a full date and time, or a locator for both stations, the window does not open.
  if (line.month.empty() || line.day.empty() || line.time.empty()) return;
  if (entryA.locator.empty() || entryB.locator.empty()) return;
  std::unique_ptr<CommonTable> table = TakeCommonTable(console.platform().memory);
  const Date today = clock.Today();
  const int month = TextToInt(line.month);
  const int day = TextToInt(line.day);
  const HourMinute time = ParseHourMinute(line.time);
  const CommonStation a = CommonStationOf(line.callA, entryA.latText, entryA.lonText);
  const CommonStation b = CommonStationOf(line.callB, entryB.latText, entryB.lonText);
  // The year is worked out from the month, the day, today and whether the sked has happened.
  const int year = SkedYear(month, day, today, HappenedOf(line));
  const std::vector<double> upperKeys = KeysOf(upperLines, today);
  const std::vector<double> lowerKeys = KeysOf(lowerLines, today);
  CommonWindowCalc(*table, a, b, year, month, day, time.hour, time.minute, upperKeys, lowerKeys);
  // Declared outside the lambda so that the precise table lives as long as the window showing it;
  // the lambda returns a bare pointer into it.
  std::unique_ptr<PreciseCommonTable> precise;
  Memory& memory = console.platform().memory;
  auto makePrecise = [&]() -> const CommonTable* {
    // Short of memory the window stays with the figures it has.
    if (memory.LargestFreeBlock() < sizeof(PreciseCommonTable)) return nullptr;
    precise = std::make_unique<PreciseCommonTable>();
    // Both calculations get the same stations, time and keys, so the two tables describe the same
    // sked. When this one fails, its table is not shown.
    if (!PreciseCommonWindowCalc(*precise, a, b, year, month, day, time.hour, time.minute, upperKeys, lowerKeys))
      return nullptr;
    return &precise->table;
  };
  ShowCommonWindow(console, *table, makePrecise);
}

}  // namespace nuv
