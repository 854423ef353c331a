/*
 * Writes the shared start of an entry's line in two ways: into a prepared copy of constant
 * columns, or appended to a buffer. The first may already have written some columns when it
 * returns false, so its caller has to drop that line and use the second.
 */
#include "reports/entry_columns.h"

#include "base/number_text.h"
#include "reports/report_page.h"

namespace reports {

namespace {
constexpr std::size_t kDateColumn = 0, kCodeColumn = 7, kField1Column = 28, kField2Column = 41;
}  // namespace

// A value of 0 or less counts as a success and leaves the blanks; only a positive number that does
// not fit fails.
bool PutField(char* c, std::size_t column, int width, double value, int decimals) {
  return !(value > 0) || base::PutFixedInBlank(c + column, width, value, decimals);
}

bool PutEntryColumns(char* c, const records::HistoryEntry& e, int second_decimals) {
  const int code = e.ExerciseCode;
  if (code < 0 || code > 99) return false;  // not two digits
  e.EntryDate.CopyPadded(c + kDateColumn);
  // Code 7 leaves the tens column blank; code 28 puts 2 there and 8 after it.
  if (code >= 10) c[kCodeColumn] = static_cast<char>('0' + code / 10);
  c[kCodeColumn + 1] = static_cast<char>('0' + code % 10);
  return PutField(c, kField1Column, 6, e.EntryField1.Value(), 1) &&
         PutField(c, kField2Column, 7, e.EntryField2.Value(), second_decimals);
}

void AppendEntryPieces(base::LineBuffer& line, const records::HistoryEntry& e, std::string_view name,
                       std::string_view unit, int second_decimals) {
  line.Padded(e.EntryDate.View(), 6).Put(' ').Int(e.ExerciseCode, 2).Put(' ').Padded(name, kNameWidth).Put(' ');
  AppendField(line, e.EntryField1.Value(), 6, 1);
  line.Put(kMinsText);
  AppendField(line, e.EntryField2.Value(), 7, second_decimals);
  line.Put(' ').Padded(unit, kUnitWidth);
}

}  // namespace reports
