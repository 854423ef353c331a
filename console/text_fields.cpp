#include "console/text_fields.h"

#include "console/dates.h"
#include "console/field_state.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_writer.h"

namespace console {

void ReadText(int column, int row, int width, std::string& text) {
  text = EditLine(column, row, width, FieldKind::Text, text);
}

void ReadHiddenText(int column, int row, int width, std::string& text) {
  text = EditLine(column, row, width, FieldKind::Text, text, true);
}

void ReadYesNo(int column, int row, bool& flag) {
  const std::string result = EditLine(column, row, 1, FieldKind::YesNo, flag ? "Y" : "N");
  if (LastKey != key::kEsc) flag = result == "Y";
}

bool ReadTypedDate(int column, int row, std::string& date) {
  for (;;) {
    WriteTextAt(column, row, "        ");
    ReadText(column, row, 6, date);
    if (LeavesScreen(LastKey)) return false;
    if (!TypedDateValid(date)) date.clear();
    if (!date.empty() && !GoesBack(LastKey)) break;
  }
  WriteTextAt(column, row, ShownDate(date));
  return true;
}

}  // namespace console
