/*
 * Turns a key event into the ASCII code, scan code and Ctrl flag of a PC key press. ToPcKey
 * branches on the named key: characters go to one of three helpers chosen by modifier, function
 * keys to arithmetic on their index, and cursor keys to a table of scan codes. The order of the
 * modifier tests settles what combined modifiers give. No state is kept between calls, and nullopt
 * arises only for character keys.
 */
#include "platform/pc_keys.h"

#include <array>

#include "common/helpers.h"
#include "platform/cp437.h"

namespace nuv {
namespace {

// Scan codes of the letter keys A..Z on the PC keyboard.
constexpr std::array<uint8_t, 26> LetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Scan codes for one key alone, with Ctrl, with Alt (Shift keeps the plain code).
struct ExtendedScans {
  uint8_t plain, ctrl, alt;
};

// The default serves Del but also answers for any key without a case, so ToPcKey must deal with
// the other keys before it calls this.
constexpr ExtendedScans CursorScans(NamedKey key) {
  switch (key) {
    case NamedKey::Home: return {71, 119, 151};
    case NamedKey::Up: return {72, 141, 152};
    case NamedKey::PgUp: return {73, 132, 153};
    case NamedKey::Left: return {75, 115, 155};
    case NamedKey::Right: return {77, 116, 157};
    case NamedKey::End: return {79, 117, 159};
    case NamedKey::Down: return {80, 145, 160};
    case NamedKey::PgDn: return {81, 118, 161};
    case NamedKey::Ins: return {82, 146, 162};
    default: return {83, 147, 163};  // Del
  }
}

// An ASCII code of 0 leaves the scan code to identify the key. The Ctrl flag is passed on even
// where Alt chose the scan code.
constexpr KeyPress Extended(uint8_t scan, bool ctrl) { return {0, scan, ctrl}; }

// F1 to F10 have ten consecutive codes for each modifier, so the index is simply added: Shift+F3
// has index 2 and gives 84 + 2 = 86.
std::optional<KeyPress> FunctionKey(int index, uint8_t mods) {  // index 0 for F1
  bool ctrl = (mods & Mod::Ctrl) != 0;
  if (index >= 10) {  // F11, F12 have codes of their own on the PC
    // F11 and F12 have a pair of codes for each modifier: Ctrl+F12 gives 137 + 1 = 138.
    int offset = index - 10;
    if (mods & Mod::Alt) return Extended(static_cast<uint8_t>(139 + offset), ctrl);
    if (ctrl) return Extended(static_cast<uint8_t>(137 + offset), true);
    if (mods & Mod::Shift) return Extended(static_cast<uint8_t>(135 + offset), false);
    return Extended(static_cast<uint8_t>(133 + offset), false);
  }
  if (mods & Mod::Alt) return Extended(static_cast<uint8_t>(104 + index), ctrl);
  if (ctrl) return Extended(static_cast<uint8_t>(94 + index), true);
  if (mods & Mod::Shift) return Extended(static_cast<uint8_t>(84 + index), false);
  return Extended(static_cast<uint8_t>(59 + index), false);
}

std::optional<KeyPress> AltCharacter(char32_t ch, bool ctrl) {
  // The range test must come before the cast: U+0141 cut down to a char would be 0x41 and pass for
  // the letter A.
  if (ch < 128 && LetterScan(static_cast<char>(ch)) != 0) return Extended(LetterScan(static_cast<char>(ch)), ctrl);
  // The digits follow the key row, where 0 comes after 9: Alt+9 gives 120 + 8 = 128 and Alt+0
  // gives 129.
  if (ch >= '1' && ch <= '9') return Extended(static_cast<uint8_t>(120 + (ch - '1')), ctrl);
  switch (ch) {
    case '0': return Extended(129, ctrl);
    case '-': return Extended(130, ctrl);
    case '=': return Extended(131, ctrl);
    case '[': return Extended(26, ctrl);
    case ']': return Extended(27, ctrl);
    case ';': return Extended(39, ctrl);
    case '\'': return Extended(40, ctrl);
    case '`': return Extended(41, ctrl);
    case '\\': return Extended(43, ctrl);
    case ',': return Extended(51, ctrl);
    case '.': return Extended(52, ctrl);
    case '/': return Extended(53, ctrl);
    default: return std::nullopt;
  }
}

std::optional<KeyPress> CtrlCharacter(char32_t ch) {
  if (ch < 128) {
    char c = LowerChar(static_cast<char>(ch));
    // Some terminals cannot send Ctrl+M apart from Enter; Ctrl+N stands in for it.
    if (c == 'm' || c == 'n') return KeyPress{13, LetterScan('m'), true};
    // Letters map to the control codes 1 to 26 in either case: Ctrl+C gives 3 with scan code 46.
    if (c >= 'a' && c <= 'z') return KeyPress{static_cast<uint8_t>(c - 'a' + 1), LetterScan(c), true};
  }
  // Characters on the same key share a result, as 6 and ^ both give 30, so it does not matter
  // which one the terminal reports.
  switch (ch) {
    case ' ':
    case '@':
    case '2': return KeyPress{0, 3, true};
    case '[': return KeyPress{27, 26, true};
    case '\\': return KeyPress{28, 43, true};
    case ']': return KeyPress{29, 27, true};
    case '^':
    case '6': return KeyPress{30, 7, true};
    case '_':
    case '-': return KeyPress{31, 12, true};
    default: return std::nullopt;
  }
}

std::optional<KeyPress> PlainCharacter(char32_t ch, uint8_t mods) {
  if (mods & Mod::Shift) ch = UpperChar(ch);
  // Typed characters carry scan code 0. Control characters and 127 fall through to nullopt, while
  // U+00E9 becomes its code page 437 byte, 130.
  if (ch >= 32 && ch <= 126) return KeyPress{static_cast<uint8_t>(ch), 0, false};
  if (ch < 128) return std::nullopt;
  if (auto byte = Cp437FromCodePoint(ch)) return KeyPress{*byte, 0, false};
  return std::nullopt;
}

}  // namespace

uint8_t LetterScan(char letter) {
  if (letter >= 'a' && letter <= 'z') return LetterScans[static_cast<std::size_t>(letter - 'a')];
  if (letter >= 'A' && letter <= 'Z') return LetterScans[static_cast<std::size_t>(letter - 'A')];
  return 0;
}

std::optional<KeyPress> ToPcKey(const KeyEvent& key) {
  const bool alt = (key.mods & Mod::Alt) != 0;
  const bool ctrl = (key.mods & Mod::Ctrl) != 0;
  const bool shift = (key.mods & Mod::Shift) != 0;
  switch (key.named) {
    case NamedKey::None:
      if (alt) return AltCharacter(key.ch, ctrl);
      if (ctrl) return CtrlCharacter(key.ch);
      return PlainCharacter(key.ch, key.mods);
    case NamedKey::Enter:
      if (alt) return Extended(28, ctrl);
      if (ctrl) return KeyPress{13, LetterScan('m'), true};  // Ctrl+Enter stands in for Ctrl+M
      return KeyPress{13, 28, false};
    case NamedKey::Tab:
      if (alt) return Extended(165, ctrl);
      if (ctrl) return Extended(148, true);
      // Shift+Tab has the scan code of Tab; only the ASCII code, 0 instead of 9, tells them apart.
      if (shift) return Extended(15, false);
      return KeyPress{9, 15, false};
    case NamedKey::Esc:
      if (alt) return Extended(1, ctrl);
      return KeyPress{27, 1, ctrl};
    case NamedKey::Backspace:
      if (alt) return Extended(14, ctrl);
      if (ctrl) return KeyPress{127, 14, true};
      return KeyPress{8, 14, false};
    case NamedKey::F1: case NamedKey::F2: case NamedKey::F3: case NamedKey::F4: case NamedKey::F5:
    case NamedKey::F6: case NamedKey::F7: case NamedKey::F8: case NamedKey::F9: case NamedKey::F10:
    case NamedKey::F11: case NamedKey::F12:
      // The subtraction needs F1 to F12 to stay consecutive in NamedKey; F11 then gives index 10.
      return FunctionKey(static_cast<int>(key.named) - static_cast<int>(NamedKey::F1), key.mods);
    default: {
      ExtendedScans scans = CursorScans(key.named);
      if (alt) return Extended(scans.alt, ctrl);
      if (ctrl) return Extended(scans.ctrl, true);
      return Extended(scans.plain, false);
    }
  }
}

}  // namespace nuv
