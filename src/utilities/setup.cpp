/*
 * Shows the settings and the own station's call and reminder in the menu window and changes them
 * one key at a time. The key loop redraws the box before each key, so whatever a case has changed
 * appears on the next pass. Edits go straight into the Settings and StationFile that the context
 * refers to; F10 writes both out, and Esc leaves without undoing anything. The returned flags tell
 * the caller whether a new work cycle is needed.
 */
#include "utilities/setup.h"

#include <array>
#include <optional>
#include <string>

#include "common/helpers.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "skeds/config_file.h"
#include "utilities/local_file_name.h"

namespace nuv {
namespace {

// Each label is 25 characters wide and so fills columns 3 to 27; column 28 stays blank before the
// value.
constexpr int LabelColumn = 3;
constexpr int ValueColumn = 29;
constexpr int FirstItemRow = 5;
// The file name's value is cleared up to the box's last inner column, so that a
// shorter name and the prompt's end mark leave nothing behind.
constexpr int LastInnerColumn = 41;

// The place in this list fixes both the row and the key: entry i stands on row 5 + i and answers
// to key i + 1, so the values and the switch must keep this order.
constexpr std::array<const char*, 9> ItemLabels{
    "1  Monochrome monitor...:", "2  Constant Az/El Data..:", "3  Constant Personals...:", "4  Constant Frequencies.:",
    "5  Upper Window Size....:", "6  Pass Character.......:", "7  Sched Filename.......:", "8  Own Station Call.....:",
    "9  Remind Minutes Before:",
};
constexpr int OwnCallRow = FirstItemRow + 7;
constexpr int RemindRow = FirstItemRow + 8;

// The blank after "No" wipes out the last letter of a "Yes" drawn before it.
const char* YesNoText(bool value) { return value ? "Yes" : "No "; }

void DrawSetupScreen(Console& console, const Settings& settings, const StationFile& station) {
  const Palette& palette = console.palette();
  const uint8_t textAttr = Attr(palette.MenuBg, palette.MenuTextFg);
  const uint8_t valueAttr = Attr(palette.MenuBg, palette.MenuInputFg);
  const WindowState caller = console.SaveWindowState();
  MenuWin.WriteAt(console, 13, 3, "Current NUV Setup", textAttr);
  for (std::size_t i = 0; i < ItemLabels.size(); ++i)
    MenuWin.WriteAt(console, LabelColumn, FirstItemRow + static_cast<int>(i), ItemLabels[i], textAttr);
  // Values of items 1 to 6 only; the last three are padded to the box's edge below. The blank
  // after "lines" covers the old "s" when the number loses a digit.
  const std::array<std::string, 6> values{
      YesNoText(settings.monochrome),
      YesNoText(settings.alwaysShowAzEl),
      YesNoText(settings.alwaysShowPersonals),
      YesNoText(settings.alwaysShowFrequencies),
      IntToText(settings.upperWindowLines) + " lines ",
      std::string(1, settings.passCharacter),
  };
  for (std::size_t i = 0; i < values.size(); ++i)
    MenuWin.WriteAt(console, ValueColumn, FirstItemRow + static_cast<int>(i), values[i], valueAttr);
  // Starts on column 28 with a blank, then pads the name to 41 - 29 + 1 = 13 characters.
  const std::string name = " " + PadRight(settings.schedFileName, ' ', LastInnerColumn - ValueColumn + 1);
  MenuWin.WriteAt(console, ValueColumn - 1, FirstItemRow + 6, name, valueAttr);
  const int valueWidth = LastInnerColumn - ValueColumn + 1;
  const std::string call = station.OwnCall().empty() ? "none" : station.OwnCall();
  MenuWin.WriteAt(console, ValueColumn - 1, OwnCallRow, " " + PadRight(call, ' ', valueWidth), valueAttr);
  const int remind = station.RemindMinutes();
  MenuWin.WriteAt(console, ValueColumn - 1, RemindRow,
                  " " + PadRight(remind == 0 ? "no alarm" : IntToText(remind) + " min", ' ', valueWidth), valueAttr);
  MenuWin.WriteAt(console, 6, 15, "Press the number of the item you", textAttr);
  MenuWin.WriteAt(console, 6, 16, "want to change.    <Esc> to Quit", textAttr);
  MenuWin.WriteAt(console, 3, 18, "Press <F10> to save this setup to disk.", valueAttr);
  console.RestoreWindowState(caller);
}

// Steps through the character codes and wraps after 'Z': 'Y' gives 'Z', 'Z' gives 'A'. The
// unsigned cast makes codes from 128 up count as past 'Z' too, so they also give 'A'.
char NextPassCharacter(char current) {
  int code = static_cast<unsigned char>(current) + 1;
  return code > 'Z' ? 'A' : static_cast<char>(code);
}

}  // namespace

UtilityOutcome SetupEditor(const UtilityContext& context) {
  Console& console = context.console;
  Settings& settings = context.settings;
  // The colours and the upper window's size take effect in a new work cycle.
  UtilityOutcome outcome = UtilityOutcome::Stay;
  if (!ConfirmDialog(console, "Change Program Setup Options", "Sure you want to change setup [Y/n] ?")) return outcome;
  MenuWin.ClearInside(console, console.palette().MenuBg);
  for (;;) {
    DrawSetupScreen(console, settings, context.station);
    switch (console.ReadKeyCode()) {
      case '1':
        settings.monochrome = !settings.monochrome;
        // The flag is only ever added: switching back to the old value still reports a reload.
        outcome |= UtilityOutcome::Reload;
        break;
      case '2': settings.alwaysShowAzEl = !settings.alwaysShowAzEl; break;
      case '3': settings.alwaysShowPersonals = !settings.alwaysShowPersonals; break;
      case '4': settings.alwaysShowFrequencies = !settings.alwaysShowFrequencies; break;
      case '5':
        // Goes up by one and wraps to the minimum; ">=" also brings back a value that already lies
        // above the maximum.
        settings.upperWindowLines = static_cast<uint8_t>(
            settings.upperWindowLines >= MaxUpperWindowLines ? MinUpperWindowLines : settings.upperWindowLines + 1);
        outcome |= UtilityOutcome::Reload;
        break;
      case '6': settings.passCharacter = NextPassCharacter(settings.passCharacter); break;
      case '7': {
        const std::optional<std::string> answer = PromptInput(console, "", 25, 11, 12, 0);
        // Cancelling a prompt leaves the whole editor, not just this item, and hands back the
        // flags gathered so far.
        if (!answer) return outcome;
        // The book is read and written under this name: it must stay in this folder.
        if (IsLocalFileName(*answer))
          settings.schedFileName = *answer;
        else
          NotLocalFileNotice(console);
        break;
      }
      case '8': {
        const std::optional<std::string> answer = PromptInput(console, "", 25, OwnCallRow, 11, 0);
        if (!answer) return outcome;
        // An empty answer names no station; a text that is no call changes nothing.
        if (answer->empty() || OwnCallFrom(*answer)) context.station.SetOwnCall(*answer);
        break;
      }
      case '9': {
        const std::optional<std::string> answer = PromptInput(console, "", 25, RemindRow, 4, 0);
        if (!answer) return outcome;
        // Text that yields no minutes leaves the reminder as it was.
        if (const std::optional<int> minutes = RemindMinutesFrom(*answer)) context.station.SetRemindMinutes(*minutes);
        break;
      }
      case Key::F10:
        // The settings and the own station are saved separately, and the editor stays open
        // afterwards.
        ConfigSave(settings);
        context.station.Save();
        break;
      case Key::Esc: return outcome;
      default: break;
    }
  }
}

}  // namespace nuv
