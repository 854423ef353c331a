#include "console/text_fields.h"

#include "console/field_state.h"
#include "console/key_reader.h"
#include "console/line_editor.h"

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

}  // namespace console
