#pragma once
// The common window calculator on the screen: the table of both stations'
// Moon around a sked, the moon events, the commands and the legend, paged
// with PgUp, PgDn and Home until Esc puts the screen back as it was.
#include <functional>
#include <span>
#include <string>

#include "platform/devices.h"
#include "screen/console.h"
#include "screen/frames.h"
#include "skeds/sked_record.h"
#include "sky/common_window.h"
#include "skeds/directory.h"

namespace nuv {

inline const ScreenWindow CommonWin{2, 1, 56, 25};
inline const ScreenWindow CommonEventsWin{58, 1, 79, 9};
inline const ScreenWindow CommonCommandsWin{58, 10, 79, 15};
inline const ScreenWindow CommonLegendWin{58, 16, 79, 25};

// The first table row of each view (21 rows are shown).
inline constexpr int CommonEarlyView = 1;
inline constexpr int CommonStartView = 11;
inline constexpr int CommonLateView = 21;

// Alt+F1 in line entry: for a line with month, day and time whose two stations
// were both found in the directory (their entries have a locator), computes
// the table around the sked and shows it until Esc; otherwise does nothing.
// Alt+F1 in the window switches to the figures of the precise ephemeris and back.
// The taken marks come from the lines of the upper window (station A) and the
// lower window (station B); the clock gives the sked its year.
void OpenCommonWindow(Console& console, const SkedLine& line, const DirEntry& entryA, const DirEntry& entryB,
                      std::span<const SkedLine> upperLines, std::span<const SkedLine> lowerLines, Clock& clock);

// Shows a computed table (the calls are the event lists' headings) from the
// starting view, pages it by the keys, and on Esc restores the screen, the
// active window and the cursor.
void ShowCommonWindow(Console& console, const CommonTable& table);
// The same; Alt+F1 switches between the table and the precise one, which
// `precise` makes on the first switch (a null table when it cannot: the window
// then stays as it is). The title row marks the precise figures, and the
// bottom edge carries the precise table's note.
struct PreciseWindow {
  const CommonTable* table = nullptr;
  std::string note;  // "W1AW: no position in DIR.NUV"
};
using PreciseTableMaker = std::function<PreciseWindow()>;
void ShowCommonWindow(Console& console, const CommonTable& table, const PreciseTableMaker& precise);
inline constexpr std::string_view CommonTitle = " Common Window ";
inline constexpr std::string_view PreciseCommonTitle = " Common Window - precise ";

}  // namespace nuv
