#pragma once
// Text and yes/no fields.
#include <string>

namespace console {

void ReadText(int column, int row, int width, std::string& text);
void ReadHiddenText(int column, int row, int width, std::string& text);
// The flag becomes true exactly when the field ends holding "Y".
void ReadYesNo(int column, int row, bool& flag);
// A date typed MMDDYY, asked until it is one (Up asks again too), then
// shown as MM/DD/YY; false when Esc or the right button left the field.
bool ReadTypedDate(int column, int row, std::string& date);

}  // namespace console
