#pragma once
// What is sent to the terminal for the video memory: code page 437 glyphs as
// UTF-8 (or ASCII look-alikes), PC attributes as SGR colours, the cursor by
// position and DECSCUSR shape. Pure functions over a shadow copy of what the
// terminal shows, so a frame sends only the cells that changed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/video_memory.h"

namespace nuv {

// How the terminal is sent colours and how many rows it shows.
struct TerminalForm {
  // The PC's sixteen colours as their exact RGB, whatever the terminal's own
  // palette (it takes 24-bit colour: COLORTERM=truecolor or 24bit).
  bool trueColour = false;
  // Every colour stepped down to black, grey or white (NO_COLOR).
  bool greyOnly = false;
  // The rows drawn: 24 on a terminal one row short (see OneRowShort).
  int rows = ScreenRows;
};

// The SGR parameters of a PC attribute: foreground 30-37/90-97 and background
// 40-47 in PC colour order (1 blue is 34, 4 red is 31), or 38;2;R;G;B and
// 48;2;R;G;B; bit 7 blink (5).
std::string AttributeSgr(uint8_t attr, const TerminalForm& form = {});

// The bytes that bring the terminal from `shown` to `now` (cells that differ,
// then the cursor); updates `shown`. Empty when nothing changed. The cursor is
// hidden while cells are drawn.
std::string RenderChanges(const VideoMemory& now, VideoMemory& shown, bool utf8, const TerminalForm& form = {});

// Clears the terminal and draws every cell and the cursor; for the first frame
// and after a resize, when what the terminal shows is unknown.
std::string RenderFull(const VideoMemory& now, VideoMemory& shown, bool utf8, const TerminalForm& form = {});

// What a terminal of 24 rows shows of the 25-row screen, for rendering with
// rows 24: the screen without the key legend of its bottom row, or, while that
// row holds anything else (a prompt, a message, a notice), that row in place
// of row 24. The cursor of the bottom row goes with it.
void OneRowShort(const VideoMemory& video, VideoMemory& view) noexcept;

// The final picture for the normal screen after the program: the rows as text
// with colours (the start-up grey on black as the terminal's own colours), up
// to the last row that is not blank, each ended by CR LF. Writes at most
// `capacity` bytes and returns the count; allocates nothing and takes no lock,
// so the signal handler can use it.
inline constexpr std::size_t PictureCapacity = 32768;
std::size_t RenderPicture(const VideoMemory& video, bool utf8, char* out, std::size_t capacity,
                          const TerminalForm& form = {}) noexcept;

}  // namespace nuv
