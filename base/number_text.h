#pragma once
// Numbers as the screens and reports write them: right-aligned in a width
// (wider when the number needs it), reals rounded half away from zero.
#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

std::string FixedText(double value, int width, int decimals);
std::string IntText(int value, int width = 0);
// The FixedText of a screen field that must not grow into its neighbour:
// never wider than the width.  A number too wide for it loses decimals,
// then goes into powers of ten (1.2e+09), and at worst shows as stars.
std::string FittedText(double value, int width, int decimals);
// The same texts added to the end of out, for lines built in one buffer.
void AppendFixedText(std::string& out, double value, int width, int decimals);
void AppendIntText(std::string& out, int value, int width = 0);

// 10^0 to 10^15.
inline constexpr std::uint64_t kPowersOfTen[] = {
    1,         10,         100,         1000,         10000,         100000,         1000000,         10000000,
    100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000};

// Widths above this are taken as this; kNumberRoom holds any of the texts.
inline constexpr int kWidestNumber = 60;
inline constexpr std::size_t kNumberRoom = 400;
// The same written into out, which has room bytes (a longer text is cut),
// returning the length.
std::size_t WriteFixedText(char* out, std::size_t room, double value, int width, int decimals);
std::size_t WriteIntText(char* out, std::size_t room, int value, int width = 0);
// The FixedText of a width into a field of that many spaces, its padding
// left as it is; false when the text is wider (the field then holds part
// of it).
bool PutFixedInBlank(char* field, int width, double value, int decimals);

}  // namespace base
