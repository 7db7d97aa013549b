#pragma once
// What a key on today's keyboard is on the PC: a terminal names a key and its
// modifiers (the decoder reads them from bytes, the key-script grammar from
// names), and this table gives the ASCII code, scan code and Ctrl state the PC
// keyboard would have given. Both readers go through it, so a key typed in a
// scenario script and the same key typed at a terminal give the same KeyCode.
#include <cstdint>
#include <optional>

#include "platform/devices.h"

namespace nuv {

enum class NamedKey : uint8_t {
  None,  // a character key: KeyEvent::ch says which
  Enter,
  Tab,
  Esc,
  Backspace,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, End, Up, Down, Left, Right, PgUp, PgDn, Ins, Del,
};

// Modifier bits as the terminal protocols count them (parameter m - 1).
namespace Mod {
inline constexpr uint8_t Shift = 1, Alt = 2, Ctrl = 4;
}

struct KeyEvent {
  NamedKey named = NamedKey::None;
  char32_t ch = 0;  // Unicode code point of a character key
  uint8_t mods = 0;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

constexpr KeyEvent Named(NamedKey key, uint8_t mods = 0) { return {key, 0, mods}; }
constexpr KeyEvent Char(char32_t ch, uint8_t mods = 0) { return {NamedKey::None, ch, mods}; }

// The PC key press, or nullopt for a key the PC keyboard has no code for
// (Ctrl+1, a character outside code page 437 ...), which is then ignored.
// Alt wins over Ctrl, Ctrl over Shift, as on the PC.
std::optional<KeyPress> ToPcKey(const KeyEvent& key);

// Scan code of the key that carries a letter (either case), 0 for others.
uint8_t LetterScan(char letter);

}  // namespace nuv
