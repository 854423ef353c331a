#pragma once
// The one key reader of the system: keyboard keys and mouse movements and
// clicks as one-byte key codes.
#include <cstdint>
#include "console/console.h"

namespace console {

// Key codes: a character is its own code, an extended key 128 + scan code
// (scan codes 128..140: scan code + 6), the mouse 128..133.
namespace key {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
inline constexpr std::uint8_t kMouseUp = 128;
inline constexpr std::uint8_t kMouseDown = 129;
inline constexpr std::uint8_t kMouseLeft = 130;
inline constexpr std::uint8_t kMouseRight = 131;
inline constexpr std::uint8_t kRightButton = 132;
inline constexpr std::uint8_t kLeftButton = 133;
inline constexpr std::uint8_t kShiftTab = 143;
inline constexpr std::uint8_t kAltD = 160;
inline constexpr std::uint8_t kF1 = 187;
inline constexpr std::uint8_t kF2 = 188;
inline constexpr std::uint8_t kF10 = 196;
inline constexpr std::uint8_t kHome = 199;
inline constexpr std::uint8_t kUp = 200;
inline constexpr std::uint8_t kPgUp = 201;
inline constexpr std::uint8_t kLeft = 203;
inline constexpr std::uint8_t kRight = 205;
inline constexpr std::uint8_t kEnd = 207;
inline constexpr std::uint8_t kDown = 208;
inline constexpr std::uint8_t kPgDn = 209;
inline constexpr std::uint8_t kIns = 210;
inline constexpr std::uint8_t kDel = 211;
}  // namespace key

// The code of an extended key's scan code; 0 for a key the system ignores.
std::uint8_t ExtendedKeyCode(std::uint8_t scan);

std::uint8_t ReadKeyCode(Console& con);

// The code of a typed character above 127 where it is not taken as one:
// a code that nothing acts on.
inline constexpr std::uint8_t kUntakenCharacter = 255;

// A key code and whether it is a typed character: the code page's
// characters 128..254 share their codes with the mouse and the extended
// keys, and only the text fields take them as characters.  A button's code
// (132, 133) comes with the screen cell it was clicked on, or 0, 0 when
// the terminal did not say.
struct KeyPress {
  std::uint8_t code = 0;
  bool character = false;
  int click_column = 0;
  int click_row = 0;
  // The code as everything but a text field takes it.
  std::uint8_t Key() const { return character && code >= 128 ? kUntakenCharacter : code; }
};
KeyPress ReadKeyPress(Console& con);

// Waits for one key of the keyboard itself; the mouse does not end the wait.
void WaitForKeyboardKey(Console& con);

// The convention after every field: Esc or the right button leaves the step
// or screen; Up or mouse up goes back to the field before.
inline bool LeavesScreen(std::uint8_t k) { return k == key::kEsc || k == key::kRightButton; }
inline bool GoesBack(std::uint8_t k) { return k == key::kUp || k == key::kMouseUp; }

}  // namespace console
