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
#include "reference/requirement_screen.h"

namespace reference {

namespace {

// The columns of the marks within a row, under the header words.
enum Mark : std::uint8_t {
  kDist = 1,
  kLoad = 2,
  kMph = 4,
  kStepsPerMin = 8,
  kTotalSteps = 16,
  kElev = 32,
  kCount = 64
};
struct MarkColumn {
  Mark mark;
  int column;
};
constexpr std::array<MarkColumn, 7> kMarkColumns = {{
    {kDist, 34},
    {kLoad, 39},
    {kMph, 44},
    {kStepsPerMin, 49},
    {kTotalSteps, 54},
    {kElev, 59},
    {kCount, 68},
}};
constexpr int kDateColumn = 22;
constexpr int kCodeColumn = 25;
constexpr int kTimeColumn = 29;

struct Row {
  std::string_view name;
  std::uint8_t marks;
};

constexpr std::array<Row, 50> kRows = {{
    {"walk/jog/run", kDist},
    {"cycling- outdoors", kDist},
    {"swimming", kDist},
    {"hockey/lacrosse", 0},
    {"soccer", 0},
    {"hndball/squash/racq", kCount},
    {"basketball", 0},
    {"stationary running", kStepsPerMin},
    {"stat cycl- scr down", kMph},
    {"stat cycl- calibrtd", kLoad},
    {"stair climbing", kTotalSteps},
    {"rope skipping", kStepsPerMin},
    {"golf", kCount},
    {"rowing", 0},
    {"tennis- singles", kCount},
    {"tennis- doubles", kCount},
    {"badminton- singles", kCount},
    {"badminton- doubles", kCount},
    {"snow skiing dwnhill", 0},
    {"water skiing", 0},
    {"cross country ski", kDist},
    {"skating- ice/roller", kDist},
    {"volleyball", 0},
    {"fencing", 0},
    {"football/rugby", 0},
    {"wrestling", 0},
    {"calisthenics", 0},
    {"treadmill", kMph | kElev},
    {"circuit wgt train", 0},
    {"circuit wgt- super", 0},
    {"minitrampoline", 0},
    {"aerobic/dance/water", 0},
    {"airdyne ergmtr arms", kLoad},
    {"airdyne arms/legs", kLoad},
    {"archery", kCount},
    {"bckpack/climb/orien", 0},
    {"baseball/softball", 0},
    {"bowling", kCount},
    {"canoe-kayak", kDist},
    {"snowshoeing", 0},
    {"horseback riding", 0},
    {"gymnst/cheerl/baton", 0},
    {"martial arts", 0},
    {"track & fld/disc sp", 0},
    {"pistol/rifle", kCount},
    {"sailing", 0},
    {"scuba/skin diving", 0},
    {"skeet/trap shooting", kCount},
    {"table tennis", 0},
    {"horseshoe pitching", kCount},
}};

constexpr int kCodes = static_cast<int>(kRows.size());

constexpr std::array<console::ScreenText, 5> kScreenTexts = {{
    {30, 1, base::kProductName},
    {16, 2, "CODE LIST/PRESIDENTIAL SPORTS AWARD REQUIREMENTS"},
    {1, 3, "                                                 STEPS TOTAL      HOLES/ARROWS/"},
    {1, 4, "    EXERCISE           DATE CD TIME DIST LOAD MPH /MIN STEPS ELEV GAMES/MATCHES"},
    {4, 24, "F1 = QUALIFYING STANDARDS"},
}};

void DrawScreen() {
  console::SetScreenBackground();
  console::ClearScreen();
  console::LowIntensity();
  console::WriteTexts(kScreenTexts);
}

}  // namespace

std::string CodeListRow(int code) {
  const Row& row = kRows[static_cast<std::size_t>(code - 1)];
  std::string text(row.name);
  text.resize(20, ' ');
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

void CodeListScreen() {
  std::vector<std::string> rows;
  for (int code = 1; code <= kCodes; ++code) rows.push_back(CodeListRow(code));
  for (;;) {
    DrawScreen();
    console::CursorHidden();
    const console::PickResult picked =
        console::PickList(rows, kCodes, {1, 5, 17, 74, console::kAcceptKeys | console::Keys({console::key::kF1})});
    console::CursorNormal();
    if (console::LeavesScreen(picked.key)) break;
    console::ClearScreen();
    const bool leave = picked.key == console::key::kF1 ? QualifyingStandardsScreen() : RequirementScreen(picked.index);
    if (leave) break;
  }
  console::SetScreenBackground();
  console::ClearScreen();
}

}  // namespace reference
