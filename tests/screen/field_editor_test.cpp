/*
 * Drives the line editor with queued key presses and checks the text, the key that ended the edit,
 * the cursor and the cells it drew. Tests queue KeyCodes through Type, call EditField, and then
 * look at the console and the video memory. A keyboard wrapper notes the cursor's shape and column
 * at each read, which shows what the user would see while the editor waits. The queue has to end
 * with a key that finishes the edit, since EditField goes on reading until it gets one.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/picture_keyboard.h"
#include "support/screen_text.h"

namespace nuv {
namespace {

// The key press that gives the KeyCode back.
KeyPress Press(KeyCode code) {
  // The larger range is tested first because its codes also pass the second test. For example 1081
  // becomes {0, 81, false}, while 'a' stays a plain character, {97, 0, false}.
  if (code >= 3000) return {static_cast<uint8_t>(code - 3000), 0, true};
  if (code >= 1000) return {0, static_cast<uint8_t>(code - 1000), false};
  return {static_cast<uint8_t>(code), 0, false};
}

// The headless keyboard, noting the cursor each time a key is awaited.
class WatchingKeyboard final : public test::MachineKeyboard {
 public:
  using MachineKeyboard::MachineKeyboard;
  KeyPress ReadKey() override {
    // The cursor is noted before the key is taken, so the first entry shows the state before any
    // queued key has acted.
    shapes.push_back(machine().platform().video.cursorShape);
    columns.push_back(machine().platform().video.cursorColumn);
    return MachineKeyboard::ReadKey();
  }
  std::vector<CursorShape> shapes;
  std::vector<int> columns;
};

class FieldEditorTest : public ::testing::Test {
 protected:
  void Type(const std::vector<KeyCode>& keys) {
    for (KeyCode key : keys) machine.keys.push_back(Press(key));
  }
  VideoMemory& video() { return machine.platform().video; }
  std::string Row(int row, int from, int to) {
    // Both end columns are included, hence the one added to the length.
    return test::ScreenText(video(), from, row, to - from + 1);
  }

  HeadlessPlatform machine;
  WatchingKeyboard keyboard{machine};
  // Only the keyboard is replaced; the video memory is still the machine's own, so video() sees
  // what this console draws. Keyboard, platform and console each use the member before, which
  // fixes their order.
  Platform platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine};
  Console console{platform};
};

TEST_F(FieldEditorTest, KeysEditTheText) {
  // These names make the table readable: a multi-field edit also ends on keys that move between
  // fields, and it stores a comma as a semicolon.
  constexpr bool Single = false, Multi = true;
  struct Case {
    const char* name;
    const char* text;
    int width;
    bool multiField;
    // A key the caller has already read, handled before the first one from the queue; 0 means
    // there is none. Enter, Esc and Tab are ignored here, so such a key cannot end the edit at
    // once.
    KeyCode firstKey;
    std::vector<KeyCode> keys;
    const char* result;
    // 13 is Enter and 27 is Esc.
    KeyCode ending;
    // It can be one more than the width. For "ABCD" in width 4 the cursor starts in column 5; Ins
    // and Left bring it to 4, 'x' replaces the D and moves it back to 5, and 'y' is dropped
    // because the text is full.
    int column;  // cursor column in the field afterwards
  } cases[] = {
      {"typed letters", "", 11, Single, 0, {'a', 'b', 'c', Key::Enter}, "ABC", 13, 4},
      {"full text in insert mode", "ABCD", 4, Multi, 0, {'x', Key::Home, 'y', Key::Enter}, "ABCD", 13, 1},
      {"insert inside", "ABD", 5, Multi, 0, {Key::Left, 'c', Key::Enter}, "ABCD", 13, 4},
      {"overstrike the last of a full text", "ABCD", 4, Multi, 0, {Key::Ins, Key::Left, 'x', 'y', Key::Enter},
       "ABCX", 13, 5},
      {"overstrike inside", "ABCD", 6, Multi, 0, {Key::Ins, Key::Home, 'x', 'y', Key::Enter}, "XYCD", 13, 3},
      {"overstrike appends at the end", "AB", 4, Multi, 0, {Key::Ins, 'c', Key::Enter}, "ABC", 13, 4},
      {"backspace at the first column", "AB", 4, Multi, 0, {Key::Home, Key::Backspace, Key::Enter}, "AB", 13, 1},
      {"backspace at the end", "AB", 4, Multi, 0, {Key::Backspace, Key::Enter}, "A", 13, 2},
      {"backspace inside", "ABC", 4, Multi, 0, {Key::Left, Key::Backspace, Key::Enter}, "AC", 13, 2},
      {"del on a character", "ABC", 4, Multi, 0, {Key::Home, Key::Del, Key::Enter}, "BC", 13, 1},
      {"del after the text", "ABC", 4, Multi, 0, {Key::Del, Key::Enter}, "ABC", 13, 4},
      {"right stops after the text", "ABC", 4, Multi, 0,
       {Key::Home, Key::Right, Key::Right, Key::Right, Key::Right, Key::Enter}, "ABC", 13, 4},
      {"left stops at the first column", "AB", 4, Multi, 0, {Key::Left, Key::Left, Key::Left, Key::Enter}, "AB",
       13, 1},
      {"end", "ABC", 4, Multi, 0, {Key::Home, Key::End, 'd', Key::Enter}, "ABCD", 13, 5},
      {"single field ignores navigation", "", 5, Single, 0, {'a', Key::Tab, Key::F10, Key::Up, 'b', Key::Enter},
       "AB", 13, 3},
      {"single field esc returns the key", "X", 5, Single, 0, {'a', Key::Esc}, "XA", 27, 3},
      {"multi field esc keeps the edits", "X", 5, Multi, 0, {'a', Key::Esc}, "XA", 27, 3},
      {"comma in multi field", "", 5, Multi, 0, {',', Key::Enter}, ";", 13, 2},
      {"comma in single field", "", 5, Single, 0, {',', Key::Enter}, ",", 13, 2},
      {"never stored", "", 5, Multi, 0, {'{', '|', '}', '~', 127, 0xE1, 1, Key::CtrlD, Key::CtrlM, 'z', Key::Enter},
       "Z", 13, 2},
      {"other keys ignored", "AB", 5, Multi, 0, {Key::PgUp, Key::F4, Key::AltX, Key::CtrlPgUp, Key::Enter}, "AB",
       13, 3},
      {"first key appended", "", 5, Multi, 'x', {Key::Enter}, "X", 13, 2},
      {"first key comma", "", 5, Multi, ',', {Key::Enter}, ";", 13, 2},
      {"first key dropped on a full text", "ABCDE", 5, Multi, 'x', {Key::Enter}, "ABCDE", 13, 6},
      {"first key enter is ignored", "", 5, Single, Key::Enter, {'q', Key::Enter}, "Q", 13, 2},
      {"first key esc is ignored", "AB", 5, Single, Key::Esc, {Key::Enter}, "AB", 13, 3},
      {"first key tab is ignored", "AB", 5, Multi, Key::Tab, {Key::Enter}, "AB", 13, 3},
      {"first key backspace", "AB", 5, Multi, Key::Backspace, {Key::Enter}, "A", 13, 2},
      {"first key backspace on nothing", "", 5, Multi, Key::Backspace, {Key::Enter}, "", 13, 1},
      {"first key home", "AB", 5, Multi, Key::Home, {'x', Key::Enter}, "XAB", 13, 2},
      {"first key left", "AB", 5, Multi, Key::Left, {'x', Key::Enter}, "AXB", 13, 3},
      {"first key ins", "AB", 5, Multi, Key::Ins, {Key::Home, 'x', Key::Enter}, "XB", 13, 2},
  };
  for (const Case& c : cases) {
    // Keys left over from a failed case would otherwise be read by the next one.
    machine.keys.clear();
    // With the full screen as window, window columns equal screen columns. The field starts in
    // column 10, so field column 4 is expected at CursorX 13.
    console.SetWindow(1, 1, ScreenColumns, ScreenRows);
    std::string text = c.text;
    Type(c.keys);
    EXPECT_EQ(EditField(console, 10, 3, c.width, 0x1F, text, true, c.multiField, c.firstKey), c.ending) << c.name;
    EXPECT_EQ(text, c.result) << c.name;
    EXPECT_EQ(console.CursorX(), 10 + c.column - 1) << c.name;
    // An empty queue shows that the edit ended on the last key and not on an earlier one.
    EXPECT_TRUE(machine.keys.empty()) << c.name;
  }
}

TEST_F(FieldEditorTest, NavigationKeysEndOnlyAMultiFieldEdit) {
  for (KeyCode key : {Key::Tab, Key::ShiftTab, Key::Up, Key::Down, Key::F1, Key::F2, Key::F3, Key::F10, Key::AltF1}) {
    machine.keys.clear();
    std::string text = "AB";
    Type({'c', key});
    EXPECT_EQ(EditField(console, 1, 1, 5, 0x1F, text, true, true, 0), key);
    EXPECT_EQ(text, "ABC");

    machine.keys.clear();
    // In a single field the same key has no effect, so the edit runs on until Enter.
    Type({key, Key::Enter});
    EXPECT_EQ(EditField(console, 1, 1, 5, 0x1F, text, true, false, 0), Key::Enter) << key;
  }
}

TEST_F(FieldEditorTest, LowerCaseStaysWithoutUpperCasing) {
  std::string text;
  Type({'a', 'Z', Key::Enter});
  // The first key must also skip the upper-casing: 'b' comes in that way, before 'a' and 'Z' are
  // read.
  EditField(console, 1, 1, 5, 0x1F, text, false, true, 'b');
  EXPECT_EQ(text, "baZ");
}

TEST_F(FieldEditorTest, FieldIsDrawnInItsAttributeAndTheCursorColumnIsNeverWritten) {
  // The dots make each cell the editor writes visible, blanks included.
  for (int column = 1; column <= ScreenColumns; ++column) video().At(column, 6) = {'.', 0x07};
  // With the window's corner at 10,5 the field position 3,2 becomes screen column 12, row 6.
  console.SetWindow(10, 5, 60, 10);
  std::string text = "ABCD";
  // 'e' fills the field to ABCDE, and the two deletions from the first column leave CDE.
  Type({'e', Key::Home, Key::Del, Key::Del, Key::Enter});
  EditField(console, 3, 2, 5, 0x1F, text, true, true, 0);
  EXPECT_EQ(text, "CDE");
  // The field covers screen columns 12-16; column 17 holds only the cursor.
  EXPECT_EQ(Row(6, 11, 18), ".CDE  ..");
  for (int column = 12; column <= 16; ++column) EXPECT_EQ(video().At(column, 6).attr, 0x1F) << column;
  EXPECT_EQ(video().At(17, 6), (Cell{'.', 0x07}));
  ASSERT_EQ(keyboard.columns.size(), 5u);
  EXPECT_EQ(keyboard.columns[0], 16);  // after ABCD
  EXPECT_EQ(keyboard.columns[1], 17);  // after the full text ABCDE
  EXPECT_EQ(keyboard.columns[2], 12);
}

TEST_F(FieldEditorTest, CallersWindowAndAttributeComeBackWithTheCursorWhereEditingEnded) {
  console.SetWindow(10, 5, 60, 10);
  console.SetAttr(0x07);
  // This position is far from the field, so the cursor check below cannot pass by the old position
  // being restored.
  console.GotoXY(20, 4);
  std::string text;
  Type({'a', 'b', Key::Left, Key::Tab});
  EditField(console, 3, 2, 5, 0x1F, text, true, true, 0);
  EXPECT_EQ(console.Window().left, 10);
  EXPECT_EQ(console.Window().top, 5);
  EXPECT_EQ(console.Window().right, 60);
  EXPECT_EQ(console.Window().bottom, 10);
  EXPECT_EQ(console.Attr(), 0x07);
  // After two letters and Left the cursor is in field column 2, which is window column 3 + 1 = 4.
  EXPECT_EQ(console.CursorX(), 4);  // screen column 13: on the B
  EXPECT_EQ(console.CursorY(), 2);
}

TEST_F(FieldEditorTest, OverstrikeShowsTheBlockCursorAndEveryEditStartsInInsertMode) {
  std::string text = "AB";
  // Each Ins toggles the mode, and the shape is noted before each of the four reads. The edit ends
  // in overstrike mode, yet the normal cursor has to be back afterwards.
  Type({Key::Ins, Key::Ins, Key::Ins, Key::Enter});
  EditField(console, 1, 1, 5, 0x1F, text, true, true, 0);
  EXPECT_EQ(keyboard.shapes,
            (std::vector<CursorShape>{CursorShape::Normal, CursorShape::Block, CursorShape::Normal, CursorShape::Block}));
  EXPECT_EQ(video().cursorShape, CursorShape::Normal);

  // The notes pile up over several edits, so they are cleared to make front() belong to the next
  // one.
  keyboard.shapes.clear();
  Type({Key::Home, 'x', Key::Enter});
  // Ins as first key acts before the first read, so the block cursor is there from the start and
  // 'x' replaces the A.
  EditField(console, 1, 1, 5, 0x1F, text, true, true, Key::Ins);
  EXPECT_EQ(text, "XB");
  EXPECT_EQ(keyboard.shapes.front(), CursorShape::Block);
  EXPECT_EQ(video().cursorShape, CursorShape::Normal);

  Type({Key::Home, 'y', Key::Enter});
  EditField(console, 1, 1, 5, 0x1F, text, true, true, 0);
  // The mode is not carried over: 'y' is inserted before the X. Had overstrike remained, the text
  // would be "YB".
  EXPECT_EQ(text, "YXB");
}

}  // namespace
}  // namespace nuv
