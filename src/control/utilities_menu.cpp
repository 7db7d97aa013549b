/*
 * Runs the utilities box as a loop: draw the rows from one table, wait for a key that belongs to a
 * row, and pass that row's function to the caller's `run`. Esc ends the loop, and the answer tells
 * whether any utility run meanwhile asked for a reload.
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

// The key and the label inside the text are separate, so change both together. Rows 5 to 16 lie
// between the heading on row 3 and the Esc hint on row 19, which DrawMenu places by fixed numbers.
const std::array<MenuItem, 12> MenuItems{{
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

namespace {

void DrawMenu(Console& console) {
  const Palette& palette = console.palette();
  const uint8_t textAttr = Attr(palette.MenuBg, palette.MenuTextFg);
  const uint8_t itemAttr = Attr(palette.MenuBg, palette.MenuInputFg);
  MenuWin.ClearInside(console, palette.MenuBg);
  MenuWin.WriteAt(console, 9, 3, "Select by number or letter", textAttr);
  for (const MenuItem& item : MenuItems) MenuWin.WriteAt(console, 4, item.row, item.text, itemAttr);
  MenuWin.WriteAt(console, 10, 19, " <Esc> to Quit utilities ", textAttr);
}

// The row whose key is pressed, or null for Esc; any other key is passed over.
const MenuItem* ReadMenuChoice(Console& console) {
  for (;;) {
    const KeyCode key = UpperChar(console.ReadKeyCode());
    if (key == Key::Esc) return nullptr;
    // The test for a null `run` keeps the empty row from being chosen by a key code of 0, which
    // would hand the caller a null function.
    for (const MenuItem& item : MenuItems)
      if (item.run != nullptr && item.key == key) return &item;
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
      // Drawn again on each round, since the utility just run may have written over the box.
      DrawMenu(console);
      const MenuItem* chosen = ReadMenuChoice(console);
      if (chosen == nullptr) break;
      // Once set, the flag stays set: a later utility that asks for nothing does not take back an
      // earlier reload, and the caller learns of it only after Esc.
      if (Has(run(chosen->run), UtilityOutcome::Reload)) reload = true;
    }
  }
  // Comes after the inner block so that the box is already destroyed and cannot alter the window
  // state once it is restored.
  console.RestoreWindowState(caller);
  return reload;
}

}  // namespace nuv
