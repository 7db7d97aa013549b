#pragma once
// The two sked windows on the screen: their loading, drawing and scrolling,
// and the station they are about.
#include <string_view>

#include "common/text.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "skeds/sked_store.h"
#include "skeds/sked_window.h"

namespace nuv {

// The two windows and the station they are about, with their loading, drawing
// and scrolling. The program owns one and hands it to the call prompt, line
// entry and the utilities that read the windows.
class SkedWindows {
 public:
  SkedWindows(const SkedStore& store, MainScreen& screen, Console& console);
  SkedWindows(const SkedWindows&) = delete;
  SkedWindows& operator=(const SkedWindows&) = delete;

  SkedWindow upper;
  SkedWindow lower;
  Text<11> currentCall;          // the station of the upper window, shown at the call prompt
  Text<11> lowerCall;            // the partner whose skeds the lower window holds; empty when none
  bool directoryChanged = false;  // the station panes must look their entries up again

  SkedWindow& Window(WhichWindow which) { return which == WhichWindow::Upper ? upper : lower; }

  // Fills the window, with the warning notice when the call has too many skeds.
  void FillSkedWindow(WhichWindow which, std::string_view call);
  void SortWindow(WhichWindow which);
  void OrientWindow(WhichWindow which, std::string_view call);
  // The call becomes the current call; fill, sort, turn and draw the upper
  // window. It closes the station boxes; the caller shows them again when
  // they stay shown.
  void LoadUpperWindow(std::string_view call);
  // Fill, sort, turn and draw the lower window for the partner call; an empty
  // call empties and clears it.
  void LoadLowerWindow(std::string_view call);
  // After a utility changed the store: both windows are filled again for
  // their stations, without drawing (the utilities' box stands over them), so
  // that what reads the windows next sees the store as it now is.
  void RefillFromStore();
  // Both windows drawn anew as they are filled, once the box over them is gone.
  void RedrawBoth();
  // Draws the upper window anew, anchored at its last line.
  void RedrawUpperWindow();
  // F5 to F8: brings the line above the first or below the last visible one into view.
  void ScrollWindow(WhichWindow which, ScrollDirection direction);
  bool AllPassMarks(Side side) const { return nuv::AllPassMarks(upper, side); }
  bool DatedSkedsPassed() const { return nuv::DatedSkedsPassed(upper); }

 private:
  const SkedStore& store_;
  MainScreen& screen_;
  Console& console_;
};

}  // namespace nuv
