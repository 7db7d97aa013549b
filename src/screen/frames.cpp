/*
 * Draws framed rectangles and shadows through the console's active window, and saves and restores
 * the cells under pop-up boxes. ScreenWindow only holds coordinates; its drawing methods activate
 * the rectangle first, so the previously active window is lost unless the caller saved it. OpenBox
 * takes its copy of the screen when constructed, so it must exist before anything is drawn there,
 * and gives the cells back on Close or destruction. Overlapping boxes have to close in the reverse
 * order of opening.
 */
#include "screen/frames.h"

#include "platform/memory_stop.h"

namespace nuv {

namespace {

constexpr std::size_t MaxTitle = 63;
constexpr uint8_t ShadowAttr = 0x08;  // dark grey on black: the text under it stays readable

}  // namespace

void DrawFrame(Console& console, std::string_view title, const FrameStyle& chars, uint8_t titleAttr,
               uint8_t frameAttr) {
  const ActiveWindow box = console.Window();
  const int w = box.Width();
  const int h = box.Height();

  console.FillCells(1, 1, 1, chars[0], frameAttr);
  console.FillCells(2, 1, w - 2, chars[1], frameAttr);
  console.FillCells(w, 1, 1, chars[2], frameAttr);

  title = title.substr(0, MaxTitle);
  // Keeps both corners free; the check on w avoids a negative width turning into a huge unsigned
  // one.
  if (w >= 2 && title.size() > static_cast<std::size_t>(w - 2)) title = title.substr(0, static_cast<std::size_t>(w - 2));
  // Centres the title, with an odd spare cell going to the right: 10 characters in a width of 49
  // start at (49 - 10) / 2 + 1 = 20 and leave 19 cells before and 20 after.
  console.PutText((w - static_cast<int>(title.size())) / 2 + 1, 1, title, titleAttr);

  for (int row = 2; row < h; ++row) {
    console.FillCells(1, row, 1, chars[3], frameAttr);
    console.FillCells(w, row, 1, chars[4], frameAttr);
  }
  console.FillCells(1, h, 1, chars[5], frameAttr);
  console.FillCells(2, h, w - 2, chars[6], frameAttr);
  console.FillCells(w, h, 1, chars[7], frameAttr);

  // Shrinking the window leaves the cursor on its screen cell when that cell is
  // inside the inner area.
  const int cursorColumn = box.left + console.CursorX() - 1;
  const int cursorRow = box.top + console.CursorY() - 1;
  console.SetWindow(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
  const ActiveWindow inner = console.Window();
  console.GotoXY(cursorColumn - inner.left + 1, cursorRow - inner.top + 1);
}

void DrawShadow(Console& console, bool on) {
  if (!on || console.video().monochromeMode) return;
  const ActiveWindow box = console.Window();
  // Cells off the screen are skipped: painting them would wrap onto the next row.
  auto paint = [&console](int column, int row) {
    if (VideoMemory::OnScreen(column, row)) console.PaintCells(1, row, column, ShadowAttr);
  };
  // For a box from 16,7 to 64,13 this paints row 14 from column 18 to 66; the loop below adds
  // columns 65 and 66 from row 8 to 14.
  for (int column = box.left + 2; column <= box.right + 2; ++column) paint(column, box.bottom + 1);
  for (int row = box.top + 1; row <= box.bottom + 1; ++row) {
    paint(box.right + 1, row);
    paint(box.right + 2, row);
  }
}

void ScreenWindow::Activate(Console& console) const { console.SetWindow(left_, top_, right_, bottom_); }

void ScreenWindow::Clear(Console& console, int background) const {
  Activate(console);
  // SetBackground changes the current attribute, so it is kept and put back after the clearing.
  const uint8_t attr = console.Attr();
  console.SetBackground(background);
  console.ClearWindow();
  console.SetAttr(attr);
}

void ScreenWindow::ClearInside(Console& console, int background) const {
  Activate(console);
  // A rectangle without inner cells is left as it is. Either way the whole rectangle is active on
  // return, not the inner area.
  if (left_ + 1 <= right_ - 1 && top_ + 1 <= bottom_ - 1) {
    const uint8_t attr = console.Attr();
    console.SetWindow(left_ + 1, top_ + 1, right_ - 1, bottom_ - 1);
    console.SetBackground(background);
    console.ClearWindow();
    console.SetAttr(attr);
    Activate(console);
  }
}

void ScreenWindow::Frame(Console& console, std::string_view title, const FrameStyle& style, uint8_t titleAttr,
                         uint8_t frameAttr) const {
  Activate(console);
  DrawFrame(console, title, style, titleAttr, frameAttr);
}

void ScreenWindow::Shadow(Console& console, bool on) const {
  Activate(console);
  DrawShadow(console, on);
}

// Coordinates count from the rectangle's own corner, frame included, so row 1 is the top edge.
void ScreenWindow::WriteAt(Console& console, int x, int y, std::string_view text, uint8_t attr) const {
  Activate(console);
  console.PutText(x, y, text, attr);
}

OpenBox::OpenBox(Console& console, const ScreenWindow& window, bool withShadow)
    : console_(console), window_(window), withShadow_(withShadow) {
  // The shadow reaches two columns right and one row down, so those cells are saved too.
  const int right = window_.Right() + (withShadow_ ? 2 : 0);
  const int bottom = window_.Bottom() + (withShadow_ ? 1 : 0);
  const std::size_t size = Console::AreaBufferSize(window_.Left(), window_.Top(), right, bottom);
  // Runs before the buffer grows, so that a shortage ends in the memory stop and not in a failed
  // allocation.
  RequireFreeBlock(console_.platform().memory, size);
  saved_.reserve(size);
  console_.SaveArea(saved_, window_.Left(), window_.Top(), right, bottom);
}

void OpenBox::Draw(int background, std::string_view title, const FrameStyle& style, uint8_t titleAttr,
                   uint8_t frameAttr) const {
  window_.Clear(console_, background);
  window_.Frame(console_, title, style, titleAttr, frameAttr);
  // Frame has shrunk the active window; Shadow activates the full rectangle again, which its
  // offsets are measured from.
  if (withShadow_) window_.Shadow(console_, true);
  window_.Activate(console_);
}

void OpenBox::Close() {
  if (!open_) return;
  // Cleared first, so a later Close or the destructor cannot put old cells over newer output.
  open_ = false;
  console_.RestoreArea(saved_, window_.Left(), window_.Top());
  AreaBuffer().swap(saved_);
}

}  // namespace nuv
