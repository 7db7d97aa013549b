#pragma once
// The changes line entry makes to the upper window: adding the typed sked,
// deleting one or all skeds, marking all as passed, repeating the last sked a
// day later, undoing the whole stay; the running count of the book as it will
// be; the clash check against skeds at nearly the same time; and the commit
// that writes the window back into the store. Nothing reaches the store before
// the commit.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/settings.h"
#include "platform/devices.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "skeds/sked_record.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"

namespace nuv {

inline constexpr int ClashListKept = 101;
inline constexpr std::size_t ClashTextWidth = 40;

// " A B MM DD HHMM FREQ " of a line seen from ownCall (the calls turned when
// ownCall is station B), cut to 40 characters as the list keeps it.
Text<ClashTextWidth> ClashText(const SkedLine& line, std::string_view ownCall);

// The skeds the last clash check found, in the order found. The first 101
// are kept; a check that finds more shows those.
class ClashList {
 public:
  ClashList() { entries_.reserve(ClashListKept); }
  void Clear() {
    entries_.clear();
    clashShown = 0;
  }
  // Leaves out a text already listed and the checked sked's own text.
  void Add(const Text<ClashTextWidth>& text, const Text<ClashTextWidth>& ownText);
  int clashCount() const { return static_cast<int>(entries_.size()); }
  const Text<ClashTextWidth>& Entry(int k) const { return entries_[static_cast<std::size_t>(k)]; }
  int clashShown = 0;  // the entry shown last, from 0

 private:
  std::vector<Text<ClashTextWidth>> entries_;
};

// What the cursor of the upper window, which line entry keeps, does after a
// change reordered or redrew the window.
enum class CursorMove : uint8_t {
  Stay,         // nothing to do
  ReloadField,  // the field under the cursor is taken afresh from its line
  ToEntryLine,  // a fresh stay's cursor on the entry line, then one step onto it
  UpToLine,     // a fresh stay's cursor on the entry line, then step by step up to `line`
};

struct AfterChange {
  CursorMove move = CursorMove::Stay;
  int line = 0;                  // UpToLine: the line the cursor ends on
  bool armLowerRefresh = false;  // the lower window follows after the idle ticks even without a line change
  bool leaveLineEntry = false;   // Enter on an untouched entry line ends line entry
};

class WindowChanges {
 public:
  WindowChanges(Console& console, const Settings& settings, SkedStore& store, SkedWindows& windows,
                MainScreen& screen, Clock& clock);
  WindowChanges(const WindowChanges&) = delete;
  WindowChanges& operator=(const WindowChanges&) = delete;

  // Store positions of the stored skeds deleted during this stay, in the order
  // of deletion (at most the 100 lines a window holds).
  std::vector<int16_t> deletedPositions;
  // The sked most recently added with Enter.
  SkedLine lastEntered;
  ClashList clashList;

  // A stay in line entry begins: no deletions, nothing entered.
  void StartStay();

  // Each change answers what the cursor must do next; line entry carries it
  // out. The field being edited must be stored into its line before Enter,
  // Alt+P and Alt+F10.
  //
  // Enter: adds a changed entry line as a new sked, or, in edit mode, only
  // re-sorts; the cursor returns to the entry line.
  AfterChange AddSked();
  AfterChange DeleteLine();
  AfterChange DeleteAll();
  AfterChange MarkAllPassed();
  AfterChange RepeatNextDay();
  // True when the operator confirmed; line entry then starts over.
  bool UndoAll();

  // skedCount() as it will be after the commit.
  int PendingSkedCount() const;
  // False after the notice when one more sked would take the window past 100
  // lines or the book past its capacity.
  bool RoomForNewSked();
  // Writes changed and new lines, then removes the deleted skeds; true when
  // the store changed.
  bool CommitUpperWindow();

  // Fills the clash list for the line; true when it found a clash.
  bool ClashCheck(const SkedLine& line);
  // Shows the clash entry shown last ("[k of m]"), with the chirps when asked.
  void ShowClash(bool chirp);
  // Ctrl+M: the next entry, after the last the first again; nothing with fewer than two.
  void ShowNextClash();

 private:
  SkedLine& EntryLine();
  void AppendEntryLine(std::string_view callA);
  AfterChange BackToEntryLine();
  bool Deleted(int position) const;

  Console& console_;
  const Settings& settings_;
  SkedStore& store_;
  SkedWindows& windows_;
  MainScreen& screen_;
  Clock& clock_;
};

}  // namespace nuv
