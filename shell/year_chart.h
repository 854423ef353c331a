#pragma once
// The chart of a user's year, opened with F2 from the history list: the
// twelve months' aerobic points of this year and the previous one as bars,
// and on a second page the calories of this year.
#include "console/console.h"
#include "records/master_record.h"

namespace shell {

// Rows of the plot; each row holds two half rows of a bar.
inline constexpr int kChartRows = 16;

// The height of a bar in half rows: the largest value fills all rows, any
// value above 0 shows at least one half row, 0 shows nothing.
int BarHalfRows(double value, double largest, int rows = kChartRows);

// Shows the chart of the user until Esc, Enter or a mouse button; PgDn and
// PgUp turn between the points and the calories.
void YearChart(console::Console& con, int user_id, const records::MasterRecord& m);

}  // namespace shell
