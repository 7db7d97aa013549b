/*
 * Runs a stay in line entry: the upper window is loaded for a station, its last line being the
 * entry line, and a loop takes keys until one asks to leave; then the changes are committed and
 * saved. Typing goes into an edit buffer for one field, and the next cursor step stores it in the
 * window's line and loads the buffer for the new field. Adding, deleting and marking skeds is left
 * to changes_, whose answers tell the cursor where to go. The panes follow the current line, with
 * directory look-ups kept between calls.
 */
#include "control/line_entry.h"

#include <span>
#include <vector>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "screen/common_window_screen.h"
#include "screen/help_screens.h"
#include "skeds/book_file.h"
#include "sky/eme_details.h"
#include "sky/locator.h"
#include "sky/moon.h"
#include "sky/polarisation.h"
#include "sky/station_pointing.h"
#include "screen/file_failures.h"

namespace nuv {
namespace {

// Two ticks of the 18.2-per-second clock without a cursor step to another
// line, about 0.1 s, before the lower window follows.
constexpr uint32_t RefreshTicks = 2;

bool HasDateAndTime(const SkedLine& line) {
  return !line.month.empty() && !line.day.empty() && !line.time.empty();
}

// Keys the field editor takes as its first key.
bool StartsEditing(KeyCode key) {
  return (key >= 32 && key <= 122) || key == Key::Backspace || key == Key::Home || key == Key::Left ||
         key == Key::Right || key == Key::Ins;
}

// Fields count from 1 and the table from 0. Field 0 would become a huge index, so a number must be
// wrapped into 1 to LineFieldCount before it gets here, as MoveCursor does.
const LineField& FieldOf(int field) { return LineFields[static_cast<std::size_t>(field - 1)]; }

}  // namespace

// The view points into the line, so callers copy it before the line changes. Station A has no
// field number, as it stays the same for the whole stay; an unknown number gives an empty text.
std::string_view FieldText(const SkedLine& line, int field) {
  switch (field) {
    case 1: return line.callB;
    case 2: return line.month;
    case 3: return line.day;
    case 4: return line.time;
    case 5: return line.freq;
    case 6: return line.passA;
    case 7: return line.passB;
    case 8: return line.notes;
    default: return {};
  }
}

void SetFieldText(SkedLine& line, int field, std::string_view text) {
  switch (field) {
    case 1: line.callB = text; break;
    case 2: line.month = text; break;
    case 3: line.day = text; break;
    case 4: line.time = text; break;
    case 5: line.freq = text; break;
    case 6: line.passA = text; break;
    case 7: line.passB = text; break;
    case 8: line.notes = text; break;
    default: break;
  }
}

LineEntryEditor::LineEntryEditor(Console& console, Settings& settings, SkedStore& store, SkedWindows& windows,
                                 const Directory& directory, const FreqList& freqList, MainScreen& screen,
                                 Clock& clock)
    : console_(console),
      settings_(settings),
      store_(store),
      windows_(windows),
      directory_(directory),
      freqList_(freqList),
      screen_(screen),
      clock_(clock),
      changes_(console, settings, store, windows, screen, clock) {}

void LineEntryEditor::LineEntry(std::string_view call) {
  bool skipLineEntry = false;
  LineEntry(call, skipLineEntry);
}

// With skipLineEntry set the station is loaded and shown, and the call returns with the flag still
// set; a full stay clears it at the end.
void LineEntryEditor::LineEntry(std::string_view call, bool& skipLineEntry) {
  const std::string c(call);
  StartStay(c);
  if (skipLineEntry) return;
  OpenStay();

  leaveRequested_ = false;
  leftWithEnter_ = false;
  while (!leaveRequested_) {
    screen_.ShowPrompt(OnEntryLine() ? 2 : 3);
    screen_.ShowSkedCount(changes_.PendingSkedCount());
    screen_.ShowPaneFlags(false);
    bool fieldStep = false;
    if (std::optional<KeyCode> key = PollKeyUnderBox()) {
      KeyCode k = *key;
      if (StartsEditing(k)) {
        // The editor returns the key that ended the edit, so one turn both takes the typing and
        // acts on, say, the Tab after it.
        HangUpAsKey handOver(console_);
        k = EditCurrentField(k);
      }
      fieldStep = Act(k, c);
    }
    // A Tab from the call of station B lands on field 2, which loads the lower window for that
    // call at once; moves to another line wait for the armed refresh instead.
    if ((fieldStep && windows_.upper.currentField == 2) || RefreshDue()) {
      // Boxes shown for this line would have the new lower window drawn
      // under them and the old one put back when they close.
      const bool boxesShown = screen_.StationBoxesShown();
      screen_.CloseStationBoxes();
      windows_.LoadLowerWindow(CurrentLine().callB);
      refreshArmed_ = false;
      if (settings_.alwaysShowPersonals || boxesShown) StationInfo(CurrentLine(), true);
    }
    screen_.PaintCallField(windows_.DatedSkedsPassed());
  }

  SkedWindow& upper = windows_.upper;
  // In a window that is not scrolled away, a step onto the cursor's own place stores the field
  // still in the edit buffer, so the commit below sees it.
  MoveCursor(upper.currentLine, upper.currentField, true);
  screen_.UnbarLine(upper.cursorRow, windows_.AllPassMarks(Side::A), windows_.AllPassMarks(Side::B));
  if (!leftWithEnter_) {
    // Esc drops only what was typed into the entry line.
    SkedLine entry = BlankLine();
    entry.callA = c;
    upper.lines[static_cast<std::size_t>(upper.lineCount - 1)] = entry;
    windows_.SortWindow(WhichWindow::Upper);
    windows_.RedrawUpperWindow();
  }
  if (settings_.alwaysShowFrequencies) screen_.ShowFreqPane("", "");
  if (settings_.alwaysShowAzEl) screen_.ShowSkyPane({});
  if (settings_.alwaysShowPersonals) screen_.CloseStationBoxes();

  if (changes_.CommitUpperWindow()) SaveUntilDone(console_, [this] { SkedFileSave(store_, settings_.SkedFileName()); });
  // The stop comes after the commit and the save, so a hang-up keeps the changes of the stay.
  if (hungUp_) throw ProgramStop{0, ""};
  windows_.LoadLowerWindow("");
  skipLineEntry = false;
}

// The order matters: the window is loaded first, then the edit buffer is taken from its entry
// line, and MoveCursor comes last because it stores that buffer into the current line. With a
// buffer from the stay before, it would overwrite a field of the new window. The station boxes use
// EntryLine, as currentLine is set only afterwards.
void LineEntryEditor::StartStay(const std::string& call) {
  emeBoxOpen_ = false;
  windows_.LoadUpperWindow(call);
  if (settings_.alwaysShowPersonals && windows_.upper.lineCount > 0) StationInfo(EntryLine(), true);
  PlaceOnEntryLine();
  changes_.StartStay();
  MoveCursor(windows_.upper.lineCount - 1, 1, true);
}

void LineEntryEditor::OpenStay() {
  leaveRequested_ = false;
  if (settings_.alwaysShowPersonals) StationInfo(CurrentLine(), true);
  if (!windows_.DatedSkedsPassed()) screen_.PaintCallField(false);
}

// With nothing armed the read blocks. While the lower-window refresh is armed,
// the keyboard is watched only until it falls due, so that it happens without
// a key; a key waiting then is taken first.
std::optional<KeyCode> LineEntryEditor::PollKey() {
  HangUpAsKey handOver(console_);
  DutiesAwake awake(console_);
  if (!refreshArmed_) return console_.ReadKeyCode();
  if (RefreshDue()) {
    if (console_.KeyWaiting()) return console_.ReadKeyCode();
    return std::nullopt;
  }
  // One wait: a key that came before it ends it at once.
  const uint32_t ticksLeft = RefreshTicks - (clock_.Ticks() - refreshStamp_);
  // Rounded up to whole milliseconds so that the wait does not end just short of the tick: 2 ticks
  // are 109.9 ms, and (20000 + 181) / 182 gives 110; 1 tick gives 55.
  const auto milliseconds = static_cast<int>((ticksLeft * 10000 + 181) / 182);
  if (console_.WaitForKey(milliseconds)) return console_.ReadKeyCode();
  return std::nullopt;
}

// The EME box is on screen just for the wait. It is drawn anew before each read, so it follows the
// cursor and the text being typed, and is closed before the key is acted on, so that nothing is
// painted under it.
std::optional<KeyCode> LineEntryEditor::PollKeyUnderBox() {
  if (emeBoxOpen_) EmeDetailsFor(CurrentLine());
  std::optional<KeyCode> key = PollKey();
  emeBox_.Close();
  return key;
}

bool LineEntryEditor::RefreshDue() const {
  return refreshArmed_ && clock_.Ticks() - refreshStamp_ >= RefreshTicks;
}

bool LineEntryEditor::Act(KeyCode key, const std::string& call) {
  SkedWindow& upper = windows_.upper;
  switch (key) {
    case Key::Tab:
      MoveCursor(upper.currentLine, upper.currentField + 1, true);
      return true;
    case Key::ShiftTab:
      MoveCursor(upper.currentLine, upper.currentField - 1, true);
      return true;
    case Key::Up: MoveCursor(upper.currentLine - 1, upper.currentField, true); break;
    case Key::Down: MoveCursor(upper.currentLine + 1, upper.currentField, true); break;
    case Key::Enter: {
      // Stores the field under the cursor first, so that the sked is added with the text just
      // typed.
      MoveCursor(upper.currentLine, upper.currentField, true);
      const AfterChange after = changes_.AddSked();
      Follow(after);
      if (after.leaveLineEntry) {
        leaveRequested_ = true;
        leftWithEnter_ = true;
      }
      break;
    }
    case Key::Esc:
      // An open EME details box takes the first Esc.
      if (emeBoxOpen_) emeBoxOpen_ = false;
      else leaveRequested_ = true;
      break;
    // The terminal is gone or the system is shutting down: leave as Esc
    // does (dropping only a half-typed entry line), save, then end.
    case Key::HangUp:
      leaveRequested_ = true;
      hungUp_ = true;
      break;
    case Key::Del: Follow(changes_.DeleteLine()); break;
    case Key::CtrlD: Follow(changes_.DeleteAll()); break;
    case Key::CtrlU:
      if (changes_.UndoAll()) {
        StartStay(call);
        OpenStay();
      }
      break;
    case Key::AltP:
      // The field under the cursor may be a pass mark: it must not put the
      // old mark back at the next cursor step.
      StoreField();
      Follow(changes_.MarkAllPassed());
      break;
    case Key::AltF10:
      // An edit in progress on another line is kept: the cursor goes back to
      // the entry line afresh.
      StoreField();
      Follow(changes_.RepeatNextDay());
      break;
    case Key::CtrlM: changes_.ShowNextClash(); break;
    case Key::F1: ShowHelp(console_, screen_.OwnCall()); break;
    case Key::F2: SkyFigures(CurrentLine()); break;
    case Key::F3: StationInfo(CurrentLine(), true); break;
    case Key::F4: FrequencyPane(CurrentLine()); break;
    case Key::F5: windows_.ScrollWindow(WhichWindow::Upper, ScrollDirection::Up); break;
    case Key::F6: windows_.ScrollWindow(WhichWindow::Upper, ScrollDirection::Down); break;
    case Key::F7: windows_.ScrollWindow(WhichWindow::Lower, ScrollDirection::Up); break;
    case Key::F8: windows_.ScrollWindow(WhichWindow::Lower, ScrollDirection::Down); break;
    case Key::AltF1: CommonWindowFor(CurrentLine()); break;
    // F12 for the terminals that send no Ctrl+F2.
    case Key::CtrlF2:
    case Key::F12:
      emeBoxOpen_ = !emeBoxOpen_;
      emePage_ = 0;
      break;
    // The pages of an open EME details box.
    case Key::PgUp: emePage_ = 0; break;
    case Key::PgDn:
      if (emeBoxOpen_) emePage_ = 1;
      break;
    case Key::AltT:
      if (rotator_) rotator_->Toggle();
      break;
    case Key::AltF2:
      settings_.alwaysShowAzEl = !settings_.alwaysShowAzEl;
      screen_.ShowSkyPane({});
      if (settings_.alwaysShowAzEl) SkyFigures(CurrentLine());
      break;
    case Key::AltF3:
      settings_.alwaysShowPersonals = !settings_.alwaysShowPersonals;
      screen_.CloseStationBoxes();
      if (settings_.alwaysShowPersonals) StationInfo(CurrentLine(), true);
      break;
    case Key::AltF4:
      settings_.alwaysShowFrequencies = !settings_.alwaysShowFrequencies;
      screen_.ShowFreqPane("", "");
      if (settings_.alwaysShowFrequencies) FrequencyPane(CurrentLine());
      break;
    default: break;
  }
  return false;
}

SkedLine& LineEntryEditor::EntryLine() {
  return windows_.upper.lines[static_cast<std::size_t>(windows_.upper.lineCount - 1)];
}

SkedLine& LineEntryEditor::CurrentLine() {
  return windows_.upper.lines[static_cast<std::size_t>(windows_.upper.currentLine)];
}

bool LineEntryEditor::OnEntryLine() const { return windows_.upper.currentLine == windows_.upper.lineCount - 1; }

// The text is written back in any case, but the line counts as changed just when it differs from
// what the field held when loaded: typing the same time over itself changes nothing. Setting
// fieldOldValue_ afterwards closes the edit, so WithEdit no longer sees one.
void LineEntryEditor::StoreField() {
  SkedWindow& upper = windows_.upper;
  if (upper.currentLine < 0 || upper.currentLine >= upper.lineCount) return;
  SkedLine& line = CurrentLine();
  SetFieldText(line, upper.currentField, editBuffer_);
  if (editBuffer_ != fieldOldValue_) {
    line.changed = true;
    fieldOldValue_ = editBuffer_;
  }
}

// For a line that was changed under the cursor: without a fresh buffer the next StoreField would
// put the old text back. The cursor goes behind the last character.
void LineEntryEditor::ReloadField() {
  const SkedWindow& upper = windows_.upper;
  editBuffer_ = FieldText(CurrentLine(), upper.currentField);
  fieldOldValue_ = editBuffer_;
  screen_.MoveToUpper(FieldOf(upper.currentField).column + static_cast<int>(editBuffer_.size()), upper.cursorRow);
}

// The field is taken from the entry line itself, so that the first step
// stores nothing stale into it.
void LineEntryEditor::PlaceOnEntryLine() {
  SkedWindow& upper = windows_.upper;
  upper.cursorRow = screen_.UpperLines();
  upper.currentLine = upper.lineCount - 1;
  upper.scrolledAway = false;
  editBuffer_ = FieldText(CurrentLine(), upper.currentField);
  fieldOldValue_ = editBuffer_;
}

// Arming again restarts the count, so running quickly through several lines loads the lower window
// once, for the line the cursor stops on.
void LineEntryEditor::ArmLowerRefresh() {
  refreshArmed_ = true;
  refreshStamp_ = clock_.Ticks();
}

void LineEntryEditor::Follow(const AfterChange& after) {
  SkedWindow& upper = windows_.upper;
  switch (after.move) {
    case CursorMove::Stay: break;
    case CursorMove::ReloadField: ReloadField(); break;
    case CursorMove::ToEntryLine:
      PlaceOnEntryLine();
      MoveCursor(upper.lineCount - 1, 1, true);
      break;
    case CursorMove::UpToLine:
      PlaceOnEntryLine();
      while (upper.currentLine > after.line) MoveCursor(upper.currentLine - 1, 1, upper.currentLine - 1 == after.line);
      break;
  }
  if (after.armLowerRefresh) ArmLowerRefresh();
}

// Leaving a typed entry line upwards keeps its sked, unsorted, and opens a new
// entry line; the window, which shows its last lines, brings it in at the bottom.
void LineEntryEditor::OpenEntryLineBelow() {
  // Writes one past the last line, so RoomForNewSked must have said yes. The added line scrolls
  // the window by one row: topLine and bottomLine go up by one, and the old entry line, still the
  // current one, is now a row higher.
  SkedWindow& upper = windows_.upper;
  SkedLine entry = BlankLine();
  entry.callA = upper.lines[0].callA;
  upper.lines[static_cast<std::size_t>(upper.lineCount)] = entry;
  ++upper.lineCount;
  screen_.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, entry, windows_.AllPassMarks(Side::A),
                       windows_.AllPassMarks(Side::B));
  ++upper.topLine;
  ++upper.bottomLine;
  --upper.cursorRow;
}

// Leaves the current field for the given one, storing, scrolling and repainting on the way. A step
// may span one line at most, as cursorRow moves by a single row whatever the distance. Called with
// the cursor's own position, it serves to store the field and check for clashes. A line out of
// range stores and moves nothing, but the panes are still brought up to date.
void LineEntryEditor::MoveCursor(int line, int field, bool arm) {
  console_.platform().keyboard.DiscardKeys();
  SkedWindow& upper = windows_.upper;
  if (line != upper.currentLine) screen_.ClearStatusMessage();
  if (upper.currentField == 6 || upper.currentField == 7) {
    // The line painter shows an empty pass mark as "_"; the editor blanked it.
    const int column = FieldOf(upper.currentField).column;
    if ((screen_.ReadUpperCell(column, upper.cursorRow) & 0xFF) == ' ')
      screen_.PutUpperChar('_', column, upper.cursorRow);
  }
  const bool boxesShown = screen_.StationBoxesShown();
  screen_.CloseStationBoxes();
  // Taken from the step as asked, before line and field are corrected. A line out of range counts
  // too, as no refresh will follow to bring back the boxes closed just above.
  const bool fieldChanges = field != upper.currentField || line < 0 || line > upper.lineCount - 1;
  if (upper.scrolledAway) {
    PlaceOnEntryLine();
    windows_.RedrawUpperWindow();
    line = upper.lineCount - 1;
    field = 1;
  }

  if (line >= 0 && line <= upper.lineCount - 1) {
    // Must come before the test for station B, as a call just typed is still in the edit buffer
    // alone.
    StoreField();
    if (line < upper.currentLine && OnEntryLine() && !CurrentLine().callB.empty()) {
      if (changes_.RoomForNewSked()) {
        OpenEntryLineBelow();
      } else {
        line = upper.currentLine;
        field = upper.currentField;
      }
    }
    const bool passA = windows_.AllPassMarks(Side::A);
    const bool passB = windows_.AllPassMarks(Side::B);
    screen_.UnbarLine(upper.cursorRow, passA, passB);
    if (field > LineFieldCount) field = 1;
    if (field < 1) field = LineFieldCount;
    if (line != upper.currentLine) upper.cursorRow += line < upper.currentLine ? -1 : 1;

    const int rows = screen_.UpperLines();
    if (upper.cursorRow == 0 && line < upper.currentLine) {
      // Above the window's first row: it scrolls with the cursor held there.
      screen_.ShowSkedLine(WhichWindow::Upper, LinePlacement::InsertedAtTop,
                           upper.lines[static_cast<std::size_t>(upper.currentLine - 1)], passA, passB);
      upper.cursorRow = 1;
      --upper.topLine;
      --upper.bottomLine;
    }
    if (upper.currentLine < upper.lineCount - rows && line > upper.currentLine) {
      // Back down while the window does not yet show its last lines.
      screen_.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom,
                           upper.lines[static_cast<std::size_t>(upper.currentLine + rows)], passA, passB);
      upper.cursorRow = 1;
      ++upper.topLine;
      ++upper.bottomLine;
    }
    screen_.BarLine(upper.cursorRow);
    if (arm && line != upper.currentLine) ArmLowerRefresh();
    screen_.ShowWindowCount(WhichWindow::Upper, upper.lineCount);
    // A step within the line, or Enter, checks it for clashes; currentLine still names the line
    // left, so this has to precede its update.
    if (line == upper.currentLine && changes_.ClashCheck(CurrentLine())) changes_.ShowClash(true);

    upper.currentLine = line;
    upper.currentField = field;
    editBuffer_ = FieldText(CurrentLine(), field);
    fieldOldValue_ = editBuffer_;
    screen_.ShowWindowMark(WhichWindow::Upper, static_cast<int8_t>(upper.topLine));
    screen_.MoveToUpper(FieldOf(field).column + static_cast<int>(editBuffer_.size()), upper.cursorRow);
  }

  const SkedLine& current = CurrentLine();
  if (settings_.alwaysShowFrequencies) FrequencyPane(current);
  else screen_.ShowFreqPane("", "");
  if (settings_.alwaysShowAzEl) SkyFigures(current);
  else screen_.ShowSkyPane({});
  if (settings_.alwaysShowPersonals && fieldChanges) {
    StationInfo(current, true);
  } else if (settings_.alwaysShowPersonals && boxesShown && refreshArmed_) {
    // The boxes go with the lower window: as they were until its refresh.
    screen_.ShowStationBoxes(infoA_, infoB_);
  }
}

KeyCode LineEntryEditor::EditCurrentField(KeyCode firstKey) {
  // The key that opens the editor is put in upper case and a comma made ";" here; codes from 128
  // up are passed on as they are. The typed text stays in editBuffer_, and the line is untouched
  // until StoreField.
  if (firstKey < 128) firstKey = static_cast<unsigned char>(UpperChar(CommaToSemicolon(static_cast<char>(firstKey))));
  const SkedWindow& upper = windows_.upper;
  const LineField& field = FieldOf(upper.currentField);
  DutiesAwake awake(console_);
  return screen_.EditLineField(field.column, upper.cursorRow, field.width, editBuffer_, firstKey);
}

// Lets the panes work with the text typed so far, without storing it or marking the line as
// changed.
SkedLine LineEntryEditor::WithEdit(const SkedLine& line) const {
  SkedLine copy = line;
  if (editBuffer_ != fieldOldValue_) SetFieldText(copy, windows_.upper.currentField, editBuffer_);
  return copy;
}

// A directory change makes both panes look their stations up again, however
// many of them run before the other.
void LineEntryEditor::NoteDirectoryChange() {
  if (!windows_.directoryChanged) return;
  skyStale_ = true;
  infoStale_ = true;
  windows_.directoryChanged = false;
}

// entry and lookedUp form a cache of one call. A call that is not found is remembered as well, and
// is not looked up again until the call or the directory changes.
void LineEntryEditor::LookUp(DirEntry& entry, Text<11>& lookedUp, const Text<11>& call, bool stale) const {
  if (!stale && lookedUp == call) return;
  entry = DirEntry{};
  entry.call = call;
  // An empty call is no station, whatever a blank directory line holds.
  if (!call.empty()) directory_.DirLookup(entry);
  lookedUp = call;
}

void LineEntryEditor::SkyFigures(const SkedLine& line) {
  const SkedLine copy = WithEdit(line);
  NoteDirectoryChange();
  SkyPaneFigures figures;
  if (HasDateAndTime(copy)) {
    const SkedMoment when = SkedMomentOf(copy.month, copy.day, copy.time, clock_.Today(), HappenedOf(copy));
    LookUp(skyA_, skyCallA_, copy.callA, skyStale_);
    LookUp(skyB_, skyCallB_, copy.callB, skyStale_);
    skyStale_ = false;

    std::string angleA, angleB;
    // A station without a locator keeps blank figures and an empty angle; the other still gets its
    // own, and PathFigures is given both angles as they are.
    if (!skyA_.locator.empty()) {
      PointingTexts a = StationPointing(skyA_.latText, skyA_.lonText, when);
      figures.azA = a.azimuth;
      figures.elA = a.elevation;
      angleA = a.polarisation;
    }
    if (!skyB_.locator.empty()) {
      PointingTexts b = StationPointing(skyB_.latText, skyB_.lonText, when);
      figures.azB = b.azimuth;
      figures.elB = b.elevation;
      angleB = b.polarisation;
    }
    PathTexts path = PathFigures(angleA, angleB);
    figures.pol = path.pol;
    figures.mnr = path.mnr;
  }
  screen_.ShowSkyPane(figures);
}

void LineEntryEditor::StationInfo(const SkedLine& line, bool forced) {
  NoteDirectoryChange();
  // A forced call redraws even when nothing changed, for boxes that were closed in between; its
  // look-ups still come from the cache while the calls are the same.
  if (!forced && !infoStale_ && line.callA == infoCallA_ && line.callB == infoCallB_) return;
  LookUp(infoA_, infoCallA_, line.callA, infoStale_);
  LookUp(infoB_, infoCallB_, line.callB, infoStale_);
  infoStale_ = false;
  screen_.ShowStationBoxes(infoA_, infoB_);
}

void LineEntryEditor::FrequencyPane(const SkedLine& line) {
  if (!freqList_.Loaded()) return;
  LineFrequencies found = freqList_.FreqOfLine(line.callA, line.callB);
  screen_.ShowFreqPane(found.freqA, found.freqB);
}

void LineEntryEditor::CommonWindowFor(const SkedLine& line) {
  const SkedLine copy = WithEdit(line);
  // Run for its look-ups: with a date and time it fills skyA_ and skyB_, which are handed to the
  // window below.
  SkyFigures(line);
  // The taken marks see the line as it is being edited.
  const SkedWindow& upper = windows_.upper;
  std::vector<SkedLine> upperLines(upper.lines.begin(), upper.lines.begin() + upper.lineCount);
  const auto current = static_cast<std::size_t>(upper.currentLine);
  if (current < upperLines.size()) upperLines[current] = copy;
  const SkedWindow& lower = windows_.lower;
  OpenCommonWindow(console_, copy, skyA_, skyB_, upperLines,
                   std::span<const SkedLine>(lower.lines.data(), static_cast<std::size_t>(lower.lineCount)), clock_);
}

void LineEntryEditor::EmeDetailsFor(const SkedLine& line) {
  const SkedLine copy = WithEdit(line);
  NoteDirectoryChange();
  EmeBoxTexts texts;
  // Without a date and time the box has a note alone, shown as page 0; emePage_ is kept for when
  // figures return.
  if (!HasDateAndTime(copy)) {
    texts.title = " EME details ";
    texts.note = "needs date and time";
    emeBox_.Show(texts, 0);
    return;
  }
  const SkedMoment when = SkedMomentOf(copy.month, copy.day, copy.time, clock_.Today(), HappenedOf(copy));
  // The sky pane's entries: looked up once for both, as the common window does.
  LookUp(skyA_, skyCallA_, copy.callA, skyStale_);
  LookUp(skyB_, skyCallB_, copy.callB, skyStale_);
  skyStale_ = false;
  LineFrequencies listed;
  if (freqList_.Loaded()) listed = freqList_.FreqOfLine(copy.callA, copy.callB);
  const SkedFrequency frequency = ChooseSkedFrequency(copy.freq, listed.freqA, listed.freqB);
  // A station not found, or found without a place, has no figures, and the
  // path none either; the Moon's own figures stay.
  auto place = [](const DirEntry& entry) -> std::optional<GroundStation> {
    if (entry.locator.empty()) return std::nullopt;
    return DirectoryPosition(entry.latText, entry.lonText);
  };
  auto station = [](const Text<11>& call, const DirEntry& entry, const std::optional<GroundStation>& at,
                    std::string_view noCall) {
    EmeBoxStation s{call.str(), {}};
    // The order of the tests counts: at is empty for a station not in the directory too, so the
    // missing position is tested last. A blank station A gets an empty note, a blank B "no call".
    if (call.empty()) s.note = noCall;
    else if (entry.locator.empty()) s.note = "not in directory";
    else if (!at) s.note = NoPositionNote;
    return s;
  };
  const std::optional<GroundStation> placeA = place(skyA_), placeB = place(skyB_);
  const EmeDetails details =
      EmeDetailsAt(placeA, placeB, {when.year, when.month, when.day, when.hour, when.minute, 0}, frequency);
  texts = EmeBoxTextsOf(details, station(copy.callA, skyA_, placeA, ""), station(copy.callB, skyB_, placeB, "no call"));
  auto two = [](int value) { return PadLeft(IntToText(value), '0', 2); };
  // Title and note are set after EmeBoxTextsOf, whose result has replaced all of texts. Hour 9 and
  // minute 5 read 0905.
  texts.title = " EME " + IntToText(when.year) + "-" + two(when.month) + "-" + two(when.day) + " " + two(when.hour) +
                two(when.minute) + " ";
  if (!details.valid) texts.note = "no such date";
  emeBox_.Show(texts, emePage_);
}

}  // namespace nuv
