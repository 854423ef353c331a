/*
 * Draws a user's twelve months as a bar chart in text cells and lets the keyboard turn between two
 * pages, points and calories. YearChart owns the key loop and the cursor, and each turn of the
 * page makes DrawPage rebuild the whole screen from the same record. DrawPage finds the largest
 * value of the page first, since every bar is scaled against it by BarHalfRows and then drawn
 * upwards from the zero row. Nothing is written to the record.
 */
#include "shell/year_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "base/product_name.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"

namespace shell {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Rows and columns of the chart.
constexpr int kTitleRow = 2;
constexpr int kLegendRow = 3;
constexpr int kPlotTop = 5;
// With 16 chart rows the plot covers rows 5 to 20, the axis is on 21, the months on 22, the levels
// on 23 and the hint on 24. There is no spare row: a taller plot would push the levels onto the
// hint.
constexpr int kPlotBottom = kPlotTop + kChartRows - 1;  // the row of 0
constexpr int kAxisRow = kPlotBottom + 1;
constexpr int kMonthRow = kAxisRow + 1;
constexpr int kLevelRow = kMonthRow + 1;
constexpr int kHintRow = 24;
constexpr int kAxisColumn = 8;  // the values stand in columns 1-7 before it
constexpr int kFirstSlot = 9;   // each month has six columns from here
// Twelve slots of six columns from column 9 end exactly at column 80, so a wider slot would run
// off the screen.
constexpr int kSlotWidth = 6;

// Code page 437 blocks and lines.
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kLowerHalf = 220;
constexpr std::uint8_t kMediumShade = 177;
constexpr std::uint8_t kVerticalLine = 179;
constexpr std::uint8_t kHorizontalLine = 196;
constexpr std::uint8_t kCorner = 192;

// One kind of bar: its colours and, without colours, its block.
struct BarLook {
  int colour;
  int monochrome;
  std::uint8_t block_without_colour;
};
// Both looks have the same monochrome value, so without colours only the block tells this year
// from the previous one.
constexpr BarLook kThisYear{14, 15, kFullBlock};
constexpr BarLook kPreviousYear{11, 15, kMediumShade};

struct Page {
  std::string_view title;
  std::string_view no_data;
  std::string_view hint;
  bool previous_year;  // a second bar for the previous year
};
constexpr std::array<Page, 2> kPages = {{
    {"AEROBIC POINTS BY MONTH", "No aerobic points logged yet", "PgDn = CALORIES     Esc = BACK TO THE LIST", true},
    {"CALORIES BY MONTH", "No calories logged yet", "PgUp = AEROBIC POINTS     Esc = BACK TO THE LIST", false},
}};

int Background(console::Console& con) { return console::ByDisplay(con, 1, 0); }
int TextColour(console::Console& con) { return console::ByDisplay(con, 7, 7); }

std::uint8_t BlockOf(console::Console& con, const BarLook& look) {
  return con.colour_display ? kFullBlock : look.block_without_colour;
}

void Bar(console::Console& con, int column, double value, double largest, const BarLook& look) {
  // Full rows go up from the zero row and an odd half row is put on top. With 5 half rows, rows 20
  // and 19 are filled and row 18 gets the lower half block.
  const int half_rows = BarHalfRows(value, largest);
  const std::uint8_t attr =
      console::TextAttribute(console::ByDisplay(con, look.colour, look.monochrome), Background(con));
  for (int i = 0; i < half_rows / 2; ++i) {
    console::PutCell(column, kPlotBottom - i, BlockOf(con, look), attr);
    console::PutCell(column + 1, kPlotBottom - i, BlockOf(con, look), attr);
  }
  if (half_rows % 2 == 1) {
    console::PutCell(column, kPlotBottom - half_rows / 2, kLowerHalf, attr);
    console::PutCell(column + 1, kPlotBottom - half_rows / 2, kLowerHalf, attr);
  }
}

void Legend(console::Console& con, int column, std::string_view text, const BarLook& look) {
  const std::uint8_t block = BlockOf(con, look);
  console::WriteAt(column, kLegendRow, console::ByDisplay(con, look.colour, look.monochrome), Background(con),
                   std::string(2, static_cast<char>(block)));
  console::WriteAt(column + 3, kLegendRow, TextColour(con), Background(con), text);
}

// The axes, the month names and their fitness levels: the same on both pages.
void Frame(console::Console& con, const records::MasterRecord& m) {
  const std::uint8_t attr = console::TextAttribute(TextColour(con), Background(con));
  for (int row = kPlotTop; row <= kPlotBottom; ++row) console::PutCell(kAxisColumn, row, kVerticalLine, attr);
  console::PutCell(kAxisColumn, kAxisRow, kCorner, attr);
  for (int column = kAxisColumn + 1; column <= 80; ++column) console::PutCell(column, kAxisRow, kHorizontalLine, attr);
  console::WriteAt(7, kPlotBottom, TextColour(con), Background(con), "0");
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    const int slot = kFirstSlot + kSlotWidth * static_cast<int>(i);
    console::WriteAt(slot + 1, kMonthRow, TextColour(con), Background(con), kMonths[i]);
    const int level = m.FitnessLevel[i];
    // A level of 0 is shown as a dash, so a month without a level is not taken for a very low one.
    console::WriteAt(slot + 2, kLevelRow, TextColour(con), Background(con), level == 0 ? "-" : base::IntText(level));
  }
}

void DrawPage(console::Console& con, int user_id, const records::MasterRecord& m, const Page& page) {
  console::SetScreenBackground(con);
  console::ClearScreen(con);
  console::LowIntensity(con);
  console::WriteTextAt(con, 30, 1, base::kProductName);
  std::string title(page.title);
  title += " - USER " + base::IntText(user_id) + " " + std::string(m.UserName.View());
  // Centres on column 41: a title of 40 characters starts at column 21. A long user name cannot
  // push the start below column 1.
  console::WriteTextAt(con, std::max(1, 41 - static_cast<int>(title.size()) / 2), kTitleRow, title);
  Legend(con, 20, "THIS YEAR", kThisYear);
  if (page.previous_year) Legend(con, 45, "PREVIOUS YEAR", kPreviousYear);
  Frame(con, m);
  console::WriteTextAt(con, 1, kHintRow, page.hint);

  const auto value = [&](std::size_t i, bool previous) {
    // The calories page has a single series, so the flag for the previous year has no effect
    // there.
    if (!page.previous_year) return m.CaloriesBurned[i].Value();
    return previous ? m.PrevAerobicPoints[i].Value() : m.AerobicPoints[i].Value();
  };
  double largest = 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    // Both years share one scale, which makes their bars comparable. On the calories page the
    // second series counts as 0.
    largest = std::max({largest, value(i, false), page.previous_year ? value(i, true) : 0.0});
  }
  // Without a value above 0 there is nothing to scale against, so the frame stays with a message
  // in the middle and no bars are drawn.
  if (!(largest > 0)) {
    console::WriteAt(41 - static_cast<int>(page.no_data.size()) / 2, (kPlotTop + kPlotBottom) / 2, TextColour(con),
                     Background(con), page.no_data);
    return;
  }
  console::WriteAt(1, kPlotTop, TextColour(con), Background(con), base::FittedText(largest, 7, 1));
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    const int slot = kFirstSlot + kSlotWidth * static_cast<int>(i);
    // The bars are two columns wide and stand at offsets 1 and 3 of the slot, so the two years
    // touch while a free column remains on either side of the pair.
    Bar(con, slot + 1, value(i, false), largest, kThisYear);
    if (page.previous_year) Bar(con, slot + 3, value(i, true), largest, kPreviousYear);
  }
}

}  // namespace

int BarHalfRows(double value, double largest, int rows) {
  // Written as negated comparisons so that a NaN ends here as well as zero and negative values.
  // This also keeps the division below from having a zero divisor.
  if (!(value > 0) || !(largest > 0)) return 0;
  // A value of 30 against a largest of 100 over 16 rows gives 9.6, rounded to 10 half rows or 5
  // full rows. A value of 1 gives 0.32, which rounds to 0 and is raised to 1 below.
  const int half_rows = static_cast<int>(std::lround(2.0 * rows * std::min(value, largest) / largest));
  return std::max(half_rows, 1);
}

void YearChart(console::Console& con, int user_id, const records::MasterRecord& m) {
  // Kept so that the caller gets its cursor back: every way out of the loop passes the restore at
  // the end.
  const platform::CursorState saved_cursor = console::SavedCursor();
  console::CursorHidden();
  std::size_t page = 0;
  DrawPage(con, user_id, m, kPages[page]);
  for (;;) {
    const std::uint8_t k = console::ReadKeyCode(con);
    if (k == console::key::kEsc || k == console::key::kEnter || k == console::key::kLeftButton ||
        k == console::key::kRightButton) {
      break;
    }
    const std::size_t next = k == console::key::kPgDn ? 1 : k == console::key::kPgUp ? 0 : page;
    // Other keys, and a page key for the page already shown, change nothing and cause no redraw.
    if (next == page) continue;
    page = next;
    DrawPage(con, user_id, m, kPages[page]);
  }
  console::RestoreCursor(saved_cursor);
}

}  // namespace shell
