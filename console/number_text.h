#pragma once
// Numbers as the screens and reports write them: right-aligned in a width
// (wider when the number needs it), reals rounded half away from zero.
#include <string>

namespace console {

std::string FixedText(double value, int width, int decimals);
std::string IntText(int value, int width = 0);
// The same texts added to the end of out, for lines built in one buffer.
void AppendFixedText(std::string& out, double value, int width, int decimals);
void AppendIntText(std::string& out, int value, int width = 0);

}  // namespace console
