/*
 * Builds the line of one history entry in the detail report. A table of constant columns, one row
 * a code, is worked out at compile time; the entry's row is copied into the caller's buffer and
 * the figures are put over its blanks. When the code or a figure does not fit, that line is
 * dropped and built again by appending. Both ways must give the same text when everything fits, so
 * a column moved in one has to move in the other.
 */
#include "reports/detail_line.h"

#include <array>
#include <cstring>

#include "base/line_buffer.h"
#include "base/number_text.h"
#include "records/master_record.h"
#include "reports/entry_columns.h"
#include "reports/history_names.h"
#include "reports/report_page.h"

namespace reports {

namespace {

// The columns after the shared ones.
constexpr std::size_t kField3 = 54, kElevation = 61, kPoints = 66, kCalories = 72, kWidth = 80;

// The check keeps code - 1 inside the table: code 1 reads element 0, while 0 or 51 gets empty
// texts.
constexpr DetailName NameOf(int code) {
  return records::ValidExerciseCode(code) ? kDetailNames[static_cast<std::size_t>(code - 1)]
                                          : DetailName{"", "", false};
}

int SecondDecimals(const DetailName& name) { return name.whole_second ? 0 : 1; }

// Every constant column of each code's line; [0] for a code outside 1 to 50.
using Columns = std::array<char, kWidth>;
constexpr std::array<Columns, records::kExerciseCodes + 1> kConstantColumns = [] {
  std::array<Columns, records::kExerciseCodes + 1> all{};
  for (int code = 0; code <= records::kExerciseCodes; ++code) {
    const DetailName name = NameOf(code);
    Columns& c = all[static_cast<std::size_t>(code)];
    c = ConstantEntryColumns<kWidth>(name.name, name.unit);
    // Field 3 takes columns 54 to 59 and a blank follows, so the unit starts at 61, where the
    // appended form has it too.
    if (code == kElevationCode) kElevationUnit.copy(c.data() + kElevation, kElevationUnit.size());
  }
  return all;
}();

// The first figure that does not fit stops the chain and leaves the line partly filled, so the
// caller must clear it. Codes outside the table share row 0, which has neither name nor unit.
bool InColumns(const records::HistoryEntry& e, base::LineBuffer& line) {
  const int code = e.ExerciseCode;
  const bool known = records::ValidExerciseCode(code);
  char* const c = line.Extend(kWidth);
  std::memcpy(c, kConstantColumns[known ? static_cast<std::size_t>(code) : 0].data(), kWidth);
  return PutEntryColumns(c, e, SecondDecimals(NameOf(code))) && PutField(c, kField3, 6, e.EntryField3.Value(), 1) &&
         base::PutFixedInBlank(c + kPoints, 6, e.EntryPoints.Value(), 1) &&
         base::PutFixedInBlank(c + kCalories, 8, e.EntryCalories.Value(), 1);
}

void ByPieces(const records::HistoryEntry& e, base::LineBuffer& line) {
  const int code = e.ExerciseCode;
  const DetailName name = NameOf(code);
  AppendEntryPieces(line, e, name.name, name.unit, SecondDecimals(name));
  AppendField(line, e.EntryField3.Value(), 6, 1);
  line.Put(' ').Put(code == kElevationCode ? kElevationUnit : "     ");
  line.Fixed(e.EntryPoints.Value(), 6, 1).Fixed(e.EntryCalories.Value(), 8, 1);
}

}  // namespace

std::string_view DetailLine(const records::HistoryEntry& e, base::LineBuffer& line) {
  line.Clear();
  if (InColumns(e, line)) return line.View();
  line.Clear();
  ByPieces(e, line);
  return line.View();
}

std::string_view DetailLineByPieces(const records::HistoryEntry& e, base::LineBuffer& line) {
  line.Clear();
  ByPieces(e, line);
  return line.View();
}

}  // namespace reports
