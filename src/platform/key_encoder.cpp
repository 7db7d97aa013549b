/*
 * Finds the bytes for a KeyPress by searching a table instead of reversing the decoder's rules.
 * Candidate events go through ToPcKey and ToKeyCode for the search key and through EncodeEvent for
 * the bytes. Where several candidates share a KeyCode the first wins, so the order in Candidates
 * decides which form is sent. Each form has to be one that key_decoder.cpp reads, so a change here
 * needs that side checked too.
 */
#include "platform/key_encoder.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/pc_keys.h"

namespace nuv {
namespace {

std::string Csi(std::string_view body) { return "\x1b[" + std::string(body); }

// The modifier parameter of the terminal protocols.
std::string ModParam(uint8_t mods) { return std::to_string(mods + 1); }

// Has no four-byte form: the characters come from ASCII and the code page 437 glyphs, which lie
// below U+10000. U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The final byte of a cursor key's CSI form, or of an F-key's SS3 form.
char FinalOf(NamedKey key) {
  switch (key) {
    case NamedKey::Up: return 'A';
    case NamedKey::Down: return 'B';
    case NamedKey::Right: return 'C';
    case NamedKey::Left: return 'D';
    case NamedKey::Home: return 'H';
    case NamedKey::End: return 'F';
    case NamedKey::F1: return 'P';
    case NamedKey::F2: return 'Q';
    case NamedKey::F3: return 'R';
    case NamedKey::F4: return 'S';
    // Not reached for the keys in Candidates, since EncodeEvent asks CodeOf and TildeNumber first.
    // A new NamedKey needs a case in one of the three functions.
    default: return 0;
  }
}

// The number of a key's "CSI n ~" form, 0 for keys without one.
int TildeNumber(NamedKey key) {
  switch (key) {
    case NamedKey::F5: return 15;
    case NamedKey::F6: return 17;
    case NamedKey::F7: return 18;
    case NamedKey::F8: return 19;
    case NamedKey::F9: return 20;
    case NamedKey::F10: return 21;
    case NamedKey::F11: return 23;
    case NamedKey::F12: return 24;
    case NamedKey::Ins: return 2;
    case NamedKey::Del: return 3;
    case NamedKey::PgUp: return 5;
    case NamedKey::PgDn: return 6;
    default: return 0;
  }
}

// The code point of the keys that are plain characters to the CSI-u form.
int CodeOf(NamedKey key) {
  switch (key) {
    case NamedKey::Enter: return 13;
    case NamedKey::Tab: return 9;
    case NamedKey::Esc: return 27;
    case NamedKey::Backspace: return 127;
    default: return 0;
  }
}

std::string EncodeEvent(const KeyEvent& e) {
  const std::string m = ModParam(e.mods);
  if (e.named != NamedKey::None) {
    if (e.mods == 0) {
      switch (e.named) {
        case NamedKey::Enter: return "\r";
        case NamedKey::Tab: return "\t";
        case NamedKey::Esc: return "\x1b";
        case NamedKey::Backspace: return "\x7f";
        default: break;
      }
    }
    // Must precede the CodeOf test, which would send Shift+Tab as CSI 9;2u.
    if (e.named == NamedKey::Tab && e.mods == Mod::Shift) return Csi("Z");
    if (const int code = CodeOf(e.named)) return Csi(std::to_string(code) + ";" + m + "u");
    // Without modifiers the parameter is left out: F5 is CSI 15~, Shift+F5 is CSI 15;2~.
    if (const int n = TildeNumber(e.named)) return Csi(std::to_string(n) + (e.mods ? ";" + m : "") + "~");
    const char final = FinalOf(e.named);
    const bool fKey = e.named >= NamedKey::F1 && e.named <= NamedKey::F4;
    if (e.mods == 0) return fKey ? std::string("\x1bO") + final : Csi(std::string(1, final));
    // The 1 only fills the first place, because the decoder takes the modifier from the second
    // parameter. Modified F1 to F4 use this form too, not SS3.
    return Csi("1;" + m + final);
  }
  std::string plain;
  AppendUtf8(plain, e.ch);
  if (e.mods == 0) return plain;
  const bool letter = (e.ch >= 'a' && e.ch <= 'z') || (e.ch >= 'A' && e.ch <= 'Z');
  // The decoder reads ESC [ and ESC O as Alt presses only when no more bytes may follow.
  if (e.mods == Mod::Alt && e.ch < 0x80) return "\x1b" + plain;
  // The mask folds both cases onto one byte: q (0x71) and Q (0x51) give 0x11. Ctrl+m would give
  // 13, so it goes out as CSI 109;5u.
  if (e.mods == Mod::Ctrl && letter) {
    // Bytes 8, 9, 10 and 13 are Backspace, Tab and Enter to the decoder.
    const auto byte = static_cast<char>(e.ch & 0x1F);
    if (byte != 8 && byte != 9 && byte != 10 && byte != 13) return std::string(1, byte);
  }
  return Csi(std::to_string(static_cast<uint32_t>(e.ch)) + ";" + m + "u");
}

// Every key a terminal names, plainest first, so that the first one giving a
// KeyCode is the form the encoder sends for it.
std::vector<KeyEvent> Candidates() {
  std::vector<KeyEvent> events;
  for (char32_t c = 32; c <= 126; ++c) events.push_back(Char(c));
  for (int byte = 128; byte <= 255; ++byte) events.push_back(Char(GlyphCodePoint(static_cast<uint8_t>(byte))));
  constexpr std::array<NamedKey, 26> Keys = {
      NamedKey::Enter, NamedKey::Tab,  NamedKey::Esc,  NamedKey::Backspace, NamedKey::F1,    NamedKey::F2,
      NamedKey::F3,    NamedKey::F4,   NamedKey::F5,   NamedKey::F6,        NamedKey::F7,    NamedKey::F8,
      NamedKey::F9,    NamedKey::F10,  NamedKey::F11,  NamedKey::F12,       NamedKey::Home,  NamedKey::End,
      NamedKey::Up,    NamedKey::Down, NamedKey::Left, NamedKey::Right,     NamedKey::PgUp,  NamedKey::PgDn,
      NamedKey::Ins,   NamedKey::Del};
  for (NamedKey key : Keys) events.push_back(Named(key));
  // One modifier at a time, so a KeyCode that only a combination gives has no entry. Lower-case
  // letters go in first because capitals lead the ASCII run after them.
  for (uint8_t mods : {Mod::Ctrl, Mod::Alt, Mod::Shift}) {
    for (char32_t c = 'a'; c <= 'z'; ++c) events.push_back(Char(c, mods));
    for (char32_t c = 32; c <= 126; ++c) events.push_back(Char(c, mods));
    for (NamedKey key : Keys) events.push_back(Named(key, mods));
  }
  return events;
}

}  // namespace

std::optional<std::string> EncodeKey(const KeyPress& key) {
  if (key.hangUp) return std::nullopt;
  static const std::vector<std::pair<KeyCode, std::string>> Table = [] {
    std::vector<std::pair<KeyCode, std::string>> table;
    for (const KeyEvent& event : Candidates())
      if (auto press = ToPcKey(event)) table.emplace_back(ToKeyCode(*press), EncodeEvent(event));
    return table;
  }();
  // The scan code counts only when ascii is 0, so character presses that differ only in scan get
  // the same bytes.
  const KeyCode code = ToKeyCode(key);
  for (const auto& [tableCode, bytes] : Table)
    if (tableCode == code) return bytes;
  return std::nullopt;
}

}  // namespace nuv
