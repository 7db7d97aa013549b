#pragma once
// Line entry and edit mode: the stay in the upper window from Enter at the
// call prompt to the commit. New skeds are typed field by field into the
// entry line at the bottom; moving up onto an earlier line edits it. The
// cursor step, the field editor hand-over, the three panes that follow the
// sked under the cursor (moon figures, station boxes, frequencies), the
// delayed refresh of the lower window and the common window live here; the
// changes to the window and their commit are window_changes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "common/settings.h"
#include "platform/devices.h"
#include "screen/console.h"
#include "screen/eme_details_box.h"
#include "screen/main_screen.h"
#include "skeds/freq_list.h"
#include "skeds/sked_record.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"
#include "control/rotator_control.h"
#include "control/window_changes.h"
#include "skeds/directory.h"

namespace nuv {

// The eight fields of a line in Tab order (station A is the current call and
// not a field): screen column in the window and width.
struct LineField {
  int column;
  int width;
};
inline constexpr int LineFieldCount = 8;
inline constexpr std::array<LineField, LineFieldCount> LineFields{{
    {15, 11},  // 1 callB
    {28, 2},   // 2 month
    {32, 2},   // 3 day
    {36, 4},   // 4 time
    {42, 4},   // 5 freq
    {48, 1},   // 6 passA
    {51, 1},   // 7 passB
    {54, 25},  // 8 notes
}};

// The text of field 1 to 8 of a line, and storing into it (cut to the field's width).
std::string_view FieldText(const SkedLine& line, int field);
void SetFieldText(SkedLine& line, int field, std::string_view text);

class LineEntryEditor {
 public:
  LineEntryEditor(Console& console, Settings& settings, SkedStore& store, SkedWindows& windows,
                  const Directory& directory, const FreqList& freqList, MainScreen& screen, Clock& clock);
  LineEntryEditor(const LineEntryEditor&) = delete;
  LineEntryEditor& operator=(const LineEntryEditor&) = delete;

  // The whole stay for the call, up to the commit and the save of the book,
  // which clears skipLineEntry. With the flag set (a Sort Call wildcard
  // search) the station is only shown and nothing is committed.
  void LineEntry(std::string_view call, bool& skipLineEntry);
  void LineEntry(std::string_view call);

  // The single cursor step every key of line entry goes through.
  void MoveCursor(int line, int field, bool arm);
  // The cursor state of a fresh stay, on the entry line; a MoveCursor to the
  // entry line then completes the step.
  void PlaceOnEntryLine();

  // Hands the field under the cursor to the field editor with the first key;
  // answers the key that ended the editing.
  KeyCode EditCurrentField(KeyCode firstKey);
  // F2: the moon figures of both stations of the line.
  void SkyFigures(const SkedLine& line);
  // F3: the directory boxes of both stations (forced: even for the pair shown
  // last). The call prompt shows its station's box here too.
  void StationInfo(const SkedLine& line, bool forced);
  // F4: the sked frequencies of both stations, when the frequency list was loaded.
  void FrequencyPane(const SkedLine& line);
  // Alt+F1: the common window calculator for the line.
  void CommonWindowFor(const SkedLine& line);
  // Ctrl+F2 (or F12): the EME details box for the line, drawn over the screen.
  void EmeDetailsFor(const SkedLine& line);
  bool EmeDetailsOpen() const { return emeBoxOpen_; }

  // Alt+T starts and stops tracking with this (without it the key does nothing).
  void TrackWith(RotatorControl& rotator) { rotator_ = &rotator; }

  WindowChanges& changes() { return changes_; }
  const std::string& editBuffer() const { return editBuffer_; }
  bool refreshArmed() const { return refreshArmed_; }

 private:
  // Stores the field being edited into its line (marking the line changed
  // when it differs) without a cursor step.
  void StoreField();
  // Takes the field under the cursor afresh from its line and puts the
  // cursor back into it.
  void ReloadField();
  // The lower window is to follow the current line after the idle ticks.
  void ArmLowerRefresh();
  // Carries out what a change to the window answered.
  void Follow(const AfterChange& after);

  void StartStay(const std::string& call);
  void OpenStay();
  std::optional<KeyCode> PollKey();
  // PollKey with the EME details box, when open, drawn for the current line
  // during the wait only: everything else draws with the box out of the way.
  std::optional<KeyCode> PollKeyUnderBox();
  bool RefreshDue() const;
  // Acts on one key of the table; true when it was Tab or Shift+Tab.
  bool Act(KeyCode key, const std::string& call);
  void OpenEntryLineBelow();
  SkedLine& CurrentLine();
  SkedLine& EntryLine();
  bool OnEntryLine() const;
  // A copy of the line with the field being edited as the editor holds it.
  SkedLine WithEdit(const SkedLine& line) const;
  void NoteDirectoryChange();
  void LookUp(DirEntry& entry, Text<11>& lookedUp, const Text<11>& call, bool stale) const;

  Console& console_;
  Settings& settings_;
  SkedStore& store_;
  SkedWindows& windows_;
  const Directory& directory_;
  const FreqList& freqList_;
  MainScreen& screen_;
  Clock& clock_;
  WindowChanges changes_;
  RotatorControl* rotator_ = nullptr;

  std::string editBuffer_;     // the field under the cursor while it is edited
  std::string fieldOldValue_;  // its value when the cursor arrived
  bool refreshArmed_ = false;
  uint32_t refreshStamp_ = 0;
  bool leaveRequested_ = false;
  bool leftWithEnter_ = false;
  bool hungUp_ = false;

  // The sky pane's and the station boxes' own looked-up entries; stale after a
  // directory change until each has looked its stations up again.
  DirEntry skyA_, skyB_;
  Text<11> skyCallA_, skyCallB_;
  bool skyStale_ = true;
  DirEntry infoA_, infoB_;
  Text<11> infoCallA_, infoCallB_;
  bool infoStale_ = true;

  // The EME details box: whether it is wanted, and the box with the cells under it.
  bool emeBoxOpen_ = false;
  int emePage_ = 0;  // of the EME details box
  EmeDetailsBox emeBox_{console_};
};

}  // namespace nuv
