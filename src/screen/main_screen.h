#pragma once
// The permanent screen: the information panes on rows 1 and 2, the upper sked
// window with its header and status row, the call line, the lower sked window,
// and the key line. It lays the screen out for the upper window size of the
// settings and offers one drawing operation per element; the sked data, the
// figures and the modes are its callers' and reach it as arguments.
//
// Unless said otherwise, every operation leaves the caller's active window,
// cursor and current attribute as they were, so that line entry can draw a
// pane or a count between two keys without losing its place in the field.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "screen/console.h"
#include "screen/frames.h"
#include "skeds/sked_record.h"
#include "skeds/sked_window.h"
#include "skeds/directory.h"

namespace nuv {

enum class LinePlacement : uint8_t { InsertedAtTop = 1, AddedAtBottom = 2 };

// The F2 figures as texts; an empty text is a figure that is not available.
struct SkyPaneFigures {
  std::string azA, elA, azB, elB, pol, mnr;
};

// GoodFg, PoorFg or BadFg of the palette for a loss figure (unreadable: good).
uint8_t FigureColour(const Palette& palette, std::string_view figure);
// The degree sign after a figure that is there, a blank after one that is not.
std::string DegreeMark(std::string_view figure);
// " dB" after a figure that is there, three blanks after one that is not.
std::string DbSuffix(std::string_view figure);

class MainScreen {
 public:
  // Reads monochrome, upperWindowLines and the three always-show switches.
  MainScreen(Console& console, const Settings& settings);
  MainScreen(const MainScreen&) = delete;
  MainScreen& operator=(const MainScreen&) = delete;

  // The box shown while data is read; leaves its inner area active. The next
  // BuildMainScreen paints over it.
  void ShowLoadingBanner(std::string_view memoryLine);
  // Palette, rectangles and every fixed element for the current settings; the
  // only operation that clears the whole screen. Leaves the whole screen active.
  void BuildMainScreen(int skedCount, bool sortCallMode);

  // Row 1, columns 58-80: skedCount/5000 and the free memory; drawn only when
  // the count differs from the one shown last (or after BuildMainScreen).
  void ShowSkedCount(int count);

  // The call field in its normal colours; leaves the call field active with the
  // cursor after the text, ready for EditCall.
  void ShowCallText(std::string_view text);
  // Normal colours, or the alert colour for a station with unpassed skeds.
  void PaintCallField(bool normal);
  // The field editor on the call field (width 11, capitals, multi-field mode);
  // answers the key that ended it.
  KeyCode EditCall(std::string& text);
  // "Roll Call>" or "Sort Call>".
  void ShowModeLabel(bool sortCallMode);
  // Prompt 1 at the call prompt, 2 in line entry, 3 in edit mode; drawn only
  // when it differs from the one shown last (or after BuildMainScreen).
  void ShowPrompt(int number);
  // "AzEl", "Pers", "Freq" on or off by the settings; unless forced, drawn
  // only when a switch changed since it was last shown.
  void ShowPaneFlags(bool force);

  // Figures empty: the pane is cleared, and the next-sked line comes back.
  void ShowSkyPane(const SkyPaneFigures& figures);
  // The rotator's status on row 2, columns 1-60, or from column 21 while the
  // frequency pane shows figures; kept, and drawn again by BuildMainScreen.
  // An empty text clears it.
  void ShowRotatorStatus(std::string_view text);
  // Row 1, columns 2-55, while the sky pane shows no figures: "Next" and the
  // own station's next sked ("0100 DL1AB 144 in 12 min"; "" for none), cut
  // to fit, kept for when the pane clears again.
  void ShowNextSked(std::string_view text);
  // The own station's call, for the help to name ("" when none is named).
  void SetOwnCall(std::string_view call) { ownCall_ = call; }
  const std::string& OwnCall() const { return ownCall_; }
  void ShowFreqPane(std::string_view freqA, std::string_view freqB);
  // The F3 boxes of station A (always) and B (when it has a call), over the
  // right end of the two windows; the cells under them are saved first and an
  // earlier pair of boxes is closed. Stop 501 when memory is short.
  void ShowStationBoxes(const DirEntry& entryA, const DirEntry& entryB);
  // Puts the saved cells back; nothing when no boxes are shown.
  void CloseStationBoxes();
  bool StationBoxesShown() const { return boxesShown_; }

  // Blank the window; the lower one also blanks its window mark.
  void ClearUpperWindow();
  void ClearLowerWindow();
  // Rows of the window including its status row, and its sked rows.
  int WindowRows(WhichWindow which) const;
  int UpperLines() const { return upperWin_.Bottom() - upperWin_.Top(); }
  int LowerLines() const { return lowerWin_.Bottom() - lowerWin_.Top(); }

  // One sked line: inserted at the top (the rows below move down, the last is
  // lost) or added at the bottom (the window scrolls up one row). passA and
  // passB say whether every sked of the upper window has that pass mark; they
  // colour the upper window's pass columns and are ignored for the lower one.
  void ShowSkedLine(WhichWindow which, LinePlacement placement, const SkedLine& line, bool passA, bool passB);
  // "(n/100)" on the window's status row, which it clears; n is lineCount,
  // less the entry line in the upper window.
  void ShowWindowCount(WhichWindow which, int lineCount);
  // The scroll mark on the header row above the window: state > 0 a blinking
  // up triangle, otherwise a down triangle, -128 a blank.
  void ShowWindowMark(WhichWindow which, int8_t state);
  // "[shown+1 of count] >" and the blinking text on the upper status row from
  // column 20, "(Ctrl+M for more)" when count > 1; with chirp four rising chirps.
  void ShowStatusMessage(std::string_view text, int shown, int count, bool chirp);
  void ClearStatusMessage();

  // Upper window cells; rows from 1 = the first sked row, screen columns.
  // MoveToUpper leaves UpperWin active with the cursor at (x, y).
  void MoveToUpper(int x, int y);
  void BarLine(int row);
  void UnbarLine(int row, bool passA, bool passB);
  // Character in the low byte, attribute in the high byte; the hardware cursor
  // is left on the cell.
  uint16_t ReadUpperCell(int column, int row);
  void PutUpperChar(char character, int column, int row);
  void TagUpperCell(int column, int row);
  // The field editor for a field of an upper-window line at (x, y) of UpperWin,
  // in the selected-line colours, capitals, multi-field mode.
  KeyCode EditLineField(int x, int y, int width, std::string& text, KeyCode firstKey);

  // The rectangles of the current layout, for the screens drawn over it.
  const ScreenWindow& FullScreenWin() const { return fullScreenWin_; }
  const ScreenWindow& UpperWin() const { return upperWin_; }
  const ScreenWindow& UpperStatusWin() const { return upperStatusWin_; }
  const ScreenWindow& UpperInfoWin() const { return upperInfoWin_; }
  const ScreenWindow& LowerWin() const { return lowerWin_; }
  const ScreenWindow& LowerInfoWin() const { return lowerInfoWin_; }
  const ScreenWindow& SkyPaneWin() const { return skyPaneWin_; }
  const ScreenWindow& FreqPaneWin() const { return freqPaneWin_; }
  const ScreenWindow& MiddlePaneWin() const { return middlePaneWin_; }
  const ScreenWindow& FlagPaneWin() const { return flagPaneWin_; }
  const ScreenWindow& CallFieldWin() const { return callFieldWin_; }
  const ScreenWindow& PromptWin() const { return promptWin_; }
  const ScreenWindow& ModeLabelWin() const { return modeLabelWin_; }
  const ScreenWindow& ChronoWin() const { return chronoWin_; }

 private:
  void SetUpRectangles();
  const ScreenWindow& Window(WhichWindow which) const { return which == WhichWindow::Upper ? upperWin_ : lowerWin_; }
  uint8_t NormalAttr(WhichWindow which) const;
  void DrawStationBox(const ScreenWindow& box, const DirEntry& entry);
  uint8_t InfoAttr(bool worked, bool confirmed) const;
  const Palette& palette() const { return console_.palette(); }

  Console& console_;
  const Settings& settings_;

  ScreenWindow fullScreenWin_{1, 1, ScreenColumns, ScreenRows};
  ScreenWindow upperWin_, upperStatusWin_, upperInfoWin_, lowerWin_, lowerInfoWin_;
  ScreenWindow skyPaneWin_{1, 1, 57, 1};
  ScreenWindow freqPaneWin_{1, 2, 20, 2};
  ScreenWindow middlePaneWin_{21, 2, 64, 2};
  ScreenWindow flagPaneWin_{65, 2, 80, 2};
  ScreenWindow callFieldWin_, promptWin_, modeLabelWin_;
  ScreenWindow chronoWin_{1, 2, 80, 24};

  // What is on the screen, so that unchanged elements are not drawn again.
  int lastSkedCount_ = -1;
  int lastPrompt_ = 0;
  bool lastAzEl_ = false, lastPersonals_ = false, lastFrequencies_ = false;
  bool skyFiguresShown_ = false;
  std::string nextSkedText_;
  std::string ownCall_;
  void DrawNextSked();
  bool boxesShown_ = false;
  AreaBuffer upperBoxCells_, lowerBoxCells_;
  bool freqShown_ = false;
  std::string rotatorStatus_;
  void DrawRotatorStatus();
};

}  // namespace nuv
