/*
 * Fits the line editor to text, hidden text, yes/no and date fields. Each passes the current value
 * in as the starting text and hands back the key that ended the edit.
 */
#include "console/text_fields.h"

#include "base/dates.h"
#include "console/key_reader.h"
#include "console/line_editor.h"
#include "console/text_writer.h"

namespace console {

FieldEnd ReadText(Console& con, int column, int row, int width, std::string& text, const FieldOptions& options) {
  Edited edited = EditLine(con, column, row, width, FieldKind::Text, text, options);
  text = std::move(edited.text);
  return {edited.key};
}

FieldEnd ReadHiddenText(Console& con, int column, int row, int width, std::string& text, const FieldOptions& options) {
  Edited edited = EditLine(con, column, row, width, FieldKind::Text, text, options, true);
  text = std::move(edited.text);
  return {edited.key};
}

FieldEnd ReadYesNo(Console& con, int column, int row, bool& flag, const FieldOptions& options) {
  const Edited edited = EditLine(con, column, row, 1, FieldKind::YesNo, flag ? "Y" : "N", options);
  // Esc leaves the flag as it was, whatever was typed.
  if (edited.key != key::kEsc) flag = edited.text == "Y";
  return {edited.key};
}

bool ReadTypedDate(Console& con, int column, int row, std::string& date, const FieldOptions& options) {
  for (;;) {
    // Eight blanks wipe a date shown earlier as MM/DD/YY, which is wider than the six-character
    // field.
    WriteTextAt(con, column, row, "        ");
    const FieldEnd end = ReadText(con, column, row, 6, date, options);
    // On this way out the date holds what the editor returned, not checked.
    if (end.Step() == StepEnd::Leave) return false;
    if (!base::TypedDateValid(date)) date.clear();
    // An invalid date was emptied above, so the field starts blank again; after Up a valid one is
    // kept and offered again.
    if (!date.empty() && end.Step() != StepEnd::Back) break;
  }
  WriteTextAt(con, column, row, base::ShownDate(date));
  return true;
}

}  // namespace console
