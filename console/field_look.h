#pragma once
// How every field looks: its pad and mask characters, its colours, the
// beep of a refused key.
#include <cstdint>
#include "console/console.h"

namespace console {

inline constexpr std::uint8_t kPadCharacter = 250;
inline constexpr std::uint8_t kMaskCharacter = 15;
inline constexpr int kRealDecimals = 2;

// Colours of fields and messages, by display.
int FieldForeground(Console& con);
int FieldBackground(Console& con);
int MessageForeground(Console& con);
int MessageBackground(Console& con);
int ChoiceHighlightForeground(Console& con);
int ChoiceHighlightBackground(Console& con);
int ChoiceForeground(Console& con);
int ChoiceBackground(Console& con);

// The error beep (500 Hz, 50 ms on the PC speaker).
void ErrorBeep();

}  // namespace console
