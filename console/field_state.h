#pragma once
// The state shared by all fields: callers set it before a field and read it
// after.
#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace console {

using KeySet = std::bitset<256>;
KeySet Keys(std::initializer_list<std::uint8_t> codes);

extern KeySet FieldEndKeys;   // keys that end a field and accept its text; starts as {13}
extern std::uint8_t LastKey;  // the key that ended the last field or choice
extern bool FieldLeftEmpty;   // a numeric field ended with an empty text
extern bool CursorAtStart;    // the cursor starts at position 1 instead of after the text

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
