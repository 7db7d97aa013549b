/*
 * Puts questions and notices over the current screen and handles the input and display lines of
 * the menu window. ConfirmDialog and AlarmNotice share one pattern: keep the caller's window
 * state, open the box in an inner block, loop on ReadKeyCode until an accepted key, let the box
 * go, then put the state back. PromptInput makes MenuWin active and leaves it so, whereas
 * ShowBoxText and ShowBoxField draw there and return the caller's window, cursor and attribute.
 * WholeScreenSave holds a copy of all screen cells until it is restored or destroyed.
 */
#include "screen/dialogs.h"

#include <algorithm>

#include "platform/memory_stop.h"
#include "screen/field_editor.h"
#include "screen/frames.h"

namespace nuv {

namespace {

// Console::Write acts only on bytes 7, 10 and 13, so 16 and 17 are drawn as characters.
constexpr uint8_t RightTriangle = 16;
constexpr uint8_t LeftTriangle = 17;

// Centred on the box's half width; a line too long to centre starts at the
// box's first column instead of vanishing left of it.
void WriteCentred(Console& console, std::string_view line, int y, uint8_t attr) {
  // With a half width of 20, a line of 11 starts at 20 - 5 + 1 = 16, and one of 45 would start at
  // -1 and is moved to 1.
  const int x = ConfirmWin.HalfWidth() - static_cast<int>(line.size()) / 2 + 1;
  ConfirmWin.WriteAt(console, std::max(x, 1), y, line, attr);
}

// The box of the program's questions and notices, drawn with line 1.
void DrawConfirmBox(Console& console, const OpenBox& box, std::string_view title, std::string_view line1) {
  const Palette& palette = console.palette();
  const uint8_t frameAttr = Attr(palette.ConfirmBg, palette.ConfirmFrameFg);
  box.Draw(palette.ConfirmBg, title, DoubleFrame, frameAttr, frameAttr);
  WriteCentred(console, line1, 3, Attr(palette.ConfirmBg, palette.ConfirmTextFg));
}

void Tone(Console& console) {
  console.ToneOn(600);
  console.Wait(250);
  console.ToneOff();
}

}  // namespace

bool ConfirmDialog(Console& console, std::string_view line1, std::string_view line2) {
  const WindowState caller = console.SaveWindowState();
  const Palette& palette = console.palette();
  const uint8_t textAttr = Attr(palette.ConfirmBg, palette.ConfirmTextFg);
  bool answer = false;
  {
    // The inner block ends the box before RestoreWindowState runs, so the caller's state is the
    // last one set.
    OpenBox box(console, ConfirmWin, true);
    DrawConfirmBox(console, box, " Please Confirm ", line1);
    // The quit question is the one asked without the tone.
    if (line1.find("Quitting the program") == std::string_view::npos) Tone(console);
    WriteCentred(console, line2, 5, textAttr);
    for (;;) {
      const KeyCode key = console.ReadKeyCode();
      if (key == Key::Enter || key == 'Y' || key == 'y') {
        answer = true;
        break;
      }
      if (key == Key::Esc || key == 'N' || key == 'n') break;
    }
  }
  console.RestoreWindowState(caller);
  return answer;
}

void AlarmNotice(Console& console, std::string_view line1, std::string_view line2) {
  const WindowState caller = console.SaveWindowState();
  const Palette& palette = console.palette();
  const uint8_t textAttr = Attr(palette.ConfirmBg, palette.ConfirmTextFg);
  {
    OpenBox box(console, ConfirmWin, true);
    DrawConfirmBox(console, box, " Sked Alarm ", line1);
    Tone(console);
    WriteCentred(console, line2, 4, textAttr);
    WriteCentred(console, "Please press <Esc>.", 6, textAttr);
    // A hang-up handed over as a key closes it too, for its owner to act on.
    for (KeyCode key = console.ReadKeyCode(); key != Key::Esc && key != Key::HangUp; key = console.ReadKeyCode()) {
    }
  }
  console.RestoreWindowState(caller);
}

WholeScreenSave::WholeScreenSave(Console& console) : console_(console) {
  const std::size_t size = Console::AreaBufferSize(1, 1, ScreenColumns, ScreenRows);
  // Must come before the reserve, so that the program stops in its own way when the block is not
  // free.
  RequireFreeBlock(console_.platform().memory, size);
  // The size covers the header and all cells exactly, so SaveArea fills the buffer without growing
  // it.
  saved_.reserve(size);
  console_.SaveArea(saved_, 1, 1, ScreenColumns, ScreenRows);
}

void WholeScreenSave::Restore() {
  // After an explicit Restore the destructor calls this again; the flag keeps it from drawing the
  // old screen over whatever was shown since.
  if (!held_) return;
  held_ = false;
  console_.RestoreArea(saved_, 1, 1);
  // Swapping with an empty buffer gives the memory back, which clear() would not do.
  AreaBuffer().swap(saved_);
}

std::optional<std::string> PromptInput(Console& console, std::string_view prompt, int x, int y, int width,
                                       KeyCode firstKey) {
  const Palette& palette = console.palette();
  std::string answer;
  MenuWin.Activate(console);
  console.SetAttr(Attr(palette.MenuBg, palette.MenuTextFg));
  console.GotoXY(x, y);
  console.Write(prompt);
  console.Write(" : ");
  console.Write(std::string(1, static_cast<char>(RightTriangle)));
  // The field's place is read back from the cursor, as it depends on the prompt: "Call" at x = 3
  // takes 4 + 3 + 1 columns, so the field starts at 11.
  const int fieldX = console.CursorX();
  const int fieldY = console.CursorY();
  // The column after the field must lie inside MenuWin, because GotoXY ignores one beyond it and
  // the closing triangle would then land in the field.
  console.GotoXY(fieldX + width, fieldY);
  console.Write(std::string(1, static_cast<char>(LeftTriangle)));
  console.GotoXY(fieldX, fieldY);
  const uint8_t inputAttr = Attr(palette.MenuBg, palette.MenuInputFg);
  console.SetAttr(inputAttr);
  // Esc is told apart from an empty answer: any other ending key returns the text, even when it is
  // empty.
  if (EditField(console, fieldX, fieldY, width, inputAttr, answer, true, false, firstKey) == Key::Esc)
    return std::nullopt;
  return answer;
}

// Works in whichever window is active and hands back the ending key, Esc included, so moving
// between fields and giving up are the caller's decisions.
KeyCode EditBoxField(Console& console, int x, int y, int width, std::string& text, KeyCode firstKey) {
  return EditField(console, x, y, width, console.Attr(), text, true, true, firstKey);
}

void ShowBoxText(Console& console, int x, int y, std::string_view text) {
  // Keeps an edit in progress undisturbed: its window, cursor and colour are back when this
  // returns.
  const WindowState caller = console.SaveWindowState();
  const Palette& palette = console.palette();
  MenuWin.WriteAt(console, x, y, text, Attr(palette.MenuBg, palette.MenuTextFg));
  console.RestoreWindowState(caller);
}

void ShowBoxField(Console& console, int x, int y, int width, std::string_view label, std::string_view value) {
  const WindowState caller = console.SaveWindowState();
  const Palette& palette = console.palette();
  const uint8_t textAttr = Attr(palette.MenuBg, palette.MenuTextFg);
  std::string head(label);
  head += " : ";
  head += static_cast<char>(RightTriangle);
  MenuWin.WriteAt(console, x, y, head, textAttr);
  // Labels are at most five characters, so the value starts right after the triangle.
  MenuWin.WriteAt(console, x + 9, y, value, Attr(palette.MenuBg, palette.MenuInputFg));
  // With x = 2 and width 6, a five-character label puts the first triangle at 10, the value at 11
  // to 16 and this triangle at 17.
  MenuWin.WriteAt(console, x + 9 + width, y, std::string(1, static_cast<char>(LeftTriangle)), textAttr);
  console.RestoreWindowState(caller);
}

}  // namespace nuv
