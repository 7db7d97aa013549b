/*
 * Runs the call prompt as one loop: a turn repaints the prompt, builds book indexes that are due,
 * takes one key and acts on it, until Enter, F10 or Alt+X returns what the program is to run next.
 * The station in hand lives in the windows' currentCall, shown again at the top of the next turn.
 * sortCallMode decides whether the arrows step through the call index or the Sort Call search, and
 * whether Enter resolves a search first.
 */
#include "control/command_loop.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/helpers.h"
#include "screen/help_screens.h"
#include "platform/key_codes.h"

namespace nuv {

CommandPrompt::CommandPrompt(SkedWindows& windows, CallSearch& search, MainScreen& screen, Settings& settings,
                             SkedStore& store, Console& console,
                             LineEntryEditor& stationBoxes)
    : windows_(windows),
      search_(search),
      screen_(screen),
      settings_(settings),
      store_(store),
      console_(console),
      stationBoxes_(stationBoxes) {}

void CommandPrompt::StartWorkCycle() { sortCallMode = false; }

// A blank line with just station A filled in lets the prompt use the boxes of line entry. The call
// is forced, as closed boxes have to come back even for an unchanged station.
void CommandPrompt::StationInfoForCall() {
  SkedLine line = BlankLine();
  line.callA = windows_.currentCall;
  stationBoxes_.StationInfo(line, true);
}

void CommandPrompt::AfterUpperLoad() {
  const SkedWindow& upper = windows_.upper;
  if (settings_.alwaysShowPersonals && upper.lineCount > 0)
    stationBoxes_.StationInfo(upper.lines[static_cast<std::size_t>(upper.lineCount - 1)], true);
}

void CommandPrompt::Resize(int change) {
  // Clamped as an int before it is narrowed to uint8_t, so a step beyond a limit stays at that
  // limit.
  int lines = std::clamp(settings_.upperWindowLines + change, MinUpperWindowLines, MaxUpperWindowLines);
  settings_.upperWindowLines = static_cast<uint8_t>(lines);
  screen_.BuildMainScreen(store_.skedCount(), sortCallMode);
}

PassResult CommandPrompt::CommandPass() {
  screen_.ShowPrompt(1);
  // The key that ended the call field editor, acted on without reading a new one.
  std::optional<KeyCode> pending;
  for (;;) {
    screen_.ShowPaneFlags(false);
    screen_.ShowCallText(windows_.currentCall);
    // A typed call does not load the upper window, so its lines may still belong to the station
    // before; they are consulted only when the first line is the current call's.
    const SkedWindow& upper = windows_.upper;
    if (upper.lineCount > 0 && upper.lines[0].callA == windows_.currentCall && !windows_.DatedSkedsPassed())
      screen_.PaintCallField(false);

    if (store_.indexDue()) {
      // After a load the screen is whole: it goes out first, and then the
      // book's indexes are built, before any key can look into them.
      console_.platform().display.Show();
      store_.IndexIfDue();
    }
    KeyCode key = 0;
    if (pending) {
      key = *pending;
    } else {
      DutiesAwake awake(console_);
      key = console_.ReadKeyCode();
    }
    // A handed-over key is good for one turn; left in place it would be acted on again and again.
    pending.reset();

    if (key >= ' ' && key <= 'z') {
      // The field editor turns the commas typed after this one into ";"; this
      // one must not become a call that splits its line of the book either.
      const char first = CommaToSemicolon(static_cast<char>(key));
      std::string text = UpperCase(std::string(1, first));
      DutiesAwake awake(console_);
      // EditCall changes text in place and returns the key that ended it, so a typed call and its
      // Enter finish in one pass.
      pending = screen_.EditCall(text);
      windows_.currentCall = text;
      continue;
    }
    switch (key) {
      case Key::Backspace:
        windows_.currentCall = "";
        screen_.PaintCallField(true);
        break;
      case Key::Enter: {
        PassResult result;
        result.end = PassEnd::LineEntry;
        if (sortCallMode) windows_.currentCall = search_.SortCallResolve(windows_.currentCall, result.showOnly);
        result.call = windows_.currentCall.str();
        return result;
      }
      case Key::Up:
      case Key::Down: {
        Direction direction = key == Key::Up ? Direction::Forward : Direction::Backward;
        if (sortCallMode) {
          // Loads the upper window even when nothing is found, with "--none--", so the boxes
          // follow without a test; RollCallStep loads nothing for an empty index.
          search_.SortCallStep(direction);
          AfterUpperLoad();
        } else if (search_.RollCallStep(direction)) {
          AfterUpperLoad();
        }
        break;
      }
      case Key::Right:
      case Key::Left:
        if (sortCallMode) {
          search_.SortCallMatchStep(key == Key::Right ? Direction::Forward : Direction::Backward);
          AfterUpperLoad();
        }
        break;
      case Key::F1:
        ShowHelp(console_, screen_.OwnCall());
        break;
      case Key::F3:
        StationInfoForCall();
        break;
      case Key::F9:
        sortCallMode = !sortCallMode;
        // With the position empty, the next Up starts from the lowest call of the book.
        search_.ClearSortPosition();
        screen_.ShowModeLabel(sortCallMode);
        break;
      case Key::F10:
        return PassResult{PassEnd::Utilities, "", false};
      case Key::AltX:
        return PassResult{PassEnd::Quit, "", false};
      case Key::AltF2:
        settings_.alwaysShowAzEl = !settings_.alwaysShowAzEl;
        break;
      case Key::AltF3:
        settings_.alwaysShowPersonals = !settings_.alwaysShowPersonals;
        screen_.CloseStationBoxes();
        if (settings_.alwaysShowPersonals) StationInfoForCall();
        break;
      case Key::AltF4:
        settings_.alwaysShowFrequencies = !settings_.alwaysShowFrequencies;
        break;
      case Key::AltT:
        if (rotator_) rotator_->Toggle();
        break;
      case Key::CtrlPgUp:
        Resize(-1);
        break;
      case Key::CtrlPgDn:
        Resize(+1);
        break;
      default:
        break;
    }
  }
}

}  // namespace nuv
