/*
 * Shows the exercise codes as a list to pick from and opens the award pages behind it. The rows
 * are built once, before the loop; each round then draws the whole screen again, because the page
 * shown in between has cleared it. The loop ends on a leaving key in the list, or when a page
 * reports that the user left from there, and the screen is cleared on the way out.
 */
#include "reference/code_list_screen.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/product_name.h"
#include "console/field_options.h"
#include "console/key_reader.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "exercise/exercise_table.h"
#include "reference/requirement_screen.h"

namespace reference {

namespace {

// The columns of the marks within a row, under the header words.
struct MarkColumn {
  // The bit looked for in the exercise's marks.
  exercise::FieldMark mark;
  // Counted from 1 within the row's text, not across the screen.
  int column;
};
constexpr std::array<MarkColumn, 7> kMarkColumns = {{
    {exercise::kMarkDist, 34},
    {exercise::kMarkLoad, 39},
    {exercise::kMarkMph, 44},
    {exercise::kMarkStepsPerMin, 49},
    {exercise::kMarkTotalSteps, 54},
    {exercise::kMarkElev, 59},
    {exercise::kMarkCount, 68},
}};
// Date and time are marked on every row, so they stand apart from the table of marks that depend
// on the exercise.
constexpr int kDateColumn = 22;
// The first of the code's two digits.
constexpr int kCodeColumn = 25;
constexpr int kTimeColumn = 29;

constexpr int kCodes = static_cast<int>(exercise::kExercises.size());

constexpr std::array<console::ScreenText, 5> kScreenTexts = {{
    {30, 1, base::kProductName},
    {16, 2, "CODE LIST/PRESIDENTIAL SPORTS AWARD REQUIREMENTS"},
    {1, 3, "                                                 STEPS TOTAL      HOLES/ARROWS/"},
    {1, 4, "    EXERCISE           DATE CD TIME DIST LOAD MPH /MIN STEPS ELEV GAMES/MATCHES"},
    {4, 24, "F1 = QUALIFYING STANDARDS"},
}};

void DrawScreen(console::Console& con) {
  console::SetScreenBackground(con);
  console::ClearScreen(con);
  console::LowIntensity(con);
  console::WriteTexts(con, kScreenTexts);
}

}  // namespace

// For code 7 the name is padded or cut to 20 characters, the date mark makes the text 22 long,
// padding brings it to 24, and "07" then fills columns 25 and 26. The time mark follows at 29.
std::string CodeListRow(int code) {
  const exercise::ExerciseRow& row = exercise::ExerciseOf(code);
  std::string text(row.names.reference);
  text.resize(20, ' ');
  // Pads the text up to the column before writing, so the index is always within it; column 22 is
  // index 21. Text already longer keeps its length and has one character replaced.
  const auto mark = [&text](int column) {
    if (static_cast<int>(text.size()) < column) text.resize(static_cast<std::size_t>(column), ' ');
    text[static_cast<std::size_t>(column - 1)] = '*';
  };
  mark(kDateColumn);
  text.resize(kCodeColumn - 1, ' ');
  text += code < 10 ? "0" + base::IntText(code) : base::IntText(code);
  mark(kTimeColumn);
  for (const MarkColumn& m : kMarkColumns) {
    if (row.marks & m.mark) mark(m.column);
  }
  return text;
}

// Rows must stay in code order, starting with code 1, because the index of the picked row is
// passed on as the exercise code.
void CodeListScreen(console::Console& con) {
  std::vector<std::string> rows;
  for (int code = 1; code <= kCodes; ++code) rows.push_back(CodeListRow(code));
  for (;;) {
    DrawScreen(con);
    console::CursorHidden();
    // F1 has to be among the keys that end the pick, or the branch to the qualifying standards
    // below would not be reached.
    const console::PickResult picked =
        console::PickList(con, rows, kCodes, {1, 5, 17, 74, console::kAcceptKeys | console::Keys({console::key::kF1})});
    console::CursorNormal(con);
    // Tested before a page is opened, so that leaving the list does not show the award page of the
    // row under the bar.
    if (console::LeavesScreen(picked.key)) break;
    console::ClearScreen(con);
    const bool leave =
        picked.key == console::key::kF1 ? QualifyingStandardsScreen(con) : RequirementScreen(con, picked.index);
    if (leave) break;
  }
  console::SetScreenBackground(con);
  console::ClearScreen(con);
}

}  // namespace reference
