#pragma once
// KeyCodes: the ASCII code; 3000 + ASCII with Ctrl held; 1000 + scan code for
// extended keys (the extended test first, so Ctrl+PgUp stays 1132).
#include <cstdint>

#include "platform/devices.h"

namespace nuv {

using KeyCode = uint16_t;

namespace Key {
inline constexpr KeyCode Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
inline constexpr KeyCode ShiftTab = 1015, AltT = 1020, AltP = 1025, AltX = 1045;
inline constexpr KeyCode F1 = 1059, F2 = 1060, F3 = 1061, F4 = 1062, F5 = 1063, F6 = 1064, F7 = 1065, F8 = 1066,
                         F9 = 1067, F10 = 1068;
inline constexpr KeyCode Home = 1071, Up = 1072, PgUp = 1073, Left = 1075, Right = 1077, End = 1079, Down = 1080,
                         PgDn = 1081, Ins = 1082, Del = 1083;
inline constexpr KeyCode CtrlF2 = 1095, F11 = 1133, F12 = 1134;
inline constexpr KeyCode AltF1 = 1104, AltF2 = 1105, AltF3 = 1106, AltF4 = 1107, AltF10 = 1113;
inline constexpr KeyCode CtrlPgDn = 1118, CtrlPgUp = 1132;
inline constexpr KeyCode CtrlD = 3004, CtrlM = 3013, CtrlU = 3021;
// No key: the hang-up press, where line entry asks for it (HangUpAsKey).
inline constexpr KeyCode HangUp = 9000;
}  // namespace Key

constexpr KeyCode ToKeyCode(const KeyPress& key) {
  if (key.ascii == 0) return static_cast<KeyCode>(1000 + key.scan);
  if (key.ctrl) return static_cast<KeyCode>(3000 + key.ascii);
  return key.ascii;
}

}  // namespace nuv
