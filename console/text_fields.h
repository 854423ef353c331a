#pragma once
// Text and yes/no fields.
#include <string>

#include "console/console.h"
#include "console/field_options.h"

namespace console {

FieldEnd ReadText(Console& con, int column, int row, int width, std::string& text, const FieldOptions& options);
FieldEnd ReadHiddenText(Console& con, int column, int row, int width, std::string& text, const FieldOptions& options);
// The flag becomes true exactly when the field ends holding "Y".
FieldEnd ReadYesNo(Console& con, int column, int row, bool& flag, const FieldOptions& options);
// A date typed MMDDYY, asked until it is one (Up asks again too), then
// shown as MM/DD/YY; false when Esc or the right button left the field.
bool ReadTypedDate(Console& con, int column, int row, std::string& date, const FieldOptions& options);

}  // namespace console
