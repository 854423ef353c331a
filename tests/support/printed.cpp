/*
 * Builds printer text and history entries from plain values for tests to use; a call passes
 * doubles, which are stored as Real6, and an int code that must fit in 16 bits, as it is narrowed
 * unchecked.
 */
#include "support/printed.h"

namespace testing_support {

std::string PrintedLines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

records::HistoryEntry Made(const char* date, int code, double f1, double f2, double f3, double points,
                           double calories) {
  records::HistoryEntry e;
  e.EntryDate = date;
  e.ExerciseCode = static_cast<std::int16_t>(code);
  e.EntryField1 = base::Real6::FromDouble(f1);
  e.EntryField2 = base::Real6::FromDouble(f2);
  e.EntryField3 = base::Real6::FromDouble(f3);
  e.EntryPoints = base::Real6::FromDouble(points);
  e.EntryCalories = base::Real6::FromDouble(calories);
  return e;
}

}  // namespace testing_support
