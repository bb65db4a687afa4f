// Keys as the PC keyboard reports them: an ordinary key is one character
// code 1..255; an extended key is a 0 followed by a second code. Inside the
// program a key read whole is one int: the character code, or
// kExtended | second code.
#pragma once

namespace brevanto {

inline constexpr int kExtended = 0x100;

namespace key {
// Characters.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kLineFeed = 10;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kCtrlD = 4;
inline constexpr int kCtrlW = 23;
// Second codes of extended keys.
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;  // F1..F10 are 59..68
inline constexpr int kF3 = 61;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kShiftF1 = 84;  // Shift-F1..F10 are 84..93
inline constexpr int kShiftF5 = 88;
inline constexpr int kShiftF6 = 89;
inline constexpr int kShiftF7 = 90;
inline constexpr int kShiftF8 = 91;
inline constexpr int kShiftF9 = 92;
inline constexpr int kCtrlF1 = 94;
inline constexpr int kCtrlF2 = 95;
inline constexpr int kCtrlEnd = 117;
}  // namespace key

constexpr int Ext(int second_code) { return kExtended | second_code; }
constexpr bool IsExtended(int k) { return (k & kExtended) != 0; }

}  // namespace brevanto
