/*
 * Paints the main screen: the upper and lower sked windows, the figures on the two top rows, the
 * call field, the prompts, the status line and the station boxes. BuildMainScreen lays out the
 * rectangles from the settings, repaints everything and resets the remembered values, so that the
 * methods which skip an unchanged value draw again. Most drawing methods put the caller's window,
 * cursor and attribute back; those for typing leave their own window active. The next sked and the
 * sky figures share the top row, the frequencies and the rotator status the second, and two flags
 * decide who has the place.
 */
#include "screen/main_screen.h"

#include <algorithm>
#include <array>

#include "common/helpers.h"
#include "platform/memory_stop.h"
#include "screen/field_editor.h"
#include "sky/polarisation.h"

namespace nuv {
namespace {

// Written from column 2, like the sked lines, so its spacing must follow the field widths in
// ShowSkedLine: 13, 13, 4, 4, 6 and 6 characters bring Pa to column 48 and Pb to 51.
constexpr std::string_view ColumnHeader = "Stn_A        Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes";
// Bytes 0x18 to 0x1B are the up, down, right and left arrows of code page 437, here and in the
// prompts.
constexpr std::string_view KeyLine =
    "~F1~=Help ~F2~=AzEl ~F3~=Pers ~F5/6~\x18"
    "-Scroll-\x19"
    "~F7/8~ ~F9~=Roll/Sort ~F10~=Util ~\x1B\x1A"
    "~=Srch Nxt";
constexpr std::array<std::string_view, 3> Prompts{
    "~Alt+X~ to Exit, type call or use ~\x18~ and ~\x19~ to browse",
    "~Esc~/~Enter~ to exit, ~\x18~ to enter Edit Mode",
    "~Tab~/~BackTab~ to switch fields, ~Enter~ to exit Edit Mode",
};
constexpr std::array<std::string_view, 2> ModeLabels{"Roll Call>", "Sort Call>"};
// The arrows point at the two frequencies, A's on the left of the label and B's on the right.
constexpr std::string_view FreqPaneLabel = "\x1BNuv Freq\x1A";

// The free-memory figure beside the sked count is shown this much short.
constexpr int32_t HeldBackKb = 4;
// Where ShowSkedLine puts the mark of station A: column 2 plus the 46 characters of the fields
// before it. Mark B follows three columns on. UnbarLine repaints these cells, so a change of field
// width must be made here too.
constexpr int PaColumn = 48;
constexpr int PbColumn = 51;
// Leaves the start of the upper window's last row to the count that ShowWindowCount writes at
// column 2.
constexpr int StatusColumn = 20;
// The top bit of a text attribute, added to the normal colours of a status message.
constexpr uint8_t Blink = 0x80;
constexpr uint8_t UpTriangle = 30, DownTriangle = 31, RightTriangle = 16;

// Writes sked texts at the cursor as glyphs: a byte from a file moves no cursor
// and rings no bell, and nothing wraps past the window's right edge.
void WriteGlyphs(Console& console, std::string_view text) {
  int x = console.CursorX();
  int y = console.CursorY();
  console.PutText(x, y, text, console.Attr());
  // The cursor is moved by hand past the text and held at the last column: in the 13-column call
  // field, 12 characters from column 2 would lead to 14 and stop at 13.
  console.GotoXY(std::min(x + static_cast<int>(text.size()), console.Window().Width()), y);
}

// Puts segments one after another along row 1 of the active window, cut at
// its right edge, and blanks the rest of the row.
class RowWriter {
 public:
  explicit RowWriter(Console& console) : console_(console) {}
  void Put(std::string_view text, uint8_t attr) {
    console_.PutText(x_, 1, text, attr);
    // Advances by the full length even when the text was cut at the edge. ClearRest then finds the
    // position past the width and blanks nothing.
    x_ += static_cast<int>(text.size());
  }
  void ClearRest(uint8_t attr) {
    int width = console_.Window().Width();
    if (x_ <= width) console_.FillCells(x_, 1, width - x_ + 1, ' ', attr);
  }

 private:
  Console& console_;
  int x_ = 1;
};

// Restores the caller's window state when the drawing operation returns.
class KeepWindowState {
 public:
  // Declared before a method activates its window, so the destructor undoes that on every way out,
  // early returns and exceptions included.
  explicit KeepWindowState(Console& console) : console_(console), saved_(console.SaveWindowState()) {}
  KeepWindowState(const KeepWindowState&) = delete;
  KeepWindowState& operator=(const KeepWindowState&) = delete;
  ~KeepWindowState() { console_.RestoreWindowState(saved_); }

 private:
  Console& console_;
  WindowState saved_;
};

}  // namespace

uint8_t FigureColour(const Palette& palette, std::string_view figure) {
  switch (PolarityClass(figure)) {
    case Polarity::Good: return palette.GoodFg;
    case Polarity::Poor: return palette.PoorFg;
    case Polarity::Bad: return palette.BadFg;
  }
  // Reached only by a value outside the three classes; the switch has no default, so a compiler
  // can point out a class added later.
  return palette.GoodFg;
}

// 0xF8 is the degree sign of code page 437. An empty figure gets a blank of the same width, so the
// columns do not move.
std::string DegreeMark(std::string_view figure) { return figure.empty() ? " " : "\xF8"; }

std::string DbSuffix(std::string_view figure) { return figure.empty() ? "   " : " dB"; }

MainScreen::MainScreen(Console& console, const Settings& settings) : console_(console), settings_(settings) {
  SetUpRectangles();
}

// Everything hangs on u, the last row of the upper window. With 8 lines the upper window is rows 4
// to 12, row 12 also holding count and status, row 13 the call field and prompt, row 14 the lower
// header and rows 15 to 24 the lower window. The station boxes start on the header rows, here 3
// and 14, and are 6 rows high.
void MainScreen::SetUpRectangles() {
  int n = settings_.upperWindowLines;
  upperWin_.Init(1, 4, 80, n + 4);
  int u = upperWin_.Bottom();
  upperStatusWin_.Init(StatusColumn, u, 80, u);
  upperInfoWin_.Init(65, upperWin_.Top() - 1, 80, upperWin_.Top() + 4);
  lowerWin_.Init(1, u + 3, 80, 24);
  lowerInfoWin_.Init(65, lowerWin_.Top() - 1, 80, lowerWin_.Top() + 4);
  callFieldWin_.Init(12, u + 1, 24, u + 1);
  promptWin_.Init(26, u + 1, 80, u + 1);
  modeLabelWin_.Init(1, u + 1, 11, u + 1);
}

// Uses a fixed grey instead of the palette. It leaves the inside of the banner as the active
// window, and BuildMainScreen later paints over it.
void MainScreen::ShowLoadingBanner(std::string_view memoryLine) {
  constexpr uint8_t grey = 7;  // the same on colour and monochrome displays
  console_.SetAttr(grey);
  console_.SetWindow(17, 9, 63, 13);
  DrawFrame(console_, "", DoubleFrame, grey, grey);
  console_.ClearWindow();
  console_.PutText(8, 1, "Nuv80 is loading data from disk.", grey);
  console_.PutText(4, 2, memoryLine, grey);
  console_.PutText(17, 3, "Please Wait.", grey);
}

void MainScreen::BuildMainScreen(int skedCount, bool sortCallMode) {
  // NO_COLOR asks for no colour for this run only: the settings stay as they are.
  console_.SetPalette(settings_.monochrome || !console_.platform().display.ShowsColour());
  const Palette& p = palette();
  // Must come before SetUpRectangles: the saved cells go back to the position of the box
  // rectangles, which move when the number of upper lines has changed.
  CloseStationBoxes();
  SetUpRectangles();

  // The whole screen first, then the windows and panes lying on it; the other way round it would
  // wipe them.
  fullScreenWin_.Clear(console_, p.HeaderBg);
  upperWin_.Clear(console_, p.UpperBg);
  lowerWin_.Clear(console_, p.LowerBg);
  skyPaneWin_.Clear(console_, p.PaneBg);
  freqPaneWin_.Clear(console_, p.PaneBg);
  flagPaneWin_.Clear(console_, p.PaneBg);
  middlePaneWin_.Clear(console_, p.PaneBg);
  callFieldWin_.Clear(console_, p.CallBg);

  fullScreenWin_.Activate(console_);
  uint8_t header = Attr(p.HeaderBg, p.HeaderFg);
  console_.PutText(2, upperWin_.Top() - 1, ColumnHeader, header);
  console_.PutText(2, upperWin_.Bottom() + 2, ColumnHeader, header);
  console_.GotoXY(3, 25);
  console_.WriteMarkup(KeyLine, header, Attr(p.HeaderBg, p.HeaderHighFg));
  VideoMemory& video = console_.video();
  // Copies the finished bottom row, characters and attributes, into the legend, so it has to
  // follow the writing of the key line.
  std::copy_n(&video.At(1, ScreenRows), ScreenColumns, video.legend.begin());
  video.legendDrawn = true;

  ShowModeLabel(sortCallMode);
  // The count and prompt are set to values that stand for nothing shown, as their cells have just
  // been cleared; otherwise the calls after them would take the old text as still there and skip
  // it.
  lastSkedCount_ = -1;
  ShowSkedCount(skedCount);
  lastPrompt_ = 0;
  ShowPrompt(1);
  ShowPaneFlags(true);
  // The cleared panes hold no frequencies and no sky figures now. Both flags are reset before the
  // redraws that depend on them, and the rotator status and next sked come back from their
  // remembered texts.
  freqShown_ = false;
  DrawRotatorStatus();
  skyFiguresShown_ = false;
  DrawNextSked();
}

void MainScreen::ShowSkedCount(int count) {
  // With an unchanged count the free-memory figure is not refreshed either.
  if (lastSkedCount_ != -1 && count == lastSkedCount_) return;
  lastSkedCount_ = count;
  KeepWindowState keep(console_);
  // Made signed before the subtraction, so less than 4 kB free gives a negative figure and no huge
  // one. 200000 bytes give 195 - 4 = 191. The padding below wipes the tail of a longer earlier
  // figure.
  auto freeKb = static_cast<int32_t>(console_.platform().memory.TotalFree() / 1024) - HeldBackKb;
  std::string text =
      IntToText(count) + "/" + IntToText(StoreCapacity) + "   (\xF7" + PadRight(IntToText(freeKb) + " kB)", ' ', 15);
  fullScreenWin_.WriteAt(console_, 58, 1, text, Attr(palette().PaneBg, palette().PaneValueFg));
}

// Keeps no window state: the call field stays active with the cursor behind the text.
void MainScreen::ShowCallText(std::string_view text) {
  const Palette& p = palette();
  callFieldWin_.Clear(console_, p.CallBg);  // and leaves it active
  console_.GotoXY(2, 1);
  console_.SetAttr(Attr(p.CallBg, p.CallFg));
  WriteGlyphs(console_, text);
  console_.ClearToEndOfLine();
}

void MainScreen::PaintCallField(bool normal) {
  const Palette& p = palette();
  // Changes the colours of the field's 13 cells by screen position; the characters, the active
  // window and the cursor are not involved.
  console_.PaintCells(13, callFieldWin_.Top(), callFieldWin_.Left(),
                      normal ? Attr(p.CallBg, p.CallFg) : p.CallAlertAttr);
}

// The field is 11 wide from column 2 of the 13-column window. It runs in multi-field mode, so keys
// other than Enter and Esc can end it, and the caller must look at the returned key.
KeyCode MainScreen::EditCall(std::string& text) {
  callFieldWin_.Activate(console_);
  return EditField(console_, 2, 1, 11, Attr(palette().CallBg, palette().CallFg), text, true, true, 0);
}

void MainScreen::ShowModeLabel(bool sortCallMode) {
  KeepWindowState keep(console_);
  modeLabelWin_.WriteAt(console_, 2, 1, ModeLabels[sortCallMode ? 1 : 0], Attr(palette().HeaderBg, palette().HeaderFg));
}

void MainScreen::ShowPrompt(int number) {
  // Prompts count from 1. A number out of range is ignored, as is the one already showing.
  if (number < 1 || number > static_cast<int>(Prompts.size()) || number == lastPrompt_) return;
  lastPrompt_ = number;
  KeepWindowState keep(console_);
  const Palette& p = palette();
  promptWin_.Activate(console_);
  console_.WriteMarkup(Prompts[static_cast<std::size_t>(number - 1)], Attr(p.HeaderBg, p.HeaderFg),
                       Attr(p.HeaderBg, p.HeaderHighFg));
}

void MainScreen::ShowPaneFlags(bool force) {
  bool azEl = settings_.alwaysShowAzEl;
  bool personals = settings_.alwaysShowPersonals;
  bool frequencies = settings_.alwaysShowFrequencies;
  // Compares the settings with what was last drawn, so a call without a change costs nothing.
  // BuildMainScreen forces the drawing because it has cleared the pane.
  if (!force && azEl == lastAzEl_ && personals == lastPersonals_ && frequencies == lastFrequencies_) return;
  lastAzEl_ = azEl;
  lastPersonals_ = personals;
  lastFrequencies_ = frequencies;
  KeepWindowState keep(console_);
  const Palette& p = palette();
  flagPaneWin_.Activate(console_);
  struct Flag {
    int x;
    std::string_view text;
    bool on;
  };
  for (const Flag& flag : {Flag{1, "AzEl", azEl}, Flag{6, "Pers", personals}, Flag{11, "Freq", frequencies}}) {
    console_.GotoXY(flag.x, 1);
    console_.SetAttr(flag.on ? p.FlagOnAttr : p.FlagOffAttr);
    console_.Write(flag.text);
  }
}

void MainScreen::ShowNextSked(std::string_view text) {
  if (text == nextSkedText_) return;
  // Remembered even while the sky figures have the row; the text then appears when ShowSkyPane is
  // given empty figures.
  nextSkedText_ = text;
  if (!skyFiguresShown_) DrawNextSked();
}

void MainScreen::DrawNextSked() {
  // From column 7 up to column 55: the sked count stands right of it.
  constexpr std::size_t NextSkedWidth = 49;
  KeepWindowState keep(console_);
  const Palette& p = palette();
  // Cleared before the test for an empty text, so that a sked which is gone also leaves the
  // screen.
  skyPaneWin_.Clear(console_, p.PaneBg);
  if (nextSkedText_.empty()) return;
  fullScreenWin_.WriteAt(console_, 2, 1, "Next", Attr(p.PaneBg, p.PaneLabelFg));
  fullScreenWin_.WriteAt(console_, 7, 1, std::string_view(nextSkedText_).substr(0, NextSkedWidth),
                         Attr(p.PaneBg, p.PaneValueFg));
}

void MainScreen::ShowSkyPane(const SkyPaneFigures& f) {
  // One figure is enough to claim the row. Only when the six are empty does it go back to the next
  // sked.
  skyFiguresShown_ =
      !(f.azA.empty() && f.elA.empty() && f.azB.empty() && f.elB.empty() && f.pol.empty() && f.mnr.empty());
  if (!skyFiguresShown_) {
    DrawNextSked();
    return;
  }
  KeepWindowState keep(console_);
  const Palette& p = palette();
  skyPaneWin_.Clear(console_, p.PaneBg);
  uint8_t label = Attr(p.PaneBg, p.PaneLabelFg);
  if (!f.azA.empty() && !f.elA.empty()) fullScreenWin_.WriteAt(console_, 2, 1, "A= az    el", label);
  if (!f.azB.empty() && !f.elB.empty()) fullScreenWin_.WriteAt(console_, 20, 1, "B= az    el", label);
  if (!f.pol.empty() && !f.mnr.empty()) fullScreenWin_.WriteAt(console_, 39, 1, "pol     mnr", label);

  uint8_t value = Attr(p.PaneBg, p.PaneValueFg);
  // The mnr figure decides the colour of both pol and itself.
  uint8_t figure = Attr(p.PaneBg, FigureColour(p, f.mnr));
  struct Value {
    int column;
    const std::string& text;
    uint8_t attr;
  };
  // Four cells fit the gaps in the labels: the azimuth of A, "123" with its degree sign, fills
  // columns 7 to 10, and "el" stands at 11. An empty figure becomes four blanks.
  for (const Value& v : {Value{7, f.azA, value}, Value{13, f.elA, value}, Value{25, f.azB, value},
                         Value{31, f.elB, value}, Value{42, f.pol, figure}})
    fullScreenWin_.WriteAt(console_, v.column, 1, PadRight(v.text + DegreeMark(v.text), ' ', 4), v.attr);
  fullScreenWin_.WriteAt(console_, 50, 1, PadRight(f.mnr, ' ', 5), figure);
}

void MainScreen::ShowFreqPane(std::string_view freqA, std::string_view freqB) {
  KeepWindowState keep(console_);
  const Palette& p = palette();
  freqPaneWin_.Clear(console_, p.PaneBg);
  // The rotator's status moves right of the figures, or back over the cleared pane.
  freqShown_ = !freqA.empty() || !freqB.empty();
  DrawRotatorStatus();
  if (!freqShown_) return;
  uint8_t value = Attr(p.PaneBg, p.PaneValueFg);
  freqPaneWin_.WriteAt(console_, 2, 1, freqA, value);
  freqPaneWin_.WriteAt(console_, 6, 1, FreqPaneLabel, Attr(p.PaneBg, p.PaneLabelFg));
  // Set flush right to column 19: a frequency of four characters starts at 16, right behind the
  // label that ends at 15.
  freqPaneWin_.WriteAt(console_, 20 - static_cast<int>(freqB.size()), 1, freqB, value);
}

void MainScreen::ShowRotatorStatus(std::string_view text) {
  if (text == rotatorStatus_) return;
  rotatorStatus_ = text;
  DrawRotatorStatus();
}

void MainScreen::DrawRotatorStatus() {
  constexpr int Right = 60;
  KeepWindowState keep(console_);
  // The status begins at column 1, or just right of the frequency pane while that is in use, and
  // runs to column 60. It is padded to the full width, so it erases what it showed before;
  // ShowFreqPane therefore sets freqShown_ before calling this.
  const int left = freqShown_ ? freqPaneWin_.Right() + 1 : 1;
  const auto width = static_cast<std::size_t>(Right - left + 1);
  const std::string text = rotatorStatus_.empty() ? "" : " " + rotatorStatus_.substr(0, width - 1);
  fullScreenWin_.Activate(console_);
  console_.GotoXY(left, 2);
  console_.SetAttr(Attr(palette().PaneBg, palette().PaneValueFg));
  WriteGlyphs(console_, PadRight(text, ' ', width));
}

// Confirmed counts only together with worked; confirmed alone gets the same colour as neither.
uint8_t MainScreen::InfoAttr(bool worked, bool confirmed) const {
  const Palette& p = palette();
  if (worked && confirmed) return Attr(p.InfoBg, p.InfoBothFg);
  if (worked) return Attr(p.InfoBg, p.InfoTextFg);
  return p.InfoNoneAttr;
}

void MainScreen::DrawStationBox(const ScreenWindow& box, const DirEntry& entry) {
  const Palette& p = palette();
  box.Clear(console_, p.InfoBg);
  box.Frame(console_, entry.call, DoubleFrame, InfoAttr(entry.callWorked, entry.callConfirmed),
            Attr(p.InfoBg, p.InfoBothFg));
  uint8_t text = Attr(p.InfoBg, p.InfoTextFg);
  box.WriteAt(console_, 3, 2, entry.name, text);
  box.WriteAt(console_, 3, 3, entry.note1, text);
  box.WriteAt(console_, 3, 4, entry.note2, text);
  box.WriteAt(console_, 3, 5, entry.note3, text);
  // Row 6 is the bottom edge of the frame, so the locator stands on it as the call stands on the
  // top edge. Its colour follows the grid, the title's follows the call.
  box.WriteAt(console_, 6, 6, entry.locator, InfoAttr(entry.gridWorked, entry.gridConfirmed));
}

void MainScreen::ShowStationBoxes(const DirEntry& entryA, const DirEntry& entryB) {
  KeepWindowState keep(console_);
  // Boxes already open go first; otherwise their cells would be saved as the background and come
  // back on closing.
  CloseStationBoxes();
  std::size_t size =
      Console::AreaBufferSize(upperInfoWin_.Left(), upperInfoWin_.Top(), upperInfoWin_.Right(), upperInfoWin_.Bottom());
  // Both boxes have the same size, so one check for twice the space comes before any cell is saved
  // or drawn.
  RequireFreeBlock(console_.platform().memory, 2 * size);
  console_.SaveArea(upperBoxCells_, upperInfoWin_.Left(), upperInfoWin_.Top(), upperInfoWin_.Right(),
                    upperInfoWin_.Bottom());
  console_.SaveArea(lowerBoxCells_, lowerInfoWin_.Left(), lowerInfoWin_.Top(), lowerInfoWin_.Right(),
                    lowerInfoWin_.Bottom());
  boxesShown_ = true;
  DrawStationBox(upperInfoWin_, entryA);
  // Without a station B the lower box is not drawn, but its cells were saved all the same, so
  // closing can treat both alike.
  if (!entryB.call.empty()) DrawStationBox(lowerInfoWin_, entryB);
}

// Puts back the cells as they were when the boxes opened; anything written there in the meantime
// is lost.
void MainScreen::CloseStationBoxes() {
  if (!boxesShown_) return;
  console_.RestoreArea(upperBoxCells_, upperInfoWin_.Left(), upperInfoWin_.Top());
  console_.RestoreArea(lowerBoxCells_, lowerInfoWin_.Left(), lowerInfoWin_.Top());
  upperBoxCells_ = AreaBuffer{};
  lowerBoxCells_ = AreaBuffer{};
  boxesShown_ = false;
}

void MainScreen::ClearUpperWindow() {
  KeepWindowState keep(console_);
  upperWin_.Clear(console_, palette().UpperBg);
}

void MainScreen::ClearLowerWindow() {
  KeepWindowState keep(console_);
  lowerWin_.Clear(console_, palette().LowerBg);
  // The state -128 blanks the mark above the window, which lies outside the cleared rectangle.
  ShowWindowMark(WhichWindow::Lower, -128);
}

int MainScreen::WindowRows(WhichWindow which) const {
  const ScreenWindow& w = Window(which);
  return w.Bottom() - w.Top() + 1;
}

uint8_t MainScreen::NormalAttr(WhichWindow which) const {
  const Palette& p = palette();
  return which == WhichWindow::Upper ? Attr(p.UpperBg, p.UpperFg) : Attr(p.LowerBg, p.LowerFg);
}

void MainScreen::ShowSkedLine(WhichWindow which, LinePlacement placement, const SkedLine& line, bool passA,
                              bool passB) {
  KeepWindowState keep(console_);
  uint8_t normal = NormalAttr(which);
  Window(which).Activate(console_);
  console_.SetAttr(normal);
  if (placement == LinePlacement::AddedAtBottom) {
    console_.GotoXY(2, WindowRows(which));
  } else {
    // Opens a blank row at the top by pushing the others down, then sets the cursor again before
    // writing.
    console_.GotoXY(2, 1);
    console_.InsertLine();
    console_.GotoXY(2, 1);
  }
  WriteGlyphs(console_, PadRight(line.callA, ' ', 13));
  WriteGlyphs(console_, PadRight(line.callB, ' ', 13));
  WriteGlyphs(console_, PadRight(line.month, ' ', 4));
  WriteGlyphs(console_, PadRight(line.day, ' ', 4));
  WriteGlyphs(console_, PadRight(line.time, ' ', 6));
  WriteGlyphs(console_, PadRight(line.freq, ' ', 6));

  // True when there is more than station A's call. A line with nothing else keeps the normal
  // colour at its marks even when a pass flag is set, and the lower window does not colour them at
  // all.
  bool hasData = !line.callB.empty() || !line.month.empty() || !line.day.empty() || !line.time.empty() ||
                 !line.freq.empty() || !line.passA.empty() || !line.passB.empty() || !line.notes.empty();
  struct PassColumn {
    const Text<1>& mark;
    bool flag;
  };
  for (const PassColumn& pass : {PassColumn{line.passA, passA}, PassColumn{line.passB, passB}}) {
    bool tagged = which == WhichWindow::Upper && pass.flag && hasData;
    console_.SetAttr(tagged ? palette().TagAttr : normal);
    // A line without station A (a blank filler line) shows no pass marks, but
    // its notes still start in the Notes column.
    if (!line.callA.empty())
      WriteGlyphs(console_, pass.mark.empty() ? std::string_view("_") : std::string_view(pass.mark));
    else
      console_.GotoXY(console_.CursorX() + 1, console_.CursorY());
    console_.GotoXY(console_.CursorX() + 2, console_.CursorY());
  }
  console_.SetAttr(normal);
  WriteGlyphs(console_, PadRight(line.notes, ' ', 25));
  // The line stands on the window's last row, so the line feed scrolls the window and frees that
  // row for the count.
  if (placement == LinePlacement::AddedAtBottom) console_.Write("\r\n");
}

void MainScreen::ShowWindowCount(WhichWindow which, int lineCount) {
  KeepWindowState keep(console_);
  // The upper window's count is one more than the number shown: 5 is written as "(4/100)" there
  // and as "(5/100)" in the lower window.
  int n = which == WhichWindow::Upper ? lineCount - 1 : lineCount;
  Window(which).Activate(console_);
  console_.GotoXY(2, WindowRows(which));
  console_.SetAttr(NormalAttr(which));
  console_.Write("(" + IntToText(n) + "/100)");
  // In the upper window this also wipes the status message, which shares the row, so a message
  // that is to stay must be shown after the count.
  console_.ClearToEndOfLine();
}

// Above 0 draws the up triangle, -128 a blank, and the rest, 0 included, the down triangle. Column
// 10 of the header row is free, between Stn_A and Stn_B.
void MainScreen::ShowWindowMark(WhichWindow which, int8_t state) {
  KeepWindowState keep(console_);
  const Palette& p = palette();
  int row = Window(which).Top() - 1;
  if (state > 0) {
    fullScreenWin_.WriteAt(console_, 10, row, std::string(1, static_cast<char>(UpTriangle)),
                           Attr(p.HeaderBg, p.MarkUpFg));
  } else {
    char mark = state == -128 ? ' ' : static_cast<char>(DownTriangle);
    fullScreenWin_.WriteAt(console_, 10, row, std::string(1, mark), Attr(p.HeaderBg, p.MarkDownFg));
  }
}

void MainScreen::ShowStatusMessage(std::string_view text, int shown, int count, bool chirp) {
  KeepWindowState keep(console_);
  uint8_t normal = NormalAttr(WhichWindow::Upper);
  upperStatusWin_.Activate(console_);
  RowWriter row(console_);
  // The index shown counts from 0, the text from 1: 0 and 3 give "[1 of 3]".
  row.Put("[" + IntToText(shown + 1) + " of " + IntToText(count) + "] " + static_cast<char>(RightTriangle), normal);
  row.Put(text, static_cast<uint8_t>(normal | Blink));
  if (count > 1) row.Put("(Ctrl+M for more)", normal);
  row.ClearRest(normal);
  if (!chirp) return;
  // Four rising sweeps of seven tones, 700 to 1300 Hz. The call returns only after they end: 4 x
  // (7 x 10 + 25) = 380 in the unit of Wait.
  for (int chirps = 0; chirps < 4; ++chirps) {
    for (int hertz = 700; hertz <= 1300; hertz += 100) {
      console_.ToneOn(hertz);
      console_.Wait(10);
    }
    console_.ToneOff();
    console_.Wait(25);
  }
}

void MainScreen::ClearStatusMessage() {
  KeepWindowState keep(console_);
  upperStatusWin_.Activate(console_);
  // A new writer starts at column 1 of the status window, so the message is blanked whole and the
  // count to its left stays.
  RowWriter(console_).ClearRest(NormalAttr(WhichWindow::Upper));
}

// Leaves the upper window active on purpose, so the caller goes on at this position.
void MainScreen::MoveToUpper(int x, int y) {
  upperWin_.Activate(console_);
  console_.GotoXY(x, y);
}

void MainScreen::BarLine(int row) {
  // Rows count from 1 within the upper window: with its top at 4, row 1 is screen row 4. Only
  // colours change, so the text needs no rewriting.
  console_.PaintCells(ScreenColumns, upperWin_.Top() + row - 1, 1, Attr(palette().UpperBg, palette().UpperBarFg));
}

void MainScreen::UnbarLine(int row, bool passA, bool passB) {
  int screenRow = upperWin_.Top() + row - 1;
  // The whole row goes back to normal first, which also takes the colour off the pass marks; they
  // are then tagged again from the flags the caller passes.
  console_.PaintCells(ScreenColumns, screenRow, 1, NormalAttr(WhichWindow::Upper));
  if (passA) console_.PaintCells(1, screenRow, PaColumn, palette().TagAttr);
  if (passB) console_.PaintCells(1, screenRow, PbColumn, palette().TagAttr);
}

uint16_t MainScreen::ReadUpperCell(int column, int row) { return console_.ReadCell(column, upperWin_.Top() + row - 1); }

void MainScreen::PutUpperChar(char character, int column, int row) {
  // The screen call takes the row before the column, the reverse of this method's own order.
  console_.PutChars(std::string_view(&character, 1), upperWin_.Top() + row - 1, column);
}

void MainScreen::TagUpperCell(int column, int row) {
  console_.PaintCells(1, upperWin_.Top() + row - 1, column, palette().TagAttr);
}

// Position is within the upper window, which stays active afterwards. The colours are those of
// BarLine, so the field blends with the barred row. The key passed in goes to the editor as its
// first key.
KeyCode MainScreen::EditLineField(int x, int y, int width, std::string& text, KeyCode firstKey) {
  upperWin_.Activate(console_);
  return EditField(console_, x, y, width, Attr(palette().UpperBg, palette().UpperBarFg), text, true, true, firstKey);
}

}  // namespace nuv
