#pragma once
// The model of the two sked windows: working copies of one station's skeds as
// lines, turned so that the station is station A and ordered by date and time.
// The upper window holds the station being worked on and ends in the entry
// line; the lower one shows the skeds of the partner of the line under the
// cursor. Beside them the order key of skeds.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/calendar.h"
#include "skeds/sked_record.h"
#include "skeds/sked_store.h"

namespace nuv {

enum class WhichWindow : uint8_t { Upper = 1, Lower = 2 };

// No path takes a window beyond this many lines.
inline constexpr int WindowCapacity = 100;
// The key of a sked request; every dated sked sorts before it.
inline constexpr double RequestKey = 1000000.0;

// The real day number by which skeds are ordered and compared in time, in the
// year SkedYear gives the sked from today's date. A line with day and time: its date and time; a
// request (no month): RequestKey; a month alone: the first of the month.
double SkedDateKey(const SkedLine& line, const Date& today);
// The same, with a month alone dated at the last day of the month.
double SkedDateKeyAtMonthEnd(const SkedLine& line, const Date& today);
// The record form of the clash check: 0 without month or without day.
double SkedDateKey(const SkedRecord& record, const Date& today);

struct SkedWindow {
  // Lines 0 to lineCount - 1 are in use; in the upper window the last is the
  // entry line.
  std::array<SkedLine, WindowCapacity> lines{};
  int lineCount = 0;
  int topLine = 0;     // line in the first visible row; negative when the rows outnumber the lines
  int bottomLine = 0;  // line in the last visible row
  bool scrolledAway = false;
  // The upper window's cursor, kept by line entry.
  int currentLine = 0;
  int cursorRow = 1;  // 1 = first sked row
  int currentField = 1;
};

enum class Side : uint8_t { A, B };
enum class ScrollDirection : uint8_t { Up, Down };

// Every sked of the call in store order; the lower window adds the upper
// window's lines of the call that the store does not hold in that form, the
// upper window ends in a new entry line. False when the window reached its 100
// lines: it then holds the first 100 found and no entry line.
bool FillSkedWindow(SkedWindow& window, WhichWindow which, std::string_view call, const SkedStore& store,
                    const SkedWindow& upper);
// Stable ascending order by key; requests keep their order at the end, and the
// upper window's last line (the entry line) stays where it is.
void SortWindow(SkedWindow& window, WhichWindow which, const Date& today);
// Exchanges the calls and the pass marks of every line whose station A is not the call.
void OrientWindow(SkedWindow& window, std::string_view call);
// Every sked line but the last (the entry line) has that pass mark; true without skeds.
bool AllPassMarks(const SkedWindow& upper, Side side);
// False when a line (the entry line too) has a date part but no pass mark for station A.
bool DatedSkedsPassed(const SkedWindow& upper);

}  // namespace nuv
