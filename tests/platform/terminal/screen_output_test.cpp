/*
 * Checks that the bytes sent for a frame make a terminal show what the video memory holds. A
 * second VideoMemory, shown, records what the terminal already has: RenderFull sends the whole
 * screen and fills it, and RenderChanges sends the differences and brings it up to date.
 * FakeTerminal carries out the bytes and ExpectShows compares the result. Frames must be fed in
 * order, starting with a full one, because each builds on the cursor and colours the last one
 * left. Other tests compare exact bytes, the picture left on the normal screen and the view for 24
 * rows.
 */
#include "platform/terminal/screen_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace nuv {
namespace {

// A small terminal that understands exactly what frames may contain and fails
// the test on anything else (a stray control byte, a write past the edge).
class FakeTerminal {
 public:
  // The defaults are a blank in light grey on black, which is also what clearing the screen
  // restores.
  struct Glyph {
    char32_t ch = ' ';
    uint8_t attr = 0x07;
  };
  std::array<Glyph, ScreenColumns * ScreenRows> cells{};
  // Counted from 1, as in the escape sequences. After a glyph in the last column, column stands
  // one past the edge; that is an error only if another glyph follows without a move.
  int row = 1, column = 1;
  bool cursorVisible = true;
  int cursorStyle = 0;
  int glyphsWritten = 0;

  const Glyph& At(int c, int r) const { return cells[static_cast<std::size_t>((r - 1) * ScreenColumns + c - 1)]; }

  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Escape(bytes, i);
      } else if (b < 0x20 || b == 0x7f) {
        ADD_FAILURE() << "control byte " << int(b) << " sent";
        ++i;
      } else {
        // The lead byte gives the length. Three bytes are the most needed, since the code page 437
        // glyphs all lie below U+10000.
        std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
        Put(Decode(bytes.substr(i, length)));
        i += length;
      }
    }
  }

 private:
  int fg_ = 7, bg_ = 0;
  bool blink_ = false;

  // The PC colour of an exact RGB triple, or a failure.
  static int PcColourOfRgb(int r, int g, int b) {
    // The index is the PC colour number: 1 is blue, 4 is red. Entry 6 is brown, with half the
    // green that a dark yellow would have.
    static constexpr std::array<std::array<int, 3>, 16> Rgb = {{{0, 0, 0},       {0, 0, 170},    {0, 170, 0},
                                                               {0, 170, 170},   {170, 0, 0},    {170, 0, 170},
                                                               {170, 85, 0},    {170, 170, 170}, {85, 85, 85},
                                                               {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
                                                               {255, 85, 85},   {255, 85, 255}, {255, 255, 85},
                                                               {255, 255, 255}}};
    for (std::size_t i = 0; i < Rgb.size(); ++i)
      if (Rgb[i] == std::array<int, 3>{r, g, b}) return static_cast<int>(i);
    ADD_FAILURE() << "RGB " << r << "," << g << "," << b << " is no PC colour";
    return 0;
  }

  static char32_t Decode(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    if (s.size() == 1) return b(0);
    if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    // For example E2 96 91 gives 0x2000 + 0x580 + 0x11 = 0x2591, the light shade.
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  }

  void Put(char32_t ch) {
    // The assertion returns from Put on failure, so the cell array is not written out of bounds.
    ASSERT_TRUE(VideoMemory::OnScreen(column, row)) << "write past the edge at " << column << "," << row;
    // Packs the state back into a PC attribute: blink in bit 7, background in bits 4 to 6, text
    // colour in the low four. Yellow (14) on blue (1) gives 0x1E.
    cells[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)] = {
        ch, static_cast<uint8_t>((blink_ ? 0x80 : 0) | (bg_ << 4) | fg_)};
    ++glyphsWritten;
    ++column;
  }

  // Takes the index of the ESC and returns the index just after the sequence's final byte, where
  // Feed goes on.
  std::size_t Escape(std::string_view bytes, std::size_t i) {
    EXPECT_LT(i + 1, bytes.size());
    EXPECT_EQ(bytes[i + 1], '[');
    std::size_t j = i + 2;
    // Holds digits, semicolons and the question mark, and also the space that comes before the q
    // of a cursor style.
    std::string params;
    while (j < bytes.size() && ((bytes[j] >= 0x30 && bytes[j] <= 0x3F) || bytes[j] == ' ')) params += bytes[j++];
    EXPECT_LT(j, bytes.size());
    const char final = bytes[j];
    std::vector<int> numbers;
    int n = 0;
    bool any = false;
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        n = n * 10 + (c - '0');
        any = true;
      } else if (c == ';') {
        // A missing number counts as 0, and the last one is added after the loop, so numbers has
        // at least one entry: "5;10" gives 5 and 10, an empty text gives a single 0.
        numbers.push_back(any ? n : 0);
        n = 0;
        any = false;
      }
    }
    numbers.push_back(any ? n : 0);
    // ANSI and the PC swap red and blue: SGR 31 is red, which is PC colour 4, and SGR 34 is blue,
    // PC colour 1.
    static constexpr std::array<int, 8> PcColour = {0, 4, 2, 6, 1, 5, 3, 7};
    if (final == 'H') {
      // A row or column of 0, or one left out, means 1.
      row = numbers.size() > 0 && numbers[0] ? numbers[0] : 1;
      column = numbers.size() > 1 && numbers[1] ? numbers[1] : 1;
    } else if (final == 'C') {
      column += numbers[0] ? numbers[0] : 1;
    } else if (final == 'm') {
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int p = numbers[k];
        // An RGB colour takes five numbers, such as 38;2;255;255;85, and all must be there before
        // they are read.
        if ((p == 38 || p == 48) && k + 4 < numbers.size() && numbers[k + 1] == 2) {
          const int colour = PcColourOfRgb(numbers[k + 2], numbers[k + 3], numbers[k + 4]);
          if (p == 38) fg_ = colour;
          else if (colour < 8) bg_ = colour;
          else ADD_FAILURE() << "bright background";
          // Steps over four numbers; the loop's own step takes the fifth.
          k += 4;
        } else if (p == 0) {
          fg_ = 7;
          bg_ = 0;
          blink_ = false;
        } else if (p == 5 || p == 25) {
          blink_ = p == 5;
        } else if (p >= 30 && p <= 37) {
          fg_ = PcColour[static_cast<std::size_t>(p - 30)];
        } else if (p >= 90 && p <= 97) {
          // 93 is the bright form of 33: entry 3 is 6, plus 8 gives 14, yellow.
          fg_ = 8 + PcColour[static_cast<std::size_t>(p - 90)];
        } else if (p >= 40 && p <= 47) {
          bg_ = PcColour[static_cast<std::size_t>(p - 40)];
        } else {
          ADD_FAILURE() << "SGR " << p;
        }
      }
    } else if (final == 'J' && params == "2") {
      // Clearing leaves the cursor and the current colours as they were.
      cells.fill(Glyph{});
    } else if ((final == 'l' || final == 'h') && params == "?25") {
      cursorVisible = final == 'h';
    } else if (final == 'q') {
      cursorStyle = numbers[0];
    } else {
      ADD_FAILURE() << "unexpected sequence " << params << final;
    }
    return j + 1;
  }
};

// Compares each cell and then the cursor. The first wrong cell ends the comparison, so a bad frame
// gives one message and not thousands.
void ExpectShows(const FakeTerminal& terminal, const VideoMemory& video) {
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c) {
      ASSERT_EQ(terminal.At(c, r).ch, GlyphCodePoint(video.At(c, r).ch)) << c << "," << r;
      ASSERT_EQ(terminal.At(c, r).attr, video.At(c, r).attr) << c << "," << r;
    }
  }
  // Where a hidden cursor stands doesn't matter, so the renderer is free to leave it anywhere.
  if (video.cursorShape == CursorShape::Hidden) {
    EXPECT_FALSE(terminal.cursorVisible);
  } else {
    EXPECT_TRUE(terminal.cursorVisible);
    EXPECT_EQ(terminal.column, video.cursorColumn);
    EXPECT_EQ(terminal.row, video.cursorRow);
    // In the cursor style sequence 1 is a blinking block and 3 a blinking underline.
    EXPECT_EQ(terminal.cursorStyle, video.cursorShape == CursorShape::Block ? 1 : 3);
  }
}

TEST(ScreenOutput, AttributesToSgr) {
  struct Case {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"}, {0x1E, "\x1b[0;93;44m"}, {0x4F, "\x1b[0;97;41m"},   {0x03, "\x1b[0;36;40m"},
      {0x06, "\x1b[0;33;40m"}, {0x05, "\x1b[0;35;40m"}, {0x0C, "\x1b[0;91;40m"},   {0x08, "\x1b[0;90;40m"},
      {0x70, "\x1b[0;30;47m"}, {0x62, "\x1b[0;32;43m"}, {0xF0, "\x1b[0;5;30;47m"}, {0x8F, "\x1b[0;5;97;40m"},
  };
  // 0x1E is text 14 on background 1: bright yellow 93 on blue 44. In 0x8F the top bit adds the 5
  // for blink and leaves background 0, so 40.
  for (const Case& c : cases) EXPECT_EQ(AttributeSgr(c.attr), c.sgr) << int(c.attr);
}

TEST(ScreenOutput, ExactRgbAndGreyOnly) {
  const TerminalForm rgb{.trueColour = true};
  EXPECT_EQ(AttributeSgr(0x1E, rgb), "\x1b[0;38;2;255;255;85;48;2;0;0;170m");
  EXPECT_EQ(AttributeSgr(0x86, rgb), "\x1b[0;5;38;2;170;85;0;48;2;0;0;0m") << "brown, not dark yellow";

  // Grey only: dim text grey, bright text white, a background black unless
  // grey; text that would meet its background takes the other grey.
  struct Case {
    uint8_t attr;
    const char* sgr;
  } grey[] = {
      {0x07, "\x1b[0;37;40m"}, {0x1E, "\x1b[0;97;40m"}, {0x17, "\x1b[0;37;40m"},   {0x08, "\x1b[0;90;40m"},
      {0x70, "\x1b[0;30;47m"}, {0x71, "\x1b[0;30;47m"}, {0x14, "\x1b[0;37;40m"},   {0x10, "\x1b[0;37;40m"},
      {0x00, "\x1b[0;30;40m"}, {0x77, "\x1b[0;37;47m"}, {0xF0, "\x1b[0;5;30;47m"}, {0x4F, "\x1b[0;97;40m"},
  };
  // 0x10 is black on blue: the blue turns black, so the text becomes grey 37. 0x71 is blue on
  // grey: the blue would turn grey too, so it becomes black 30. Where both colours were the same
  // from the start, as in 0x00 and 0x77, the text stays invisible.
  for (const Case& c : grey) EXPECT_EQ(AttributeSgr(c.attr, {.greyOnly = true}), c.sgr) << int(c.attr);
  EXPECT_EQ(AttributeSgr(0x1E, {.trueColour = true, .greyOnly = true}),
            "\x1b[0;38;2;255;255;255;48;2;0;0;0m");

  // Frames in grey only send no other colour, however the cells change.
  VideoMemory video, shown;
  // The fixed seed makes a failing frame come out the same on each run.
  std::mt19937 random(99);
  std::string sent = RenderFull(video, shown, true, {.greyOnly = true});
  for (int frame = 0; frame < 50; ++frame) {
    for (int k = 0; k < 30; ++k) video.cells[random() % video.cells.size()].attr = static_cast<uint8_t>(random());
    sent += RenderChanges(video, shown, true, {.greyOnly = true});
  }
  // Looks at the colour sequences only, those that end in m, and checks each number between the
  // semicolons. An empty parameter would make stoi throw, so a bare reset fails here too.
  for (std::size_t at = sent.find("\x1b["); at != std::string::npos; at = sent.find("\x1b[", at + 1)) {
    const std::size_t end = sent.find_first_of("HCJhlqm", at + 2);
    if (sent[end] != 'm') continue;
    std::string params = sent.substr(at + 2, end - at - 2);
    for (std::size_t from = 0; from <= params.size();) {
      std::size_t to = params.find(';', from);
      if (to == std::string::npos) to = params.size();
      const int p = std::stoi(params.substr(from, to - from));
      EXPECT_TRUE(p == 0 || p == 5 || p == 25 || p == 30 || p == 37 || p == 90 || p == 97 || p == 40 || p == 47)
          << "SGR " << p;
      from = to + 1;
    }
  }
}

// Grey only is not among the forms: it drops colours, so the terminal's attributes could not match
// the video memory.
class ScreenOutputForms : public testing::TestWithParam<TerminalForm> {};

INSTANTIATE_TEST_SUITE_P(Colours, ScreenOutputForms,
                         testing::Values(TerminalForm{}, TerminalForm{.trueColour = true}));

TEST_P(ScreenOutputForms, FramesBringTheTerminalToTheVideoMemory) {
  const TerminalForm form = GetParam();
  VideoMemory video, shown;
  FakeTerminal terminal;
  terminal.Feed(RenderFull(video, shown, true, form));
  ExpectShows(terminal, video);
  // A full frame writes each cell once, blanks included.
  EXPECT_EQ(terminal.glyphsWritten, ScreenColumns * ScreenRows);

  std::mt19937 random(1234);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int frame = 0; frame < 300; ++frame) {
    // The count is drawn once, before the loop: 0 to 39 changes a frame, and the same cell may be
    // hit twice.
    for (int k = pick(40); k > 0; --k) {
      Cell& cell = video.At(1 + pick(ScreenColumns), 1 + pick(ScreenRows));
      cell.ch = static_cast<uint8_t>(pick(256));
      // About three cells in four get 0x1E, so neighbours often share a colour and the renderer
      // can save colour changes; the rest cover any attribute, blink included.
      cell.attr = static_cast<uint8_t>(pick(4) == 0 ? pick(256) : 0x1E);
    }
    if (pick(5) == 0) {
      video.cursorColumn = 1 + pick(ScreenColumns);
      video.cursorRow = 1 + pick(ScreenRows);
    }
    if (pick(7) == 0) video.cursorShape = static_cast<CursorShape>(pick(3));
    // The same terminal is fed through all 300 frames, so a wrong cursor or colour left by one
    // frame shows up in a later one.
    terminal.Feed(RenderChanges(video, shown, true, form));
    ExpectShows(terminal, video);
    ASSERT_EQ(shown.cells, video.cells);
  }
}

TEST(ScreenOutput, OnlyChangedCellsAreSent) {
  VideoMemory video, shown;
  FakeTerminal terminal;
  terminal.Feed(RenderFull(video, shown, true));
  // The full frame has filled shown, so with nothing changed there is nothing to send.
  EXPECT_EQ(RenderChanges(video, shown, true), "");

  struct Case {
    std::vector<int> columns;  // changed on row 5
    int glyphs;                // written to the terminal
  } cases[] = {
      {{40}, 1},
      {{10, 12}, 3},  // a short gap is re-sent rather than jumped over
      {{10, 40}, 2},
      {{1, 2, 3, 4}, 4},
  };
  for (const Case& c : cases) {
    // Adding one makes the cell differ from what is shown, even in columns an earlier case has
    // already changed.
    for (int column : c.columns) video.At(column, 5).ch = static_cast<uint8_t>(video.At(column, 5).ch + 1);
    terminal.glyphsWritten = 0;
    terminal.Feed(RenderChanges(video, shown, true));
    EXPECT_EQ(terminal.glyphsWritten, c.glyphs);
    ExpectShows(terminal, video);
  }
  video.cursorColumn = 7;
  terminal.glyphsWritten = 0;
  std::string move = RenderChanges(video, shown, true);
  EXPECT_EQ(move, "\x1b[1;7H");  // a cursor move alone sends just the move
}

// Between two changed cells of a row the unchanged ones are re-sent when that
// takes fewer bytes than the cursor move (with the colours both ways count),
// else the cursor moves forward over them.
TEST(ScreenOutput, GapsAreResentOrSkippedByTheirCost) {
  struct Put {
    int column;
    uint8_t ch;
    uint8_t attr;
  };
  struct Case {
    const char* name;
    std::vector<Put> before;   // unchanged cells already on row 5
    std::vector<Put> changes;  // the frame's changes on row 5
    std::string bytes;
  } cases[] = {
      {"one blank", {}, {{10, 'A', 0x07}, {12, 'B', 0x07}}, "\x1b[5;10H\x1b[0;37;40mA B"},
      {"three blanks", {}, {{10, 'A', 0x07}, {14, 'B', 0x07}}, "\x1b[5;10H\x1b[0;37;40mA   B"},
      {"four blanks cost the move", {}, {{10, 'A', 0x07}, {15, 'B', 0x07}}, "\x1b[5;10H\x1b[0;37;40mA\x1b[4CB"},
      {"long gap", {}, {{10, 'A', 0x07}, {40, 'B', 0x07}}, "\x1b[5;10H\x1b[0;37;40mA\x1b[29CB"},
      {"gap in another colour", {{11, 'x', 0x1E}}, {{10, 'A', 0x07}, {12, 'B', 0x07}},
       "\x1b[5;10H\x1b[0;37;40mA\x1b[CB"},
      {"gap of wide glyphs", {{11, 196, 0x07}, {12, 196, 0x07}}, {{10, 'A', 0x07}, {13, 'B', 0x07}},
       "\x1b[5;10H\x1b[0;37;40mA\x1b[2CB"},
      {"a tie moves", {{11, 196, 0x07}}, {{10, 'A', 0x07}, {12, 'B', 0x07}}, "\x1b[5;10H\x1b[0;37;40mA\x1b[CB"},
      {"colour change after the gap", {}, {{10, 'A', 0x07}, {12, 'B', 0x1E}},
       "\x1b[5;10H\x1b[0;37;40mA \x1b[93;44mB"},
      {"gap in the next cell's colour", {{11, 'x', 0x1E}}, {{10, 'A', 0x07}, {12, 'B', 0x1E}},
       "\x1b[5;10H\x1b[0;37;40mA\x1b[93;44mxB"},
  };
  // A forward move costs three bytes for one column (ESC [ C) and four for two to nine. So three
  // blanks are re-sent, but four would only tie, and a tie moves. Glyph 196 takes three bytes in
  // UTF-8, so a single one ties as well. In the last case the colour switch is due anyway; sent
  // before the x, it makes the x cost one byte.
  for (const Case& c : cases) {
    VideoMemory video, shown;
    // With the cursor hidden, no final cursor move follows the cells, and the expected bytes end
    // at the last glyph.
    video.cursorShape = CursorShape::Hidden;
    // Set before the full frame, these cells are already shown and count as unchanged afterwards.
    for (const Put& p : c.before) video.At(p.column, 5) = {p.ch, p.attr};
    FakeTerminal terminal;
    terminal.Feed(RenderFull(video, shown, true));
    for (const Put& p : c.changes) video.At(p.column, 5) = {p.ch, p.attr};
    const std::string bytes = RenderChanges(video, shown, true);
    EXPECT_EQ(bytes, c.bytes) << c.name;
    terminal.Feed(bytes);
    ExpectShows(terminal, video);
  }
}

TEST(ScreenOutput, NoControlBytesAndAsciiFallback) {
  VideoMemory video, shown;
  // The first 256 cells hold each character code once, also those below 32, which must go out as
  // glyphs.
  for (int i = 0; i < 256; ++i) video.cells[static_cast<std::size_t>(i)].ch = static_cast<uint8_t>(i);
  FakeTerminal terminal;
  terminal.Feed(RenderFull(video, shown, true));  // fails on any stray control byte
  ExpectShows(terminal, video);

  // A fresh record, since this stands for another terminal that has shown nothing yet.
  VideoMemory asciiShown;
  std::string ascii = RenderFull(video, asciiShown, false);
  for (char c : ascii) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << int(static_cast<unsigned char>(c));
  EXPECT_NE(ascii.find("+-+"), std::string::npos) << "box lines as ASCII";  // 195 196 197
}

TEST(ScreenOutput, FinalPictureForTheNormalScreen) {
  VideoMemory video;
  std::array<char, PictureCapacity> buffer{};
  EXPECT_EQ(RenderPicture(video, true, buffer.data(), buffer.size()), 0u) << "a blank screen leaves nothing";

  const std::string hello = "Hello";
  for (std::size_t i = 0; i < hello.size(); ++i) video.At(static_cast<int>(i + 1), 1).ch = static_cast<uint8_t>(hello[i]);
  video.At(5, 3) = {'B', 0x1E};
  video.At(6, 3) = {16, 0x1E};
  video.At(7, 3) = {'x', 0x1E};
  std::size_t n = RenderPicture(video, true, buffer.data(), buffer.size());
  // Blanks after the last glyph of a row are dropped, those before it kept. Row 2 stays as an
  // empty line, the rows below the last text are left out, and the colour is reset before the line
  // ends.
  EXPECT_EQ(std::string(buffer.data(), n), "Hello\r\n\r\n    \x1b[0;93;44mB►x\x1b[0m\r\n");

  std::array<char, 16> small{};
  small.fill('#');
  // The picture is cut at the capacity: the eight bytes are "Hello", CR, LF and CR.
  EXPECT_EQ(RenderPicture(video, true, small.data(), 8), 8u);
  EXPECT_EQ(small[8], '#') << "never past the capacity";
}

// A terminal of 24 rows: the key legend left out while the bottom row holds
// it, anything else there shown on row 24, and nothing ever sent to row 25.
TEST(ScreenOutput, OneRowShort) {
  // Fills the whole row, so the blanks after the text take the attribute as well.
  auto put = [](VideoMemory& video, int row, std::string_view text, uint8_t attr) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      video.At(column, row) = {static_cast<uint8_t>(column <= static_cast<int>(text.size()) ? text[column - 1] : ' '), attr};
    }
  };
  auto row = [](const VideoMemory& video, int r) {
    std::string text;
    for (int column = 1; column <= ScreenColumns; ++column) text.push_back(static_cast<char>(video.At(column, r).ch));
    // In a blank row nothing is found, npos + 1 wraps to 0, and the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  VideoMemory video, view;
  put(video, 24, "lower window", 0x70);
  put(video, 25, "F1=Help", 0x1E);
  video.cursorRow = 24;

  OneRowShort(video, view);
  EXPECT_EQ(row(view, 24), "F1=Help") << "never marked as the legend: shown";

  // The legend is recognised by comparing the bottom row with this copy, so both the copy and the
  // flag must be set.
  std::copy_n(&video.At(1, 25), ScreenColumns, video.legend.begin());
  video.legendDrawn = true;
  OneRowShort(video, view);
  EXPECT_EQ(row(view, 24), "lower window");
  EXPECT_EQ(view.At(1, 24).attr, 0x70);

  put(video, 25, "Esc=exit", 0x1E);
  // Row 25 isn't on this terminal, so the cursor has to come up to row 24 with the text.
  video.cursorRow = 25;
  OneRowShort(video, view);
  EXPECT_EQ(row(view, 24), "Esc=exit") << "drawn over the legend: shown";
  EXPECT_EQ(view.cursorRow, 24);

  // The bottom row no longer matches the legend, so it takes row 24. The cursor is still on row
  // 25, which tests its move in the rendered bytes too.
  for (int r = 1; r <= ScreenRows; ++r) put(video, r, "x", 0x07);
  VideoMemory shown;
  const TerminalForm short24{.rows = 24};
  std::string frame = RenderFull(video, shown, true, short24);
  video.At(5, 25).ch = 'y';
  frame += RenderChanges(video, shown, true, short24);
  EXPECT_EQ(frame.find("\x1b[25;"), std::string::npos) << "row 25 of a 24-row terminal is its row 24";
  std::array<char, PictureCapacity> buffer{};
  const std::string picture(buffer.data(), RenderPicture(video, true, buffer.data(), buffer.size(), short24));
  // Each of the 24 rows ends in one line feed; a 25th would scroll the top row away.
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '\n'), 24);
}

}  // namespace
}  // namespace nuv
