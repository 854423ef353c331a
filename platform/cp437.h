#pragma once
// Code page 437, the character set of the PC screen and printer.
#include <cstdint>
#include <string_view>

namespace platform {

// Unicode code point that shows a code page 437 character (0 shows as space).
char32_t Cp437ToUnicode(std::uint8_t ch);

// The code page's printable character 128..254 that shows code point cp,
// or 0 when the code page has none.
std::uint8_t Cp437FromUnicode(char32_t cp);

// The glyph of a character as UTF-8 bytes.
std::string_view Cp437Utf8(std::uint8_t ch);

// A plain ASCII stand-in for terminals whose locale is not UTF-8.
char Cp437Ascii(std::uint8_t ch);

}  // namespace platform
