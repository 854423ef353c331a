#pragma once
// The columns that the detail report and the award listing share at the
// start of an entry's line: the date, the code, its name, field 1 and
// "mins", field 2 and its unit.  A long listing copies each code's constant
// columns and puts the entry's figures into them; only an entry whose code
// or figures do not fit their columns is written piece by piece.
#include <array>
#include <string_view>

#include "base/line_buffer.h"
#include "records/history_entry.h"

namespace reports {

inline constexpr std::size_t kEntryColumns = 54;
inline constexpr std::size_t kNameColumn = 10, kNameWidth = 17, kUnitColumn = 49, kUnitWidth = 5;
inline constexpr std::string_view kMinsText = " mins  ";
inline constexpr std::size_t kMinsColumn = 34;

// A code's constant columns: its name and unit in place, spaces elsewhere,
// in the first kEntryColumns of a line of N.
template <std::size_t N>
constexpr std::array<char, N> ConstantEntryColumns(std::string_view name, std::string_view unit) {
  static_assert(N >= kEntryColumns);
  std::array<char, N> c{};
  c.fill(' ');
  name.substr(0, kNameWidth).copy(c.data() + kNameColumn, kNameWidth);
  kMinsText.copy(c.data() + kMinsColumn, kMinsText.size());
  unit.substr(0, kUnitWidth).copy(c.data() + kUnitColumn, kUnitWidth);
  return c;
}

// The entry's date, code and first two fields put into c, a copy of its
// code's constant columns; false when the code or a field does not fit.
bool PutEntryColumns(char* c, const records::HistoryEntry& e, int second_decimals);
// The same columns piece by piece, for any entry.
void AppendEntryPieces(base::LineBuffer& line, const records::HistoryEntry& e, std::string_view name,
                       std::string_view unit, int second_decimals);

// A field of a listing: printed when above 0, else left blank.
bool PutField(char* c, std::size_t column, int width, double value, int decimals);

}  // namespace reports
