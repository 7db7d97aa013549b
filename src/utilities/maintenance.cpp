#include "utilities/maintenance.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/helpers.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "sky/locator.h"
#include "screen/file_failures.h"

namespace nuv {
namespace {

// One labelled field of an editor: the label from column x - 6 of its row,
// the value from column x + 3.
struct BoxField {
  std::string_view label;
  int row;
  int width;
};

constexpr int FieldX = 15;
constexpr std::array<BoxField, 8> DirFields{{{" Call", 6, 11},
                                             {" Grid", 8, 6},
                                             {" Lat.", 9, 7},
                                             {" Lon.", 10, 8},
                                             {" Name", 12, 10},
                                             {"Notes", 14, 12},
                                             {"Notes", 15, 12},
                                             {"Notes", 16, 12}}};
constexpr std::array<BoxField, 2> FreqFields{{{" Call", 6, 11}, {" Freq", 8, 4}}};
// The index editor's one field: label at column 5, value from column 14.
constexpr int IndexFieldX = 11;
constexpr std::array<BoxField, 1> IndexFields{{{" Call", 12, 11}}};

enum class LoopEnd { Quit, Save, Delete };

// The keys handed to the field editor as its first key.
bool IsEditingKey(KeyCode key) {
  return key == Key::Backspace || (key >= 32 && key <= 122) || key == Key::Home || key == Key::Left ||
         key == Key::Right || key == Key::Ins;
}

void ShowKeyLines(Console& console) {
  ShowBoxText(console, 3, 17, "Press <F10> to save this data to disk.");
  ShowBoxText(console, 3, 18, "      <Esc> to quit without saving.");
  ShowBoxText(console, 3, 19, "      <Ctrl>+<D> to delete this entry.");
}

void ShowEditHelp(Console& console) {
  ShowBoxText(console, 3, 2, "Edit the data as desired.  You can even");
  ShowBoxText(console, 3, 3, "change the callsign-but remember you'll");
  ShowBoxText(console, 3, 4, "overwrite the old one when you save it!");
  ShowKeyLines(console);
}

// The directory and frequency editors take Esc at their call prompt as this
// call and show it in their fields; the operator leaves with Esc there.
constexpr std::string_view EscapedCall = "Abort";

// The call asked for at the editors' first prompt; nothing after Esc. Where
// the call goes into a comma-separated file, a typed comma becomes ";" as in
// every other field, so that it cannot split the station's line.
std::optional<std::string> AskCall(Console& console, int x, int y, bool commaSeparated) {
  std::optional<std::string> call = PromptInput(console, " Call", x, y, 11, 0);
  if (call && commaSeparated) *call = CommaToSemicolon(*call);
  return call;
}

// Shows the fields and handles keys until the operator saves, deletes (after
// confirming) or quits. value(n) is the text of field n (from 1); store(n,
// text) takes an edited text; callOf() names the entry in the delete question.
LoopEnd FieldLoop(Console& console, std::span<const BoxField> fields, int x, std::string_view fileName,
                  const std::function<std::string(int)>& value,
                  const std::function<void(int, const std::string&)>& store,
                  const std::function<std::string()>& callOf) {
  const int last = static_cast<int>(fields.size());
  int current = std::min(2, last);
  const Palette& palette = console.palette();
  for (;;) {
    for (int n = 1; n <= last; ++n) {
      const BoxField& field = fields[static_cast<std::size_t>(n - 1)];
      // Filled to the width: a text recomputed shorter than the one shown
      // (a latitude from a new locator) must not keep the old one's tail.
      ShowBoxField(console, x - 6, field.row, field.width, field.label, PadRight(value(n), ' ', field.width));
    }
    const BoxField& field = fields[static_cast<std::size_t>(current - 1)];
    MenuWin.Activate(console);
    console.SetAttr(Attr(palette.MenuBg, palette.MenuInputFg));
    console.GotoXY(x + 3 + static_cast<int>(value(current).size()), field.row);

    KeyCode key = console.ReadKeyCode();
    if (IsEditingKey(key)) {
      std::string text = value(current);
      key = EditBoxField(console, x + 3, field.row, field.width, text, key);
      store(current, text);
    }
    switch (key) {
      case Key::Tab:
      case Key::Enter:
      case Key::Down:
        current = std::min(current + 1, last);
        break;
      case Key::ShiftTab:
      case Key::Up:
        current = std::max(current - 1, 1);
        break;
      case Key::Esc:
        return LoopEnd::Quit;
      case Key::F10:
        return LoopEnd::Save;
      case Key::CtrlD:
        if (ConfirmDialog(console, "About to delete " + callOf() + " from " + std::string(fileName) + "!",
                          "Ok to proceed [Y/n] ? "))
          return LoopEnd::Delete;
        break;
      default:
        break;
    }
  }
}

// Each change of the index is written at once and acknowledged.
void ShowDone(Console& console) {
  ShowBoxText(console, 18, 12, "Done!");
  console.Wait(1000);
}

std::string DirValue(const DirEntry& entry, int field) {
  switch (field) {
    case 1: return entry.call.str();
    case 2: return entry.locator.str();
    case 3: return entry.latText.str();
    case 4: return entry.lonText.str();
    case 5: return entry.name.str();
    case 6: return entry.note1.str();
    case 7: return entry.note2.str();
    default: return entry.note3.str();
  }
}

bool IsFullLocatorLength(std::size_t length) { return length == 2 || length == 4 || length == 6; }

void DirStore(DirEntry& entry, int field, const std::string& text) {
  switch (field) {
    case 1:
      entry.call = text;
      break;
    case 2: {
      const Text<6> locator(text);
      // Only a change moves the station: a locator stands for the centre of
      // its square, so taking an untouched one back would shift the
      // coordinates typed before. A locator of another length moves nothing.
      if (locator == entry.locator || !IsFullLocatorLength(locator.size())) break;
      entry.locator = locator;
      const CoordinateTexts texts = TextsFromLocator(locator);
      entry.latText = texts.latText;
      entry.lonText = texts.lonText;
      break;
    }
    case 3:
      entry.latText = text;
      entry.locator = LocatorFromTexts(entry.latText, entry.lonText);
      break;
    case 4:
      entry.lonText = text;
      entry.locator = LocatorFromTexts(entry.latText, entry.lonText);
      break;
    case 5:
      entry.name = text;
      break;
    case 6:
      entry.note1 = text;
      break;
    case 7:
      entry.note2 = text;
      break;
    default:
      entry.note3 = text;
      break;
  }
}

void EditDirectory(const UtilityContext& context) {
  Console& console = context.console;
  MenuWin.ClearInside(console, console.palette().MenuBg);
  DirEntry entry;
  ShowBoxText(console, 3, 3, "Enter the call you want to add or edit.");
  entry.call = AskCall(console, 9, 6, true).value_or(std::string(EscapedCall));
  context.directory.DirLookup(entry);
  ShowEditHelp(console);
  const LoopEnd end = FieldLoop(
      console, DirFields, FieldX, "DIR.NUV", [&](int field) { return DirValue(entry, field); },
      [&](int field, const std::string& text) { DirStore(entry, field, text); }, [&] { return entry.call.str(); });
  // The station as typed is kept until it is written.
  if (end == LoopEnd::Save || end == LoopEnd::Delete)
    SaveUntilDone(console, [&] {
      context.directory.DirWrite(entry, end == LoopEnd::Save ? DirWriteMode::Save : DirWriteMode::Delete);
    });
}

}  // namespace

UtilityOutcome IndexEditor(const UtilityContext& context) {
  Console& console = context.console;
  if (!ConfirmDialog(console, "Modify INDEX.NUV file", "Sure you want to change your Index [Y/n] ?"))
    return UtilityOutcome::Stay;
  MenuWin.ClearInside(console, console.palette().MenuBg);
  ShowBoxText(console, 3, 3, "Enter the call you want to add or");
  ShowBoxText(console, 3, 4, "delete.  The program will check to see");
  ShowBoxText(console, 3, 5, "if the call is presently in the index");
  ShowBoxText(console, 3, 6, "before actually adding or deleting, so");
  ShowBoxText(console, 3, 7, "you don't need to be concerned about");
  ShowBoxText(console, 3, 8, "accidentally putting duplicate entries");
  ShowBoxText(console, 3, 9, "in the file.");
  const std::optional<std::string> asked = AskCall(console, 5, 12, false);
  if (!asked) return UtilityOutcome::Stay;
  std::string call = *asked;
  CallIndex& index = context.callIndex;
  std::optional<std::string> found;
  if (index.IndexFind(call) > 0) found = call;
  ShowKeyLines(console);
  const LoopEnd end = FieldLoop(
      console, IndexFields, IndexFieldX, "INDEX.NUV", [&](int) { return call; },
      [&](int, const std::string& text) { call = Text<11>(text).str(); }, [&] { return call; });
  if (end == LoopEnd::Save) {
    // A changed call replaces the one found.
    if (found && call != *found) {
      index.IndexDelete(*found);
      ShowDone(console);
    }
    index.IndexInsert(call);
    ShowDone(console);
  } else if (end == LoopEnd::Delete) {
    index.IndexDelete(call);
    ShowDone(console);
  }
  return UtilityOutcome::Stay;
}

UtilityOutcome DirectoryEditor(const UtilityContext& context) {
  if (ConfirmDialog(context.console, "Modify DIR.NUV file (personals)", "Sure you want to change your DIR [Y/n] ?"))
    EditDirectory(context);
  // The station panes look their stations up again, whatever happened here.
  return UtilityOutcome::DirectoryChanged;
}

UtilityOutcome FreqEditor(const UtilityContext& context) {
  Console& console = context.console;
  if (!ConfirmDialog(console, "Modify FREQ.NUV file (sked frequencies)", "Sure you want to change the list [Y/n] ?"))
    return UtilityOutcome::Stay;
  MenuWin.ClearInside(console, console.palette().MenuBg);
  ShowBoxText(console, 3, 3, "Enter the call you want to add or edit.");
  FreqEntry entry;
  entry.call = AskCall(console, 9, 6, true).value_or(std::string(EscapedCall));
  FreqList& list = context.freqList;
  const FreqFound found = list.FreqFind(entry.call);
  entry.frequency = found.frequency;
  ShowEditHelp(console);
  const LoopEnd end = FieldLoop(
      console, FreqFields, FieldX, "FREQ.NUV",
      [&](int field) { return field == 1 ? entry.call.str() : entry.frequency.str(); },
      [&](int field, const std::string& text) {
        if (field == 1) entry.call = text;
        else entry.frequency = text;
      },
      [&] { return entry.call.str(); });
  if (end == LoopEnd::Quit) return UtilityOutcome::Stay;
  list.FreqStore(found.position, entry.call, entry.frequency, end == LoopEnd::Delete);
  SaveUntilDone(console, [&] { list.FreqSave(); });
  return UtilityOutcome::Stay;
}

}  // namespace nuv
