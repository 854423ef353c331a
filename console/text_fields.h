#pragma once
// Text and yes/no fields.
#include <string>

namespace console {

void ReadText(int column, int row, int width, std::string& text);
void ReadHiddenText(int column, int row, int width, std::string& text);
// The flag becomes true exactly when the field ends holding "Y".
void ReadYesNo(int column, int row, bool& flag);

}  // namespace console
