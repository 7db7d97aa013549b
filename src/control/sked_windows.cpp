/*
 * Keeps the upper and lower sked windows in step with the store and the screen. A window is loaded
 * by filling it for its call, sorting it and orienting it, in that order, and only then drawn. The
 * upper window follows currentCall and is anchored at its last line; the lower follows lowerCall
 * and is anchored at its first. Drawing sets topLine and bottomLine, the range of lines on view,
 * and scrolling moves that range one line at a time.
 */
#include "control/sked_windows.h"

#include <algorithm>
#include <string>

#include "screen/dialogs.h"

namespace nuv {

SkedWindows::SkedWindows(const SkedStore& store, MainScreen& screen, Console& console)
    : store_(store), screen_(screen), console_(console) {}

void SkedWindows::FillSkedWindow(WhichWindow which, std::string_view call) {
  const std::string c(call);
  // A false result only raises the notice; the callers go on to sort and orient whatever the
  // window then holds.
  if (!nuv::FillSkedWindow(Window(which), which, c, store_, upper))
    ConfirmDialog(console_, "WARNING!  Too many skeds for " + c + "!", "Please press <Esc> to continue.");
}

void SkedWindows::SortWindow(WhichWindow which) {
  nuv::SortWindow(Window(which), which, console_.platform().clock.Today());
}

void SkedWindows::OrientWindow(WhichWindow which, std::string_view call) { nuv::OrientWindow(Window(which), call); }

void SkedWindows::LoadUpperWindow(std::string_view call) {
  currentCall = call;
  // Read back from currentCall, so that filling and orienting use the call exactly as that field
  // holds it.
  std::string c = currentCall.str();
  FillSkedWindow(WhichWindow::Upper, c);
  SortWindow(WhichWindow::Upper);
  OrientWindow(WhichWindow::Upper, c);
  screen_.CloseStationBoxes();
  RedrawUpperWindow();
}

void SkedWindows::RefillFromStore() {
  // The upper window goes first because the lower fill is also handed `upper`, and so gets its
  // refilled lines.
  if (!currentCall.empty()) {
    const std::string call = currentCall.str();
    FillSkedWindow(WhichWindow::Upper, call);
    SortWindow(WhichWindow::Upper);
    OrientWindow(WhichWindow::Upper, call);
  }
  if (!lowerCall.empty()) {
    const std::string call = lowerCall.str();
    FillSkedWindow(WhichWindow::Lower, call);
    SortWindow(WhichWindow::Lower);
    OrientWindow(WhichWindow::Lower, call);
  }
}

void SkedWindows::RedrawBoth() {
  RedrawUpperWindow();
  // Unlike the upper window, which is drawn as it stands, the lower one is filled from the store
  // once more here.
  LoadLowerWindow(lowerCall.str());
}

void SkedWindows::RedrawUpperWindow() {
  screen_.ClearUpperWindow();
  bool passA = AllPassMarks(Side::A);
  bool passB = AllPassMarks(Side::B);
  int rows = screen_.UpperLines();
  // Lines are added at the bottom so that earlier ones move up; those that
  // would scroll out of sight again are not drawn at all.
  for (int i = std::max(0, upper.lineCount - rows); i < upper.lineCount; ++i)
    screen_.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, upper.lines[static_cast<std::size_t>(i)],
                         passA, passB);
  upper.bottomLine = upper.lineCount - 1;
  upper.topLine = upper.lineCount - rows;
  screen_.ShowWindowMark(WhichWindow::Upper, static_cast<int8_t>(upper.topLine));
  screen_.ShowWindowCount(WhichWindow::Upper, upper.lineCount);
}

void SkedWindows::LoadLowerWindow(std::string_view call) {
  std::string c(call);  // the call may be a field of a lower line
  lowerCall = c;
  if (c.empty()) {
    // No partner, no partner's skeds: nothing stale is left for the clash check.
    lower.lineCount = 0;
    screen_.ClearLowerWindow();
    return;
  }
  FillSkedWindow(WhichWindow::Lower, c);
  SortWindow(WhichWindow::Lower);
  OrientWindow(WhichWindow::Lower, c);
  screen_.ClearLowerWindow();
  if (lower.lineCount == 0) return;

  // Anchored at its first line: the lines stand at the top, blank rows below.
  int rows = screen_.LowerLines();
  int shown = std::min(lower.lineCount, rows);
  for (int i = 0; i < shown; ++i)
    screen_.ShowSkedLine(WhichWindow::Lower, LinePlacement::AddedAtBottom, lower.lines[static_cast<std::size_t>(i)],
                         false, false);
  const SkedLine blank = BlankLine();
  // Each blank added at the bottom pushes the lines up: with 3 lines in 8 rows, 5 blanks bring
  // them to the top three rows.
  for (int i = shown; i < rows; ++i)
    screen_.ShowSkedLine(WhichWindow::Lower, LinePlacement::AddedAtBottom, blank, false, false);
  lower.topLine = 0;
  lower.bottomLine = rows - 1;
  screen_.ShowWindowCount(WhichWindow::Lower, lower.lineCount);
  screen_.ShowWindowMark(WhichWindow::Lower, 0);
}

void SkedWindows::ScrollWindow(WhichWindow which, ScrollDirection direction) {
  SkedWindow& window = Window(which);
  bool up = direction == ScrollDirection::Up;
  int line = up ? window.topLine - 1 : window.bottomLine + 1;
  if (line < 0 || line > window.lineCount - 1) return;

  screen_.CloseStationBoxes();
  screen_.ShowSkedLine(which, up ? LinePlacement::InsertedAtTop : LinePlacement::AddedAtBottom,
                       window.lines[static_cast<std::size_t>(line)], AllPassMarks(Side::A), AllPassMarks(Side::B));
  screen_.ShowWindowCount(which, window.lineCount);
  int step = up ? -1 : 1;
  window.topLine += step;
  window.bottomLine += step;
  window.scrolledAway = true;
  screen_.ShowWindowMark(which, static_cast<int8_t>(window.topLine));
  // Clears the screen only: lowerCall and the lines in `lower` stay, and the clash check still
  // reads them.
  if (which == WhichWindow::Upper) screen_.ClearLowerWindow();
}

}  // namespace nuv
