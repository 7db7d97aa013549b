#include "skeds/sked_window.h"

#include <algorithm>
#include <string>

#include "common/calendar.h"
#include "common/helpers.h"
#include "sky/moon.h"

namespace nuv {
namespace {

double LineKey(const SkedLine& line, const Date& today, bool atMonthEnd) {
  const int month = TextToInt(line.month);
  const int day = TextToInt(line.day);
  const int year = SkedYear(month, day, today, HappenedOf(line));
  if (!line.day.empty() && !line.time.empty()) {
    const HourMinute time = ParseHourMinute(line.time);
    return DayNumber(year, month, day) + DayFraction(time.hour, time.minute, 0);
  }
  if (line.month.empty()) return RequestKey;
  return DayNumber(year, month, atMonthEnd ? MonthLength(year, month) : 1);
}

// A line of the upper window is already in the lower one when a lower line has
// the same pair of calls, or the pair turned round with the same date, time,
// frequency and notes (the partner's view of the same sked).
bool PresentIn(const SkedWindow& window, const SkedLine& line) {
  for (int j = 0; j < window.lineCount; ++j) {
    const SkedLine& other = window.lines[static_cast<std::size_t>(j)];
    if (other.callA == line.callA && other.callB == line.callB) return true;
    if (other.callA == line.callB && other.callB == line.callA && other.month == line.month &&
        other.day == line.day && other.time == line.time && other.freq == line.freq && other.notes == line.notes)
      return true;
  }
  return false;
}

SkedLine EntryLine(std::string_view call) {
  SkedLine line = BlankLine();
  line.callA = call;
  return line;
}

}  // namespace

double SkedDateKey(const SkedLine& line, const Date& today) { return LineKey(line, today, false); }

double SkedDateKeyAtMonthEnd(const SkedLine& line, const Date& today) { return LineKey(line, today, true); }

double SkedDateKey(const SkedRecord& record, const Date& today) {
  if (record.month == 0 || record.day == 0) return 0;
  return DayNumber(SkedYear(record.month, record.day, today, HappenedOf(record)), record.month, record.day) +
         DayFraction(record.hour, record.minute, 0);
}

bool FillSkedWindow(SkedWindow& window, WhichWindow which, std::string_view callText, const SkedStore& store,
                    const SkedWindow& upper) {
  const std::string call(callText);  // the text may be a field of a line about to be overwritten
  window.lineCount = 0;
  SkedRecord record;
  // Only the call's own records, in store order, from the store's call index.
  for (const int16_t i : store.PositionsOf(call)) {
    if (window.lineCount == WindowCapacity) return false;
    store.StoreGet(i, record);
    window.lines[static_cast<std::size_t>(window.lineCount++)] = RecordToLine(record, i);
  }
  // A full window gets no entry line, however the store ended.
  if (window.lineCount == WindowCapacity) return false;

  if (which == WhichWindow::Lower) {
    // Skeds typed in the upper window but not committed yet, shown from the partner's side.
    for (int i = 0; i < upper.lineCount && window.lineCount < WindowCapacity; ++i) {
      const SkedLine& line = upper.lines[static_cast<std::size_t>(i)];
      if ((line.callA == call || line.callB == call) && !PresentIn(window, line))
        window.lines[static_cast<std::size_t>(window.lineCount++)] = line;
    }
  } else {
    window.lines[static_cast<std::size_t>(window.lineCount++)] = EntryLine(call);
  }
  return true;
}

void SortWindow(SkedWindow& window, WhichWindow which, const Date& today) {
  int last = window.lineCount - (which == WhichWindow::Upper ? 2 : 1);
  if (last < 1) return;
  std::array<double, WindowCapacity> keys{};
  std::array<int, WindowCapacity> order{};
  for (int i = 0; i <= last; ++i) {
    keys[static_cast<std::size_t>(i)] = SkedDateKey(window.lines[static_cast<std::size_t>(i)], today);
    order[static_cast<std::size_t>(i)] = i;
  }

  // Selection of the smallest key, moved to the front without disturbing the
  // order of the lines it passes: equal keys keep their order, and requests are
  // never moved, so they stay last in the order they had. The selection works
  // on positions; the lines move once at the end.
  for (int p = 0; p <= last; ++p) {
    int m = p;
    for (int q = p + 1; q <= last; ++q)
      if (keys[static_cast<std::size_t>(q)] < keys[static_cast<std::size_t>(m)]) m = q;
    if (keys[static_cast<std::size_t>(m)] <= RequestKey - 1 && m != p) {
      std::rotate(keys.begin() + p, keys.begin() + m, keys.begin() + m + 1);
      std::rotate(order.begin() + p, order.begin() + m, order.begin() + m + 1);
    }
  }

  // Line i takes the line at order[i], cycle by cycle, one line held aside.
  auto at = [&window](int i) -> SkedLine& { return window.lines[static_cast<std::size_t>(i)]; };
  std::array<bool, WindowCapacity> placed{};
  for (int i = 0; i <= last; ++i) {
    if (placed[static_cast<std::size_t>(i)] || order[static_cast<std::size_t>(i)] == i) continue;
    SkedLine aside = std::move(at(i));
    int j = i;
    for (int k = order[static_cast<std::size_t>(j)]; k != i; k = order[static_cast<std::size_t>(j)]) {
      at(j) = std::move(at(k));
      placed[static_cast<std::size_t>(j)] = true;
      j = k;
    }
    at(j) = std::move(aside);
    placed[static_cast<std::size_t>(j)] = true;
  }
}

void OrientWindow(SkedWindow& window, std::string_view callText) {
  const std::string call(callText);  // the text may be a field of a line about to be turned
  for (int i = 0; i < window.lineCount; ++i) {
    SkedLine& line = window.lines[static_cast<std::size_t>(i)];
    if (line.callA == call) continue;
    std::swap(line.callA, line.callB);
    std::swap(line.passA, line.passB);
  }
}

bool AllPassMarks(const SkedWindow& upper, Side side) {
  for (int i = 0; i < upper.lineCount - 1; ++i) {
    const SkedLine& line = upper.lines[static_cast<std::size_t>(i)];
    if ((side == Side::A ? line.passA : line.passB).empty()) return false;
  }
  return true;
}

bool DatedSkedsPassed(const SkedWindow& upper) {
  for (int i = 0; i < upper.lineCount; ++i) {
    const SkedLine& line = upper.lines[static_cast<std::size_t>(i)];
    if (line.passA.empty() && (!line.month.empty() || !line.day.empty() || !line.time.empty())) return false;
  }
  return true;
}

}  // namespace nuv
