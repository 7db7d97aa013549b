#include "platform/key_decoder.h"

#include <array>

#include "platform/pc_keys.h"

namespace nuv {
namespace {

constexpr char Esc = '\x1b';
// Longer parameter strings are no key of any terminal.
constexpr std::size_t MaxParameterBytes = 32;

struct Step {
  std::size_t consumed = 0;  // 0: needs more bytes
  std::optional<KeyEvent> event;
};

constexpr Step NeedMore() { return {}; }
constexpr Step Swallow(std::size_t n) { return {n, std::nullopt}; }
constexpr Step Got(std::size_t n, KeyEvent e) { return {n, e}; }

// Up to four parameters; each keeps its first two ':' sub-fields (the kitty
// protocol puts alternate keys and the event type there).
struct Parameters {
  static constexpr std::size_t Max = 4;
  std::array<int, Max> value{};
  std::array<int, Max> sub{};
  std::array<bool, Max> given{};
  std::size_t count = 0;
  bool privateMarker = false;

  int At(std::size_t i, int fallback) const { return i < count && given[i] ? value[i] : fallback; }
};

Parameters ParseParameters(std::string_view text) {
  Parameters p;
  if (!text.empty() && (text[0] == '<' || text[0] == '=' || text[0] == '>' || text[0] == '?')) {
    p.privateMarker = true;
    return p;
  }
  p.count = 1;
  std::size_t field = 0;
  int subField = 0;
  for (char c : text) {
    if (c == ';') {
      if (++field >= Parameters::Max) break;
      p.count = field + 1;
      subField = 0;
    } else if (c == ':') {
      ++subField;
    } else if (c >= '0' && c <= '9') {
      int& slot = subField == 0 ? p.value[field] : p.sub[field];
      if (subField == 0) p.given[field] = true;
      if (subField <= 1 && slot < 1000000) slot = slot * 10 + (c - '0');
    }
  }
  return p;
}

// The modifier parameter m (m - 1 is the bit set); nullopt for a combination
// with Super or Hyper, which the PC keyboard never had.
std::optional<uint8_t> Modifiers(int m) {
  if (m <= 1) return 0;
  int bits = m - 1;
  if (bits & (8 | 16)) return std::nullopt;
  uint8_t mods = static_cast<uint8_t>(bits & 7);
  if (bits & 32) mods |= Mod::Alt;  // Meta
  return mods;
}

Step WithMods(std::size_t n, KeyEvent e, int m, uint8_t extra = 0) {
  auto mods = Modifiers(m);
  if (!mods) return Swallow(n);
  e.mods = static_cast<uint8_t>(e.mods | *mods | extra);
  return Got(n, e);
}

std::optional<NamedKey> CursorFinal(char final) {
  switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    default: return std::nullopt;
  }
}

// The number of CSI n ~ (vt220 and rxvt numbering; 25-34 are the shifted F3-F10).
std::optional<KeyEvent> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return Named(NamedKey::Home);
    case 2: return Named(NamedKey::Ins);
    case 3: return Named(NamedKey::Del);
    case 4: case 8: return Named(NamedKey::End);
    case 5: return Named(NamedKey::PgUp);
    case 6: return Named(NamedKey::PgDn);
    case 11: return Named(NamedKey::F1);
    case 12: return Named(NamedKey::F2);
    case 13: return Named(NamedKey::F3);
    case 14: return Named(NamedKey::F4);
    case 15: return Named(NamedKey::F5);
    case 17: return Named(NamedKey::F6);
    case 18: return Named(NamedKey::F7);
    case 19: return Named(NamedKey::F8);
    case 20: return Named(NamedKey::F9);
    case 21: return Named(NamedKey::F10);
    case 23: return Named(NamedKey::F11);
    case 24: return Named(NamedKey::F12);
    case 25: return Named(NamedKey::F3, Mod::Shift);
    case 26: return Named(NamedKey::F4, Mod::Shift);
    case 28: return Named(NamedKey::F5, Mod::Shift);
    case 29: return Named(NamedKey::F6, Mod::Shift);
    case 31: return Named(NamedKey::F7, Mod::Shift);
    case 32: return Named(NamedKey::F8, Mod::Shift);
    case 33: return Named(NamedKey::F9, Mod::Shift);
    case 34: return Named(NamedKey::F10, Mod::Shift);
    default: return std::nullopt;
  }
}

// The key number of CSI k;m u and CSI 27;m;k ~: a code point, the legacy
// control codes of Enter, Tab, Esc and Backspace, or a kitty keypad key.
std::optional<KeyEvent> NumberedKey(int k) {
  switch (k) {
    case 13: return Named(NamedKey::Enter);
    case 9: return Named(NamedKey::Tab);
    case 27: return Named(NamedKey::Esc);
    case 8: case 127: return Named(NamedKey::Backspace);
    default: break;
  }
  constexpr int KeypadZero = 57399;  // kitty's keypad keys, in this order
  static constexpr std::array<KeyEvent, 28> Keypad = {
      Char('0'), Char('1'), Char('2'), Char('3'), Char('4'), Char('5'), Char('6'),
      Char('7'), Char('8'), Char('9'), Char('.'), Char('/'), Char('*'), Char('-'),
      Char('+'), Named(NamedKey::Enter), Char('='), Char(','), Named(NamedKey::Left), Named(NamedKey::Right),
      Named(NamedKey::Up), Named(NamedKey::Down), Named(NamedKey::PgUp), Named(NamedKey::PgDn), Named(NamedKey::Home),
      Named(NamedKey::End), Named(NamedKey::Ins), Named(NamedKey::Del),
  };
  if (k >= KeypadZero && k < KeypadZero + static_cast<int>(Keypad.size())) {
    return Keypad[static_cast<std::size_t>(k - KeypadZero)];
  }
  if (k < 32 || (k >= 0x7F && k < 0xA0) || (k >= 0xD800 && k <= 0xDFFF) || (k >= 0xE000 && k <= 0xF8FF) ||
      k > 0x10FFFF) {
    return std::nullopt;  // controls, surrogates and the private-use functional keys
  }
  return Char(static_cast<char32_t>(k));
}

// bytes start with ESC [.
Step DecodeCsi(std::string_view bytes, bool more) {
  if (bytes.size() == 2) return more ? NeedMore() : Got(2, Char('[', Mod::Alt));
  if (bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A ... ESC [ [ E
    if (bytes.size() == 3) return more ? NeedMore() : Swallow(3);
    char c = bytes[3];
    if (c >= 'A' && c <= 'E') return Got(4, Named(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (c - 'A'))));
    return Swallow(4);
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  const std::size_t paramEnd = i;
  if (i < bytes.size() && bytes[i] == '$' && paramEnd > 2) {  // rxvt: Shift with CSI n $
    const Parameters p = ParseParameters(bytes.substr(2, paramEnd - 2));
    auto key = p.privateMarker ? std::nullopt : TildeKey(p.At(0, 0));
    if (!key) return Swallow(i + 1);
    key->mods |= Mod::Shift;
    return Got(i + 1, *key);
  }
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  // An overlong sequence still arriving is dropped as far as it came, so the
  // bytes kept waiting stay few.
  if (i == bytes.size()) return more && i - 2 <= MaxParameterBytes ? NeedMore() : Swallow(i);
  const unsigned char final = static_cast<unsigned char>(bytes[i]);
  if (final < 0x40 || final > 0x7E) return Swallow(i);  // broken off: the next byte starts afresh
  const std::size_t n = i + 1;
  if (i != paramEnd || paramEnd - 2 > MaxParameterBytes) return Swallow(n);  // no key has intermediates
  const Parameters p = ParseParameters(bytes.substr(2, paramEnd - 2));
  if (p.privateMarker) return Swallow(n);
  if (auto named = CursorFinal(static_cast<char>(final))) return WithMods(n, Named(*named), p.At(1, 1));
  switch (final) {
    case 'Z': return WithMods(n, Named(NamedKey::Tab), p.At(1, 1), Mod::Shift);
    case 'a': return Got(n, Named(NamedKey::Up, Mod::Shift));  // rxvt Shift+arrows
    case 'b': return Got(n, Named(NamedKey::Down, Mod::Shift));
    case 'c': return Got(n, Named(NamedKey::Right, Mod::Shift));
    case 'd': return Got(n, Named(NamedKey::Left, Mod::Shift));
    case 'u': {
      if (p.sub[1] == 3) return Swallow(n);  // a key release
      auto key = NumberedKey(p.At(0, 0));
      if (!key) return Swallow(n);
      return WithMods(n, *key, p.At(1, 1));
    }
    case '~': {
      if (p.At(0, 0) == 27) {  // modifyOtherKeys: CSI 27;m;k ~
        auto key = NumberedKey(p.At(2, 0));
        if (!key) return Swallow(n);
        return WithMods(n, *key, p.At(1, 1));
      }
      auto key = TildeKey(p.At(0, 0));
      if (!key) return Swallow(n);
      return WithMods(n, *key, p.At(1, 1));
    }
    case '^':  // rxvt: Ctrl with CSI n ^, Ctrl+Shift with CSI n @
    case '@': {
      auto key = TildeKey(p.At(0, 0));
      if (!key) return Swallow(n);
      key->mods |= Mod::Ctrl;
      if (final == '@') key->mods |= Mod::Shift;
      return Got(n, *key);
    }
    default: return Swallow(n);
  }
}

// bytes start with ESC O: SS3 cursor and F1-F4 keys, the application keypad.
Step DecodeSs3(std::string_view bytes, bool more) {
  if (bytes.size() == 2) return more ? NeedMore() : Got(2, Char('O', Mod::Alt));
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  if (i == bytes.size()) return more && i - 2 <= MaxParameterBytes ? NeedMore() : Swallow(i);
  const char final = bytes[i];
  if (final < 0x40 || final > 0x7E) return Swallow(i);
  const std::size_t n = i + 1;
  if (i - 2 > MaxParameterBytes) return Swallow(n);
  const Parameters p = ParseParameters(bytes.substr(2, i - 2));
  if (p.privateMarker) return Swallow(n);
  const int m = p.count >= 2 ? p.At(1, 1) : p.At(0, 1);  // ESC O 5 P and ESC O 1;5 P
  if (auto named = CursorFinal(final)) return WithMods(n, Named(*named), m);
  if (final >= 'p' && final <= 'y') return WithMods(n, Char(static_cast<char32_t>('0' + (final - 'p'))), m);
  switch (final) {
    case 'M': return WithMods(n, Named(NamedKey::Enter), m);
    case 'j': return Got(n, Char('*'));
    case 'k': return Got(n, Char('+'));
    case 'l': return Got(n, Char(','));
    case 'm': return Got(n, Char('-'));
    case 'n': return Got(n, Char('.'));
    case 'o': return Got(n, Char('/'));
    case 'X': return Got(n, Char('='));
    case 'a': return Got(n, Named(NamedKey::Up, Mod::Ctrl));  // rxvt Ctrl+arrows
    case 'b': return Got(n, Named(NamedKey::Down, Mod::Ctrl));
    case 'c': return Got(n, Named(NamedKey::Right, Mod::Ctrl));
    case 'd': return Got(n, Named(NamedKey::Left, Mod::Ctrl));
    default: return Swallow(n);
  }
}

// One UTF-8 character; invalid bytes are swallowed one run at a time.
Step DecodeUtf8(std::string_view bytes, bool more) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  struct Form {
    std::size_t length;
    char32_t payloadMask;
    char32_t minimum;  // smaller code points in this form are overlong
  };
  Form form{};
  if (lead >= 0xC2 && lead <= 0xDF) {
    form = {2, 0x1F, 0x80};
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    form = {3, 0x0F, 0x800};
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    form = {4, 0x07, 0x10000};
  } else {
    return Swallow(1);
  }
  const std::size_t length = form.length;
  char32_t cp = lead & form.payloadMask;
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return more ? NeedMore() : Swallow(i);
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if ((c & 0xC0) != 0x80) return Swallow(i);
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < form.minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Swallow(length);
  return Got(length, Char(cp));
}

Step DecodeSingle(unsigned char b) {
  switch (b) {
    case 8: case 127: return Got(1, Named(NamedKey::Backspace));
    case 9: return Got(1, Named(NamedKey::Tab));
    case 10: case 13: return Got(1, Named(NamedKey::Enter));  // LF: the keypad Enter of some terminals
    case 0: return Got(1, Char('@', Mod::Ctrl));
    case 28: return Got(1, Char('\\', Mod::Ctrl));
    case 29: return Got(1, Char(']', Mod::Ctrl));
    case 30: return Got(1, Char('^', Mod::Ctrl));
    case 31: return Got(1, Char('_', Mod::Ctrl));
    default: break;
  }
  if (b < 27) return Got(1, Char(static_cast<char32_t>('a' + b - 1), Mod::Ctrl));
  return Got(1, Char(b));
}

Step DecodeEvent(std::string_view bytes, bool more, bool allowAlt) {
  const unsigned char b = static_cast<unsigned char>(bytes[0]);
  if (b >= 0x80) return DecodeUtf8(bytes, more);
  if (b != Esc) return DecodeSingle(b);
  if (bytes.size() == 1) return more ? NeedMore() : Got(1, Named(NamedKey::Esc));
  if (bytes[1] == '[') return DecodeCsi(bytes, more);
  if (bytes[1] == 'O') return DecodeSs3(bytes, more);
  // ESC before another key is Alt with that key; a run of ESCs is Esc presses.
  if (!allowAlt) return Got(1, Named(NamedKey::Esc));
  Step inner = DecodeEvent(bytes.substr(1), more, false);
  if (inner.consumed == 0) return NeedMore();
  if (bytes[1] == Esc && inner.consumed == 1) return Got(1, Named(NamedKey::Esc));
  if (inner.event) inner.event->mods |= Mod::Alt;
  return {inner.consumed + 1, inner.event};
}

}  // namespace

DecodeStep DecodeNext(std::string_view bytes, bool moreBytesMayFollow) {
  if (bytes.empty()) return {};
  Step step = DecodeEvent(bytes, moreBytesMayFollow, true);
  DecodeStep result{step.consumed, std::nullopt};
  if (step.event) result.key = ToPcKey(*step.event);
  return result;
}

DecodeResult DecodeKeys(std::string_view bytes, bool moreBytesMayFollow) {
  DecodeResult result;
  while (result.consumed < bytes.size()) {
    DecodeStep step = DecodeNext(bytes.substr(result.consumed), moreBytesMayFollow);
    if (step.consumed == 0) break;
    result.consumed += step.consumed;
    if (step.key) result.keys.push_back(*step.key);
  }
  return result;
}

}  // namespace nuv
