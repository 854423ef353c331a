#pragma once
// The line of one entry in the detail report: the date, the code and its
// name, the three fields with the second field's unit, the points and the
// calories, 80 columns when every number fits its column.
#include <string_view>

#include "base/line_buffer.h"
#include "records/history_entry.h"

namespace reports {

// The line, made in the report's own line buffer (a long report makes
// hundreds of thousands of lines in one).  Put into a copy of the code's
// constant columns where every number fits its column (nearly always),
// else piece by piece.
std::string_view DetailLine(const records::HistoryEntry& e, base::LineBuffer& line);
// Always piece by piece: the plain form the columns must equal.
std::string_view DetailLineByPieces(const records::HistoryEntry& e, base::LineBuffer& line);

}  // namespace reports
