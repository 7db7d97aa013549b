/*
 * Edits one line of text in place, in insert or overstrike mode, until a key ends the editing.
 * EditField cuts the text to the field width, opens a one-row window over the field and feeds keys
 * to a FieldEditor, which changes the caller's string directly and keeps the cursor column. Each
 * pass of the loop redraws before it waits for a key, so the screen shows the result of the
 * previous one. The ending key is returned, and the caller's window comes back with the cursor
 * where editing stopped.
 */
#include "screen/field_editor.h"

#include <algorithm>

#include "common/helpers.h"

namespace nuv {

namespace {

// Only these characters are ever stored: "{" and above and every key read with
// Ctrl held (3000 and up) are not.
bool IsTypedCharacter(KeyCode key) { return key >= 32 && key <= 122; }

// The cast loses nothing because callers check IsTypedCharacter first, which limits the key to 32
// to 122.
char TypedCharacter(KeyCode key, bool upperCase, bool multiField) {
  char c = static_cast<char>(key);
  // A comma would split the comma-separated line the field is stored in.
  if (multiField) c = CommaToSemicolon(c);
  if (upperCase) c = UpperChar(c);
  return c;
}

bool EndsMultiField(KeyCode key) {
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
    case Key::Up:
    case Key::Down:
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F10:
    case Key::AltF1:
      return true;
    default:
      return false;
  }
}

// The column is 1-based and stays between 1 and the text length plus 1, where the next character
// is appended; the text never grows beyond the width.
class FieldEditor {
 public:
  FieldEditor(Console& console, std::size_t width, uint8_t attr, std::string& text, bool upperCase, bool multiField)
      : console_(console), width_(width), attr_(attr), text_(text), upperCase_(upperCase), multiField_(multiField) {}

  int Column() const { return column_; }

  void Redraw() {
    console_.PutText(1, 1, text_, attr_);
    // Blanks the cells behind the text, so that characters deleted since the last drawing
    // disappear; a 4-character text in an 11-cell field is followed by 7 blanks from column 5.
    console_.FillCells(static_cast<int>(text_.size()) + 1, 1, static_cast<int>(width_ - text_.size()), ' ', attr_);
    console_.GotoXY(column_, 1);
  }

  void ToEnd() { column_ = static_cast<int>(text_.size()) + 1; }

  // Applies the key that opened the field, with the cursor after the text; keys not handled here
  // are dropped and do not end the editing.
  void HandleFirstKey(KeyCode key) {
    if (IsTypedCharacter(key)) {
      if (text_.size() < width_) {
        text_.push_back(TypedCharacter(key, upperCase_, multiField_));
        ToEnd();
      }
    } else if (key == Key::Backspace) {
      if (!text_.empty()) {
        text_.pop_back();
        ToEnd();
      }
    } else if (key == Key::Ins) {
      insert_ = false;
      console_.SetBlockCursor();
    } else if (key == Key::Home) {
      column_ = 1;
    } else if (key == Key::Left) {
      if (column_ > 1) --column_;
    }
  }

  // False when the key ends the editing.
  bool Handle(KeyCode key) {
    const auto at = static_cast<std::size_t>(column_ - 1);
    if (IsTypedCharacter(key)) {
      Type(TypedCharacter(key, upperCase_, multiField_), at);
      return true;
    }
    switch (key) {
      case Key::Backspace:
        if (!text_.empty() && column_ > 1) {
          text_.erase(at - 1, 1);
          --column_;
        }
        return true;
      case Key::Del:
        if (at < text_.size()) text_.erase(at, 1);
        return true;
      case Key::Home:
        column_ = 1;
        return true;
      case Key::End:
        ToEnd();
        return true;
      case Key::Left:
        if (column_ > 1) --column_;
        return true;
      case Key::Right:
        if (at < text_.size()) ++column_;
        return true;
      case Key::Ins:
        insert_ = !insert_;
        if (insert_) console_.SetNormalCursor();
        else console_.SetBlockCursor();
        return true;
      case Key::Enter:
      case Key::Esc:
      case Key::HangUp:
        return false;
      default:
        // In single-field mode, or for a key EndsMultiField does not list, the key is ignored and
        // editing goes on.
        return !(multiField_ && EndsMultiField(key));
    }
  }

 private:
  // Appending works alike in both modes. Inserting into a full field drops the character, while
  // overstriking still replaces the one under the cursor.
  void Type(char c, std::size_t at) {
    if (at == text_.size() && text_.size() < width_) {
      text_.push_back(c);
      ++column_;
    } else if (insert_) {
      if (text_.size() < width_) {
        text_.insert(at, 1, c);
        ++column_;
      }
    } else if (at < text_.size()) {
      text_[at] = c;
      ++column_;
    }
  }

  Console& console_;
  std::size_t width_;
  uint8_t attr_;
  std::string& text_;
  bool upperCase_;
  bool multiField_;
  bool insert_ = true;
  int column_ = 1;
};

}  // namespace

KeyCode EditField(Console& console, int x, int y, int width, uint8_t attr, std::string& text, bool upperCase,
                  bool multiField, KeyCode firstKey) {
  const WindowState caller = console.SaveWindowState();
  console.SetNormalCursor();
  console.SetAttr(attr);
  width = std::max(width, 0);
  // The field never holds more than it can show.
  if (text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));

  // One row over the field and one column more for the cursor after a full text.
  const int left = caller.window.left - 1 + x;
  const int row = caller.window.top - 1 + y;
  console.SetWindow(left, row, std::min(left + width, ScreenColumns), row);

  FieldEditor editor(console, static_cast<std::size_t>(width), attr, text, upperCase, multiField);
  editor.ToEnd();
  editor.Redraw();
  if (firstKey != 0) editor.HandleFirstKey(firstKey);

  KeyCode key = 0;
  do {
    editor.Redraw();
    key = console.ReadKeyCode();
  } while (editor.Handle(key));

  console.SetNormalCursor();
  // Goes through screen columns because the two windows have different left edges: column 1 of a
  // field at x 2 becomes column 2 again in the caller's window.
  const int cursorColumn = console.Window().left + editor.Column() - 1;
  console.RestoreWindowState(caller);
  // The cursor stays where the editing ended.
  console.GotoXY(cursorColumn - caller.window.left + 1, row - caller.window.top + 1);
  return key;
}

}  // namespace nuv
