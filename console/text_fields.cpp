#include "console/text_fields.h"

#include "base/dates.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_writer.h"

namespace console {

FieldEnd ReadText(int column, int row, int width, std::string& text, const FieldOptions& options) {
  Edited edited = EditLine(column, row, width, FieldKind::Text, text, options);
  text = std::move(edited.text);
  return {edited.key};
}

FieldEnd ReadHiddenText(int column, int row, int width, std::string& text, const FieldOptions& options) {
  Edited edited = EditLine(column, row, width, FieldKind::Text, text, options, true);
  text = std::move(edited.text);
  return {edited.key};
}

FieldEnd ReadYesNo(int column, int row, bool& flag, const FieldOptions& options) {
  const Edited edited = EditLine(column, row, 1, FieldKind::YesNo, flag ? "Y" : "N", options);
  if (edited.key != key::kEsc) flag = edited.text == "Y";
  return {edited.key};
}

bool ReadTypedDate(int column, int row, std::string& date, const FieldOptions& options) {
  for (;;) {
    WriteTextAt(column, row, "        ");
    const FieldEnd end = ReadText(column, row, 6, date, options);
    if (end.Step() == StepEnd::Leave) return false;
    if (!base::TypedDateValid(date)) date.clear();
    if (!date.empty() && end.Step() != StepEnd::Back) break;
  }
  WriteTextAt(column, row, base::ShownDate(date));
  return true;
}

}  // namespace console
