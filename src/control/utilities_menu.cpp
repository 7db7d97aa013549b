/*
 * Shows a boxed menu, waits for one of its keys and hands the matching table row's function to the
 * run callback, again and again until Esc. The table drives both the drawing and the choice, but
 * the accepted keys are listed once more in ReadMenuKey, so a new row needs its key in both
 * places. The answer tells the caller whether a utility asked for a reload.
 */
#include "control/utilities_menu.h"

#include <array>

#include "common/helpers.h"
#include "screen/frames.h"
#include "utilities/chron_view.h"
#include "utilities/dedupe.h"
#include "utilities/dir_sort.h"
#include "utilities/maintenance.h"
#include "utilities/printing.h"
#include "utilities/purge.h"
#include "utilities/save_merge.h"
#include "utilities/setup.h"

namespace nuv {
namespace {

struct MenuItem {
  KeyCode key;  // the upper-case key; 0 for the empty row
  int row;
  const char* text;
  Utility run;
};

constexpr std::array<MenuItem, 12> MenuItems{{
    {'1', 5, "1...Program Setup", &SetupEditor},
    {'2', 6, "2...PURGE old schedules", &PurgeOldSkeds},
    {'3', 7, "3...Save upper window skeds to disk", &SaveUpperWindow},
    {'4', 8, "4...MERGE other sked files", &MergeSkedFile},
    {'5', 9, "5...Index maintenance (INDEX.NUV)", &IndexEditor},
    {'6', 10, "6...Directory maintenance (DIR.NUV)", &DirectoryEditor},
    {'7', 11, "7...Print upper window skeds", &PrintUpperWindow},
    {'8', 12, "8...Freq. maintenance (FREQ.NUV)", &FreqEditor},
    {0, 13, "", nullptr},
    {'R', 14, "R...Remove duplicate requests", &RemoveDuplicateRequests},
    {'S', 15, "S...Sort the directory", &SortDirectory},
    {'V', 16, "V...View skeds chronologically", &ChronView},
}};

// Called anew before each key is read, so it clears the inside first and leaves nothing there from
// the utility that ran before.
void DrawMenu(Console& console) {
  const Palette& palette = console.palette();
  const uint8_t textAttr = Attr(palette.MenuBg, palette.MenuTextFg);
  const uint8_t itemAttr = Attr(palette.MenuBg, palette.MenuInputFg);
  MenuWin.ClearInside(console, palette.MenuBg);
  MenuWin.WriteAt(console, 9, 3, "Select by number or letter", textAttr);
  for (const MenuItem& item : MenuItems) MenuWin.WriteAt(console, 4, item.row, item.text, itemAttr);
  MenuWin.WriteAt(console, 10, 19, " <Esc> to Quit utilities ", textAttr);
}

// The menu's key, upper case: a digit 1 to 8, R, S, V or Esc.
KeyCode ReadMenuKey(Console& console) {
  for (;;) {
    KeyCode key = console.ReadKeyCode();
    // Raised before the test, so r and R choose the same row. Other keys, 0 included, keep the
    // loop waiting, so the empty row's null function is not reached.
    key = UpperChar(key);
    if (key == Key::Esc || (key >= '1' && key <= '8') || key == 'R' || key == 'S' || key == 'V') return key;
  }
}

}  // namespace

bool UtilitiesMenu(Console& console, const std::function<UtilityOutcome(Utility)>& run) {
  bool reload = false;
  const WindowState caller = console.SaveWindowState();
  {
    const Palette& palette = console.palette();
    OpenBox box(console, MenuWin, true);
    box.Draw(palette.MenuBg, " Utilities ", DoubleFrame, Attr(palette.MenuBg, palette.MenuInputFg),
             Attr(palette.MenuBg, palette.MenuTextFg));
    for (;;) {
      DrawMenu(console);
      const KeyCode key = ReadMenuKey(console);
      if (key == Key::Esc) break;
      // One request is enough: reload stays true whatever later utilities answer.
      for (const MenuItem& item : MenuItems)
        if (item.key == key && Has(run(item.run), UtilityOutcome::Reload)) reload = true;
    }
  }
  // Comes after the inner block, whose end destroys the box, so the caller's state is put back
  // last.
  console.RestoreWindowState(caller);
  return reload;
}

}  // namespace nuv
