/*
 * Runs the dialogs against a headless machine and checks the keys they take, the cells they draw
 * and the console state they leave. A test queues its keys first, because a dialog reads from that
 * queue until it has its answer. The picture keyboard keeps a copy of the screen for each key
 * awaited, so a box that is gone once the call returns can still be examined through Open(), while
 * video() shows what is left afterwards. A lowered largestBlock makes saving the screen fail,
 * which must end in a ProgramStop before anything is drawn.
 */
#include "screen/dialogs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "screen/frames.h"
#include "support/picture_keyboard.h"
#include "support/screen_text.h"

namespace nuv {
namespace {

KeyPress Char(char c) { return {static_cast<uint8_t>(c), 0, false}; }
// A key without a character has ascii 0 and a code of 1000 plus its second byte, so code 1059
// would give {0, 59}.
KeyPress Extended(KeyCode code) { return {0, static_cast<uint8_t>(code - 1000), false}; }
const KeyPress Enter{13, 28, false};
const KeyPress Esc{27, 1, false};
const KeyPress Tab{9, 15, false};

class DialogsTest : public ::testing::Test {
 protected:
  // Appends to the queue, so keys left over from an earlier dialog would be read first.
  void Type(std::initializer_list<KeyPress> keys) { machine.keys.insert(machine.keys.end(), keys); }
  VideoMemory& video() { return machine.platform().video; }
  // Both ends are 1-based and included: columns 32 to 47 give 16 characters.
  static std::string Row(const VideoMemory& screen, int row, int from, int to) {
    return test::ScreenText(screen, from, row, to - from + 1);
  }
  // Gives neighbouring cells different characters and each row its own attribute, so that a cell
  // restored one place off is noticed. Cell (1, 1) gets 'a' + 8, an 'i', with attribute 33.
  void FillScreenWithPattern() {
    for (int row = 1; row <= ScreenRows; ++row)
      for (int column = 1; column <= ScreenColumns; ++column)
        video().At(column, row) = {static_cast<uint8_t>('a' + (row * 7 + column) % 26), static_cast<uint8_t>(row + 32)};
  }
  // The first screen seen while a key was awaited.
  const VideoMemory& Open() {
    EXPECT_FALSE(keyboard.pictures.empty());
    return keyboard.pictures.front();
  }

  // The order of these members matters: each is built from those above it, and the platform
  // differs from the machine's own in taking its keys through the picture keyboard.
  HeadlessPlatform machine;
  test::PictureKeyboard keyboard{machine};
  Platform platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine};
  Console console{platform};
};

TEST_F(DialogsTest, ConfirmBoxLayout) {
  FillScreenWithPattern();
  // Foreground 7 is chosen to be told apart from the box's own 14 and 15: over background 4 it
  // gives the 0x47 expected in the cleared cells.
  console.SetAttr(0x07);
  Type({Enter});
  ConfirmDialog(console, "X", std::string(40, 'L'));
  const VideoMemory& box = Open();
  const uint8_t frame = 4 * 16 + 14;
  const uint8_t text = 4 * 16 + 15;
  // Frame and title, double style, title centred on the top edge.
  EXPECT_EQ(box.At(16, 7), (Cell{201, frame}));
  EXPECT_EQ(box.At(31, 7), (Cell{205, frame}));
  // The 16 characters leave 31 of the 47 columns between the corners, 15 on the left and 16 on the
  // right, so the edge shows again at columns 31 and 48.
  EXPECT_EQ(Row(box, 7, 32, 47), " Please Confirm ");
  EXPECT_EQ(box.At(32, 7).attr, frame);
  EXPECT_EQ(box.At(48, 7), (Cell{205, frame}));
  EXPECT_EQ(box.At(64, 7), (Cell{187, frame}));
  EXPECT_EQ(box.At(16, 10), (Cell{186, frame}));
  EXPECT_EQ(box.At(64, 10), (Cell{186, frame}));
  EXPECT_EQ(box.At(16, 13), (Cell{200, frame}));
  EXPECT_EQ(box.At(40, 13), (Cell{205, frame}));
  EXPECT_EQ(box.At(64, 13), (Cell{188, frame}));
  // A one-character line 1 at screen column 40, a 40-character line 2 from column 20.
  EXPECT_EQ(box.At(40, 9), (Cell{'X', text}));
  EXPECT_EQ(box.At(39, 9), (Cell{' ', 0x47}));  // cleared with the caller's foreground
  EXPECT_EQ(box.At(41, 9), (Cell{' ', 0x47}));
  EXPECT_EQ(Row(box, 11, 19, 60), " " + std::string(40, 'L') + " ");
  EXPECT_EQ(box.At(20, 11).attr, text);
  EXPECT_EQ(box.At(59, 11).attr, text);
  for (int row = 8; row <= 12; ++row)
    for (int column = 17; column <= 63; ++column)
      if (!(row == 9 && column == 40) && !(row == 11 && column >= 20 && column <= 59)) {
        EXPECT_EQ(box.At(column, row), (Cell{' ', 0x47})) << column << "," << row;
      }
  // Shadow: one row down from column 18, and columns 65-66 from row 8; characters kept.
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) {
      const bool inBox = column >= 16 && column <= 64 && row >= 7 && row <= 13;
      const bool shadow = (row == 14 && column >= 18 && column <= 66) ||
                          ((column == 65 || column == 66) && row >= 8 && row <= 14);
      if (shadow) {
        // The dialog has closed by now and video() holds the pattern again, so it supplies the
        // character that the shadow had to keep.
        EXPECT_EQ(box.At(column, row), (Cell{video().At(column, row).ch, 0x08})) << column << "," << row;
      } else if (!inBox) {
        EXPECT_EQ(box.At(column, row), video().At(column, row)) << column << "," << row;
      }
    }
}

// A line longer than the box widens it about the same middle, whole; a line
// longer than the screen starts at its edge.
TEST_F(DialogsTest, ConfirmLinesTooLongForTheBoxWidenIt) {
  Type({Enter});
  ConfirmDialog(console, std::string(52, 'M'), "");
  const VideoMemory& box = Open();
  EXPECT_EQ(box.At(13, 7).ch, 201);  // the frame's corners, 56 columns apart
  EXPECT_EQ(box.At(68, 7).ch, 187);
  // The width follows from the text: 52 characters, a blank on either side and two frame columns
  // make 56, from column 13 to 68.
  EXPECT_EQ(Row(box, 9, 15, 66), std::string(52, 'M'));
  EXPECT_EQ(box.At(14, 9).ch, ' ');
  EXPECT_EQ(box.At(67, 9).ch, ' ');
  Type({Enter});
  ConfirmDialog(console, std::string(90, 'W'), "");
  // Between frame columns 1 and 80 there is room for 78 of the 90 characters. The last picture is
  // taken because the first one belongs to the dialog before.
  EXPECT_EQ(Row(keyboard.pictures.back(), 9, 2, 79), std::string(78, 'W'));
}

TEST_F(DialogsTest, ConfirmAnswersOnlyItsSixKeys) {
  struct Case {
    KeyPress key;
    bool answer;
  } cases[] = {
      {Enter, true}, {Char('Y'), true}, {Char('y'), true}, {Esc, false}, {Char('N'), false}, {Char('n'), false},
  };
  for (const Case& c : cases) {
    // Each round leaves its 'Z' in the queue and one tone in the list, which would spoil the
    // counts of the next.
    machine.keys.clear();
    machine.tones.clear();
    // Five keys that must be passed over come before the answer, among them a 'y' with the third
    // field set, which must not count as a plain y.
    Type({Char('x'), Extended(Key::F1), {'y', 21, true}, Char(' '), Tab, c.key, Char('Z')});
    EXPECT_EQ(ConfirmDialog(console, "About to delete a line!", "Ok to proceed [Y/n] ?"), c.answer)
        << int(c.key.ascii);
    ASSERT_EQ(machine.keys.size(), 1u);  // the key after the answer is left alone
    ASSERT_EQ(machine.tones.size(), 1u);  // ignored keys make no sound
    EXPECT_EQ(machine.tones[0].hertz, 600);
    EXPECT_EQ(machine.tones[0].milliseconds, 250);
  }
}

// The call differs from the ones above in its texts alone, so it is the text that decides whether
// the tone sounds.
TEST_F(DialogsTest, QuitQuestionHasNoTone) {
  Type({Char('n')});
  EXPECT_FALSE(ConfirmDialog(console, "Quitting the program!", "Ok [Y/n] ?"));
  EXPECT_TRUE(machine.tones.empty());
}

TEST_F(DialogsTest, ConfirmLeavesScreenAndWindowAsTheyWere) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  // Window, cursor and attribute are all moved off their usual values, or a dialog that merely
  // reset them would pass.
  console.SetWindow(3, 4, 50, 20);
  console.GotoXY(7, 5);
  console.SetAttr(0x5A);
  Type({Char('y')});
  EXPECT_TRUE(ConfirmDialog(console, "Message", "Please press <Esc>."));
  EXPECT_EQ(video().cells, before.cells);
  EXPECT_EQ(console.Window().left, 3);
  EXPECT_EQ(console.Window().top, 4);
  EXPECT_EQ(console.Window().right, 50);
  EXPECT_EQ(console.Window().bottom, 20);
  EXPECT_EQ(console.CursorX(), 7);
  EXPECT_EQ(console.CursorY(), 5);
  EXPECT_EQ(console.Attr(), 0x5A);
}

TEST_F(DialogsTest, ConfirmUsesTheMonochromeColours) {
  console.SetPalette(true);
  Type({Enter});
  ConfirmDialog(console, "X", "Y");
  EXPECT_EQ(Open().At(16, 7).attr, 0x70);
  EXPECT_EQ(Open().At(40, 9).attr, 0x70);
}

TEST_F(DialogsTest, ConfirmStopsWhenTheBoxCannotBeSaved) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  // The saved area takes in the shadow, hence column 66 and row 14 instead of the frame's 64 and
  // 13. One byte less than it needs must be refused.
  machine.largestBlock = Console::AreaBufferSize(16, 7, 66, 14) - 1;
  Type({Enter});
  try {
    ConfirmDialog(console, "X", "Y");
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
  EXPECT_EQ(video().cells, before.cells);
  EXPECT_TRUE(machine.tones.empty());
}

TEST_F(DialogsTest, WholeScreenComesBackOnce) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  // The 80 by 25 cells take two bytes each, 4000 in all, and the save needs two more. 4002 is
  // therefore just enough and 4001 below is not.
  machine.largestBlock = 4002;
  {
    WholeScreenSave save(console);
    console.FillActiveWindow('#', 0x70);
    save.Restore();
    EXPECT_EQ(video().cells, before.cells);
    // Drawn after the explicit restore, this must survive the end of the scope: the destructor may
    // not put the screen back a second time.
    console.FillActiveWindow('#', 0x70);
  }
  EXPECT_EQ(video().At(1, 1).ch, '#');

  machine.largestBlock = 4001;
  try {
    WholeScreenSave save(console);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
}

TEST_F(DialogsTest, PromptDrawsFieldBetweenTrianglesAndReturnsTheText) {
  // Tab and F10 neither end the prompt nor leave a mark in the text, and the letters come back in
  // upper case after the 'w' given as first character.
  Type({Char('k'), Tab, Extended(Key::F10), Char('1'), Enter});
  EXPECT_EQ(PromptInput(console, "Call", 3, 5, 6, 'w'), std::optional<std::string>("WK1"));
  // MenuWin starts at column 30, row 4: (3, 5) is screen column 32, row 8.
  const VideoMemory& screen = Open();
  EXPECT_EQ(Row(screen, 8, 32, 38), "Call : ");
  EXPECT_EQ(screen.At(39, 8), (Cell{16, 0x1E}));
  EXPECT_EQ(screen.At(32, 8).attr, 0x1E);
  // The first picture dates from before the 'k' was read, so the six columns hold the given
  // character and five blanks.
  EXPECT_EQ(Row(screen, 8, 40, 45), "W     ");
  EXPECT_EQ(screen.At(40, 8).attr, 0x1F);
  EXPECT_EQ(screen.At(45, 8).attr, 0x1F);
  EXPECT_EQ(screen.At(46, 8), (Cell{17, 0x1E}));
  // Unlike the confirm box, the prompt leaves its own window and attribute set for the caller.
  EXPECT_EQ(console.Window().left, 30);
  EXPECT_EQ(console.Window().bottom, 23);
  EXPECT_EQ(console.Attr(), 0x1F);
}

TEST_F(DialogsTest, PromptLeftWithEscAnswersNothing) {
  Type({Char('a'), Char('b'), Esc});
  EXPECT_EQ(PromptInput(console, "File", 2, 2, 12, 0), std::nullopt);
  EXPECT_TRUE(machine.keys.empty());
}

TEST_F(DialogsTest, BoxFieldEditsInTheCurrentAttributeAndEndsOnNavigation) {
  console.SetWindow(30, 4, 71, 23);
  console.SetAttr(0x1F);
  std::string text = "AB";
  Type({Char(','), Char('c'), Tab});
  // Window column 11 and row 6 are screen column 40 and row 9. With Key::End the typing goes on
  // after "AB", the comma turns into a semicolon, and Tab, which the prompt ignored, ends the
  // field and is returned.
  EXPECT_EQ(EditBoxField(console, 11, 6, 5, text, Key::End), Key::Tab);
  EXPECT_EQ(text, "AB;C");
  EXPECT_EQ(Row(video(), 9, 40, 44), "AB;C ");
  EXPECT_EQ(video().At(40, 9).attr, 0x1F);
}

TEST_F(DialogsTest, BoxTextsKeepTheCallersWindow) {
  console.SetWindow(1, 1, 80, 1);
  console.GotoXY(9, 1);
  console.SetAttr(0x07);
  ShowBoxText(console, 3, 2, "Purging");
  EXPECT_EQ(Row(video(), 5, 32, 38), "Purging");
  EXPECT_EQ(video().At(32, 5).attr, 0x1E);
  ShowBoxField(console, 2, 7, 4, " Call", "SM5");
  // The label takes columns 31 to 38, the triangles 39 and 44, and the three characters are filled
  // up with a blank to the field's width of 4.
  EXPECT_EQ(Row(video(), 10, 31, 44), " Call : \x10SM5 \x11");
  EXPECT_EQ(video().At(31, 10).attr, 0x1E);
  EXPECT_EQ(video().At(39, 10).attr, 0x1E);
  EXPECT_EQ(video().At(40, 10).attr, 0x1F);
  EXPECT_EQ(video().At(42, 10).attr, 0x1F);
  EXPECT_EQ(video().At(44, 10).attr, 0x1E);
  EXPECT_EQ(console.Window().bottom, 1);
  EXPECT_EQ(console.CursorX(), 9);
  EXPECT_EQ(console.Attr(), 0x07);
}

}  // namespace
}  // namespace nuv
