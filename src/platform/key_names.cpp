/*
 * Translates between key presses and their written names, for scripts in one direction and for
 * display in the other. ParseKeyScript reads plain characters and <name> items, using ParseName
 * for the names; KeyName searches a table of names built once from the same NamedKeys list. Both
 * pass events through ToPcKey, so a name counts only if the PC keyboard has such a key.
 */
#include "platform/key_names.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/helpers.h"
#include "platform/pc_keys.h"

namespace nuv {
namespace {

struct NamedEntry {
  std::string_view name;
  NamedKey key;
};

// The order matters to KeyName, which returns the first name for a code: BS stands before
// Backspace, so the long form is read but <BS> is written.
constexpr std::array<NamedEntry, 27> NamedKeys = {{
    {"Enter", NamedKey::Enter}, {"Tab", NamedKey::Tab},   {"Esc", NamedKey::Esc},     {"BS", NamedKey::Backspace},
    {"F1", NamedKey::F1},       {"F2", NamedKey::F2},     {"F3", NamedKey::F3},       {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},       {"F6", NamedKey::F6},     {"F7", NamedKey::F7},       {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},       {"F10", NamedKey::F10},   {"F11", NamedKey::F11},     {"F12", NamedKey::F12},
    {"Home", NamedKey::Home},   {"End", NamedKey::End},   {"Up", NamedKey::Up},       {"Down", NamedKey::Down},
    {"Left", NamedKey::Left},   {"Right", NamedKey::Right}, {"PgUp", NamedKey::PgUp}, {"PgDn", NamedKey::PgDn},
    {"Ins", NamedKey::Ins},     {"Del", NamedKey::Del},   {"Backspace", NamedKey::Backspace},
}};

std::optional<KeyEvent> ParseName(std::string_view name) {
  if (name == "lt") return Char('<');
  if (SameIgnoringCase(name, "gt")) return Char('>');
  uint8_t mods = 0;
  // Prefixes add up in any order, so C-S-F5 is F5 with Ctrl and Shift. The size test keeps a final
  // minus as the key itself: C-- leaves "-" with Ctrl.
  while (name.size() > 2 && name[1] == '-') {
    char prefix = LowerChar(name[0]);
    if (prefix == 's') {
      mods |= Mod::Shift;
    } else if (prefix == 'c') {
      mods |= Mod::Ctrl;
    } else if (prefix == 'a') {
      mods |= Mod::Alt;
    } else {
      // The unknown prefix stays in the name, which then matches nothing below and gives nullopt.
      break;
    }
    name.remove_prefix(2);
  }
  if (name.size() == 1 && name[0] >= 32 && name[0] <= 126) return Char(static_cast<unsigned char>(name[0]), mods);
  if (SameIgnoringCase(name, "Space")) return Char(' ', mods);
  for (const NamedEntry& entry : NamedKeys) {
    if (SameIgnoringCase(name, entry.name)) return Named(entry.key, mods);
  }
  return std::nullopt;
}

// Every key the grammar names, in the order that picks the canonical name of
// a KeyCode several names share (<C-m> before <C-n> and <C-Enter>).
std::vector<std::pair<KeyCode, std::string>> BuildNameTable() {
  std::vector<std::pair<KeyCode, std::string>> table;
  auto add = [&table](const KeyEvent& event, std::string name) {
    if (auto key = ToPcKey(event)) table.emplace_back(ToKeyCode(*key), std::move(name));
  };
  for (const NamedEntry& entry : NamedKeys) add(Named(entry.key), "<" + std::string(entry.name) + ">");
  for (char c = 'a'; c <= 'z'; ++c) add(Char(static_cast<char32_t>(c), Mod::Alt), std::string("<A-") + c + ">");
  for (char c = 'a'; c <= 'z'; ++c) add(Char(static_cast<char32_t>(c), Mod::Ctrl), std::string("<C-") + c + ">");
  // The bound of 126 also lets a signed char stop at 127 without overflowing. Space is not entered
  // here, although ParseName accepts it with modifiers.
  for (char c = 33; c <= 126; ++c) {
    if (c == '<' || c == '>' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) continue;
    add(Char(static_cast<char32_t>(c), Mod::Alt), std::string("<A-") + c + ">");
    add(Char(static_cast<char32_t>(c), Mod::Ctrl), std::string("<C-") + c + ">");
  }
  constexpr std::array<std::pair<uint8_t, std::string_view>, 3> Prefixes = {{
      {Mod::Shift, "S-"}, {Mod::Ctrl, "C-"}, {Mod::Alt, "A-"}}};
  for (const auto& [mods, prefix] : Prefixes) {
    for (const NamedEntry& entry : NamedKeys) {
      add(Named(entry.key, mods), "<" + std::string(prefix) + std::string(entry.name) + ">");
    }
  }
  return table;
}

}  // namespace

std::vector<KeyPress> ParseKeyScript(std::string_view script) {
  std::vector<KeyPress> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    // Unsigned, so that bytes from 128 up are not taken for negative values and refused as control
    // bytes. Each such byte becomes one press; UTF-8 is not decoded.
    const unsigned char c = static_cast<unsigned char>(script[i]);
    if (c != '<') {
      if (c < 32 || c == 127) throw std::invalid_argument("key script: control byte, use a <name>");
      keys.push_back(KeyPress{c, 0, false});
      continue;
    }
    const std::size_t close = script.find('>', i + 2);  // "<>>" names the ">" key
    if (close == std::string_view::npos) throw std::invalid_argument("key script: unclosed <");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    i = close;
    // Tested before ParseName because a hang-up is no KeyEvent and has no entry in NamedKeys.
    if (SameIgnoringCase(name, "HangUp")) {
      keys.push_back(KeyPress{.hangUp = true});
      continue;
    }
    auto event = ParseName(name);
    auto key = event ? ToPcKey(*event) : std::nullopt;
    if (!key) throw std::invalid_argument("key script: unknown key <" + std::string(name) + ">");
    keys.push_back(*key);
  }
  return keys;
}

std::string KeyName(KeyCode code) {
  // A bare < would open a name if the result were fed back to ParseKeyScript.
  if (code == '<') return "<lt>";
  if ((code >= 32 && code <= 126) || (code >= 128 && code <= 255)) return std::string(1, static_cast<char>(code));
  static const std::vector<std::pair<KeyCode, std::string>> Table = BuildNameTable();
  for (const auto& [tableCode, name] : Table) {
    if (tableCode == code) return name;
  }
  // Key::HangUp ends here as <key 9000>. ParseKeyScript does not read this form and throws on it.
  return "<key " + std::to_string(code) + ">";
}

}  // namespace nuv
