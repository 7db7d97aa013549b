#pragma once
// The confirmation box (also the message box of the whole program), the
// whole-screen save, and the prompt lines of the utilities box.
#include <optional>
#include <string>
#include <string_view>

#include "screen/console.h"

namespace nuv {

// True for Enter, Y, y; false for Esc, N, n; other keys ignored. Tone unless
// line 1 holds "Quitting the program".
bool ConfirmDialog(Console& console, std::string_view line1, std::string_view line2);

// The alarm of a sked: the confirmation box titled " Sked Alarm " with the
// tone, the two lines and "Please press <Esc>."; only Esc closes it (or a
// hang-up, for line entry to end on).
void AlarmNotice(Console& console, std::string_view line1, std::string_view line2);

// One whole-screen save at a time; stop 501 when 4002 bytes are not free.
class WholeScreenSave {
 public:
  explicit WholeScreenSave(Console& console);  // SaveWholeScreen
  WholeScreenSave(const WholeScreenSave&) = delete;
  WholeScreenSave& operator=(const WholeScreenSave&) = delete;
  ~WholeScreenSave() { Restore(); }
  void Restore();  // RestoreWholeScreen; once

 private:
  Console& console_;
  AreaBuffer saved_;
  bool held_ = true;
};

// The text typed in MenuWin at (x, y); nothing after Esc, whatever was typed.
std::optional<std::string> PromptInput(Console& console, std::string_view prompt, int x, int y, int width, KeyCode firstKey);
// Multi-field edit at (x, y) of the active window in the current attribute.
KeyCode EditBoxField(Console& console, int x, int y, int width, std::string& text, KeyCode firstKey);
void ShowBoxText(Console& console, int x, int y, std::string_view text);
void ShowBoxField(Console& console, int x, int y, int width, std::string_view label, std::string_view value);

}  // namespace nuv
