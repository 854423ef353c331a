#pragma once
// How every field looks: its pad and mask characters, its colours, the
// beep of a refused key.
#include <cstdint>

namespace console {

inline constexpr std::uint8_t kPadCharacter = 250;
inline constexpr std::uint8_t kMaskCharacter = 15;
inline constexpr int kRealDecimals = 2;

// Colours of fields and messages, by display.
int FieldForeground();
int FieldBackground();
int MessageForeground();
int MessageBackground();
int ChoiceHighlightForeground();
int ChoiceHighlightBackground();
int ChoiceForeground();
int ChoiceBackground();

// The error beep (500 Hz, 50 ms on the PC speaker).
void ErrorBeep();

}  // namespace console
