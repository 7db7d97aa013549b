#include "control/window_changes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/calendar.h"
#include "screen/dialogs.h"

namespace nuv {
namespace {

constexpr std::string_view CannotAdd = "Cannot add this sked.     Press <Esc>.";
constexpr std::string_view OkToProceed = "Ok to proceed [Y/n] ?";

SkedLine& LineAt(SkedWindow& window, int i) { return window.lines[static_cast<std::size_t>(i)]; }

}  // namespace

// Turning puts the own call first whichever side it is on, so the same sked gets the same text and
// ClashList::Add can tell a repeat. With ownCall K1, a line of W2 and K1 on 06 14 at 0300 gives "
// K1 W2 06 14 0300 " and then the frequency and a closing blank.
Text<ClashTextWidth> ClashText(const SkedLine& line, std::string_view ownCall) {
  bool turned = line.callB == ownCall;
  std::string_view first = turned ? line.callB : line.callA;
  std::string_view second = turned ? line.callA : line.callB;
  std::string text;
  text.reserve(48);
  for (std::string_view part : {first, second, std::string_view(line.month), std::string_view(line.day),
                                std::string_view(line.time), std::string_view(line.freq)}) {
    text.push_back(' ');
    text.append(part);
  }
  text.push_back(' ');
  return Text<ClashTextWidth>(text);
}

// A full list drops later finds, so the order in which ClashCheck calls this decides what the
// operator sees.
void ClashList::Add(const Text<ClashTextWidth>& text, const Text<ClashTextWidth>& ownText) {
  if (text == ownText || entries_.size() >= static_cast<std::size_t>(ClashListKept)) return;
  if (std::find(entries_.begin(), entries_.end(), text) != entries_.end()) return;
  entries_.push_back(text);
}

WindowChanges::WindowChanges(Console& console, const Settings& settings, SkedStore& store, SkedWindows& windows,
                             MainScreen& screen, Clock& clock)
    : console_(console),
      settings_(settings),
      store_(store),
      windows_(windows),
      screen_(screen),
      clock_(clock) {
  deletedPositions.reserve(WindowCapacity);
}

void WindowChanges::StartStay() {
  deletedPositions.clear();
  lastEntered = BlankLine();
}

// Needs at least one line in the window; with lineCount 0 the index would be -1.
SkedLine& WindowChanges::EntryLine() { return LineAt(windows_.upper, windows_.upper.lineCount - 1); }

// Writes one place past the current last line, so both callers ask RoomForNewSked first. The
// former entry line thereby becomes an ordinary sked line.
void WindowChanges::AppendEntryLine(std::string_view callA) {
  SkedWindow& upper = windows_.upper;
  SkedLine entry = BlankLine();
  entry.callA = callA;
  LineAt(upper, upper.lineCount) = entry;
  ++upper.lineCount;
}

// Sorted, drawn anew from its end, the cursor on the entry line's first field.
AfterChange WindowChanges::BackToEntryLine() {
  windows_.SortWindow(WhichWindow::Upper);
  windows_.RedrawUpperWindow();
  return {CursorMove::ToEntryLine, 0, false, false};
}

bool WindowChanges::RoomForNewSked() {
  // Counts the book as it will be after the commit, so skeds deleted in this stay already make
  // room for new ones.
  if (PendingSkedCount() >= StoreCapacity) {
    ConfirmDialog(console_, "The database is already at max. capacity!", CannotAdd);
    return false;
  }
  if (windows_.upper.lineCount >= WindowCapacity) {
    ConfirmDialog(console_, "Too many skeds for " + windows_.currentCall.str() + "!", CannotAdd);
    return false;
  }
  return true;
}

namespace {

// Every field the operator types is empty: an entry line typed and erased
// again is as untouched as one never typed in.
bool BlankEntry(const SkedLine& line) {
  return line.callB.empty() && line.month.empty() && line.day.empty() && line.time.empty() && line.freq.empty() &&
         line.passA.empty() && line.passB.empty() && line.notes.empty();
}

}  // namespace

AfterChange WindowChanges::AddSked() {
  SkedWindow& upper = windows_.upper;
  bool leave = false;
  // On an older line Enter adds nothing and goes straight to the sorting and redrawing. On the
  // entry line it either adds the sked or, when nothing is typed there, asks to leave line entry.
  if (upper.currentLine == upper.lineCount - 1) {
    if (!EntryLine().changed || BlankEntry(EntryLine())) {
      leave = true;
    } else {
      if (!RoomForNewSked()) return {};
      // Copied before AppendEntryLine, after which EntryLine() means the new blank line.
      lastEntered = EntryLine();
      windows_.LoadLowerWindow(lastEntered.callB);
      AppendEntryLine(windows_.currentCall);
      ++upper.topLine;
      ++upper.bottomLine;
    }
  }
  AfterChange after = BackToEntryLine();
  after.leaveLineEntry = leave;
  return after;
}

AfterChange WindowChanges::DeleteLine() {
  SkedWindow& upper = windows_.upper;
  // The entry line itself cannot be deleted, nor can a line outside the window.
  if (upper.currentLine >= upper.lineCount - 1 || upper.currentLine < 0) return {};
  if (!ConfirmDialog(console_, "About to delete a line!", OkToProceed)) return {};
  const int gone = upper.currentLine;
  // A sked added in this stay has no place in the store, so dropping its line is all there is to
  // do.
  if (LineAt(upper, gone).storeIndex >= 0) deletedPositions.push_back(LineAt(upper, gone).storeIndex);
  auto first = upper.lines.begin() + gone;
  std::move(first + 1, upper.lines.begin() + upper.lineCount, first);
  --upper.lineCount;

  windows_.RedrawUpperWindow();
  // The entry line took the deleted line's place: no step to make, but the
  // lower window still shows the deleted sked's partner.
  if (gone == upper.lineCount - 1) return {CursorMove::ToEntryLine, 0, true, false};
  return {CursorMove::UpToLine, gone, false, false};
}

AfterChange WindowChanges::DeleteAll() {
  SkedWindow& upper = windows_.upper;
  // Acts from two skeds upward; a single one is taken out with DeleteLine.
  if (upper.lineCount - 1 <= 1) return {};
  if (!ConfirmDialog(console_, "** About to delete all " + windows_.currentCall.str() + " skeds! **", OkToProceed))
    return {};
  for (int i = 0; i < upper.lineCount - 1; ++i)
    if (LineAt(upper, i).storeIndex >= 0) deletedPositions.push_back(LineAt(upper, i).storeIndex);
  // The entry line is moved to the front while lineCount still finds it; setting the count to 1
  // first would make EntryLine() the first sked.
  LineAt(upper, 0) = EntryLine();
  upper.lineCount = 1;
  windows_.RedrawUpperWindow();
  return {CursorMove::ToEntryLine, 0, false, false};
}

AfterChange WindowChanges::MarkAllPassed() {
  const char p = settings_.passCharacter;
  if (!ConfirmDialog(console_,
                     "About to tag " + std::string(1, p) + " for all " + windows_.currentCall.str() + " skeds!",
                     OkToProceed))
    return {};
  SkedWindow& upper = windows_.upper;
  for (int i = 0; i < upper.lineCount - 1; ++i) {
    SkedLine& line = LineAt(upper, i);
    // A mark already present is kept, whatever its character, and its line is not flagged as
    // changed for that reason.
    if (!line.passA.empty()) continue;
    line.passA = std::string(1, p);
    line.changed = true;
  }

  constexpr int PassAColumn = 48;
  const int rows = screen_.UpperLines();
  for (int row = 1; row <= rows; ++row) {
    const int line = upper.topLine + row - 1;
    if (line < 0 || line >= upper.lineCount - 1) continue;
    const auto cell = static_cast<char>(screen_.ReadUpperCell(PassAColumn, row) & 0xFF);
    // A pass mark the field editor has just blanked under the cursor was empty
    // and is tagged now too.
    const bool blanked = cell == ' ' && row == upper.cursorRow && upper.currentField == 6;
    if (cell == '_' || blanked) screen_.PutUpperChar(p, PassAColumn, row);
    if (cell != ' ' || blanked) screen_.TagUpperCell(PassAColumn, row);
  }
  // The field under the cursor may be a mark just set here, so it must be read again from its
  // line.
  return {CursorMove::ReloadField, 0, false, false};
}

AfterChange WindowChanges::RepeatNextDay() {
  const SkedLine& last = lastEntered;
  if (last.callA.empty() || last.callB.empty() || last.month.empty() || last.day.empty() || last.time.empty())
    return {};
  if (!RoomForNewSked()) return {};

  SkedRecord record = LineToRecord(last);
  const int year = SkedYear(record.month, record.day, clock_.Today(), SkedHappened::NotYet);
  record.day = static_cast<uint8_t>(record.day + 1);
  if (record.day > MonthLength(year, record.month)) {
    record.month = static_cast<uint8_t>(record.month + 1);
    record.day = 1;
    if (record.month > 12) record.month = 1;
  }
  EntryLine() = RecordToLine(record, -1);
  lastEntered = EntryLine();
  AppendEntryLine(lastEntered.callA);
  return BackToEntryLine();
}

// Only asks; the edited lines and deletedPositions stay until the caller starts over, and the
// store needs no undoing before a commit.
bool WindowChanges::UndoAll() {
  return ConfirmDialog(console_, "About to undo all changes to " + windows_.currentCall.str() + " skeds!",
                       OkToProceed);
}

// With 500 skeds stored, 2 new lines and 3 deletions it answers 499. Changed lines that are
// already stored do not alter the count.
int WindowChanges::PendingSkedCount() const {
  const SkedWindow& upper = windows_.upper;
  int pending = store_.skedCount();
  for (int i = 0; i < upper.lineCount - 1; ++i)
    if (upper.lines[static_cast<std::size_t>(i)].storeIndex < 0) ++pending;
  return pending - static_cast<int>(deletedPositions.size());
}

// Afterwards the lines' storeIndex values may no longer fit the store and deletedPositions is not
// emptied, so the window must be filled again and StartStay called before further changes.
bool WindowChanges::CommitUpperWindow() {
  bool changed = false;
  SkedWindow& upper = windows_.upper;
  // Writes first: the store positions the lines remember hold until the removals.
  for (int i = 0; i < upper.lineCount - 1; ++i) {
    SkedLine& line = LineAt(upper, i);
    // A new line is written even when its changed flag is not set, as a repeated sked's may not
    // be.
    if (line.storeIndex >= 0 && !line.changed) continue;
    line.stamp = StampNow(clock_);
    if (line.storeIndex >= 0) store_.StorePut(line.storeIndex, LineToRecord(line));
    else store_.StoreAppend(LineToRecord(line));
    changed = true;
  }
  // Deletions at 3, 7 and 5 are removed as 3, 6 and 4: taking out 3 lowers both others by one, and
  // taking out 6 leaves 4 alone.
  for (std::size_t k = 0; k < deletedPositions.size(); ++k) {
    const int16_t gone = deletedPositions[k];
    store_.StoreRemoveAt(gone);
    changed = true;
    // Every later record moved down one place.
    for (std::size_t later = k + 1; later < deletedPositions.size(); ++later)
      if (deletedPositions[later] > gone) --deletedPositions[later];
  }
  return changed;
}

bool WindowChanges::Deleted(int position) const {
  return std::find(deletedPositions.begin(), deletedPositions.end(), position) != deletedPositions.end();
}

bool WindowChanges::ClashCheck(const SkedLine& line) {
  // Emptied first, so that Ctrl+M never offers the clashes of an earlier check.
  clashList.Clear();
  const SkedWindow& upper = windows_.upper;
  if (upper.lineCount <= 1) return false;

  const Date today = clock_.Today();
  const double key = SkedDateKey(line, today);
  const std::string ownCall = line.callA.str();
  const Text<ClashTextWidth> ownText = ClashText(line, ownCall);
  auto within = [key](double other) { return key - SkedSpan < other && other < key + SkedSpan; };

  const SkedWindow& lower = windows_.lower;
  for (int i = 0; i < lower.lineCount; ++i) {
    const SkedLine& other = lower.lines[static_cast<std::size_t>(i)];
    if (within(SkedDateKey(LineToRecord(other), today))) clashList.Add(ClashText(other, ownCall), ownText);
  }
  for (int i = 0; i < upper.lineCount - 1; ++i) {
    const SkedLine& other = upper.lines[static_cast<std::size_t>(i)];
    if (within(SkedDateKey(LineToRecord(other), today))) clashList.Add(ClashText(other, ownCall), ownText);
  }
  if (!line.freq.empty()) {
    // The rest of the book counts only on the same frequency, and only near
    // the sked's date: the store's frequency and date index gives the records
    // of the days that can hold a clash, a superset checked below exactly as
    // before, in store order. A record's day key is its month's first day plus
    // the day less one plus its time, which the packed bytes keep under
    // DayFraction(255, 255); its year is one of three.
    std::vector<int16_t> candidates;
    const double latestTime = DayFraction(255, 255, 0);
    for (int month = 1; month <= 12; ++month) {
      int firstDay = 32;
      int lastDay = 0;
      for (int year : {today.year - 1, today.year, today.year + 1}) {
        const double first = DayNumber(year, month, 1);
        // Day d's key is first + d - 1 + time; a day either side for rounding.
        const double low = std::clamp(key - SkedSpan - latestTime - first, -64.0, 64.0);
        const double high = std::clamp(key + SkedSpan - first, -64.0, 64.0);
        const int from = std::max(static_cast<int>(std::floor(low)), 1);
        const int to = std::min(static_cast<int>(std::floor(high)) + 2, 31);
        if (from > to) continue;
        firstDay = std::min(firstDay, from);
        lastDay = std::max(lastDay, to);
      }
      store_.AddWithFreqOn(line.freq, month, firstDay, lastDay, candidates);
    }
    if (within(0)) store_.AddWithFreqOn(line.freq, SkedStore::Undated, 0, 0, candidates);
    store_.AddWithFreqOn(line.freq, SkedStore::OddDate, 0, 0, candidates);
    std::sort(candidates.begin(), candidates.end());

    // The day number of a date is worked out once per check: only a clash is unpacked.
    // A passed sked's date may lie in another year than a coming one's.
    std::array<std::array<std::array<double, 32>, 13>, 2> dayKeys{};
    std::array<std::array<std::array<bool, 32>, 13>, 2> known{};
    SkedRecord record;
    for (const int i : candidates) {
      const SkedStore::When when = store_.WhenOf(i);
      double other = 0;  // as SkedDateKey: 0 without month or without day
      if (when.month != 0 && when.day != 0) {
        if (when.month > 12 || when.day > 31) {
          store_.StoreGet(i, record);
          other = SkedDateKey(record, today);
        } else {
          const auto passed = static_cast<std::size_t>(when.happened == SkedHappened::Passed);
          auto& dayKey = dayKeys[passed][when.month][when.day];
          if (!known[passed][when.month][when.day]) {
            dayKey = DayNumber(SkedYear(when.month, when.day, today, when.happened), when.month, when.day);
            known[passed][when.month][when.day] = true;
          }
          other = dayKey + DayFraction(when.hour, when.minute, 0);
        }
      }
      if (!within(other) || Deleted(i)) continue;
      store_.StoreGet(i, record);
      clashList.Add(ClashText(RecordToLine(record, 1), ownCall), ownText);
    }
  }
  return clashList.clashCount() > 0;
}

void WindowChanges::ShowClash(bool chirp) {
  if (clashList.clashCount() == 0) return;
  screen_.ShowStatusMessage(clashList.Entry(clashList.clashShown), clashList.clashShown, clashList.clashCount(),
                            chirp);
}

void WindowChanges::ShowNextClash() {
  if (clashList.clashCount() < 2) return;
  // With 3 entries the index goes 0, 1, 2 and back to 0, so it stays valid for Entry until Clear
  // resets it.
  clashList.clashShown = (clashList.clashShown + 1) % clashList.clashCount();
  ShowClash(false);
}

}  // namespace nuv
