#include "shell/history_screen.h"

#include <array>
#include <string>
#include <vector>

#include "console/choice.h"
#include "console/field_options.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/number_text.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/text_writer.h"
#include "console/windows.h"
#include "exercise/data_updates.h"
#include "records/file_names.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "shell/history_lines.h"
#include "shell/year_chart.h"

namespace shell {

namespace {

constexpr std::string_view kMonthChoices = "JAN  FEB  MAR  APR  MAY  JUN  JUL  AUG  SEP  OCT  NOV  DEC  [DETAIL]";
constexpr std::int16_t kDetail = 13;
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January   Fitness Level ", "February  Fitness Level ", "March     Fitness Level ", "April     Fitness Level ",
    "May       Fitness Level ", "June      Fitness Level ", "July      Fitness Level ", "August    Fitness Level ",
    "September Fitness Level ", "October   Fitness Level ", "November  Fitness Level ", "December  Fitness Level "};

constexpr std::array<console::ScreenText, 6> kScreenTexts = {{
    {30, 1, "VANDIROX ZENTRAVOLIX"},
    {30, 2, "VIEW AEROBIC HISTORY"},
    {1, 3, "USER ID       NAME                        SEX     WEIGHT       AGE"},
    {1, 4, "    DATE   CD EXERCISE               E N T R Y    F I E L D S   POINTS    CALS"},
    {14, 24, "F1 = MONTHLY TOTALS FOR"},
    {1, 24, "F2 = CHART"},
}};

void ShowUser(const records::MasterRecord& m) {
  console::WriteTextAt(9, 3, console::IntText(m.UserId, 3));
  console::WriteTextAt(20, 3, m.UserName.View());
  console::WriteTextAt(47, 3, m.Sex.View());
  console::WriteTextAt(58, 3, console::IntText(m.Weight));
  console::WriteTextAt(68, 3, console::IntText(m.Age));
}

void ClearListRows() {
  for (int row = 7; row <= 23; ++row) {
    console::MoveCursor(1, row);
    console::ClearToLineEnd();
  }
}

// The entries or a month's totals: 17 rows from row 5, at the left,
// starting on the item `index` with `first` on the top row.
console::PickResult ShowList(const std::vector<std::string>& lines, const console::KeySet& end_keys, int index = 1,
                             int first = 1) {
  console::CursorHidden();
  const console::PickResult picked =
      console::PickList(lines, static_cast<int>(lines.size()), {1, 5, 17, kEntryLineWidth, end_keys, index, first});
  console::CursorNormal();
  return picked;
}

// The chart covers the screen; the list comes back as it was.
constexpr int kChartSlot = 4;

// The lists end on Enter, the left button and F1 besides Esc and the right
// button; the entries' list takes the right button as Esc alone.
const console::KeySet kTotalsKeys = console::kAcceptKeys | console::Keys({console::key::kF1});
const console::KeySet kEntriesKeys =
    console::Keys({console::key::kEnter, console::key::kLeftButton, console::key::kF1, console::key::kF2});

// F1: the month chooser and the month's totals, until Esc goes back to the entries.
void MonthlyTotals(const records::MasterRecord& m, std::int16_t& month) {
  for (;;) {
    console::DrawFrame(6, 11, 75, 13, 15, 1, 1);
    console::SetTextColour(15);
    console::HighIntensity();
    console::WriteTextAt(7, 12, std::string(68, ' '));
    const console::FieldEnd end = console::ReadChoice(7, 12, kMonthChoices, month, console::kAcceptKeys);
    if (end.Step() == console::StepEnd::Leave || month == kDetail) return;
    ClearListRows();
    const auto i = static_cast<std::size_t>(month - 1);
    console::MoveCursor(38, 24);
    console::ClearToLineEnd();
    console::WriteTextAt(38, 24, std::string(kMonthNames[i]) + console::IntText(m.FitnessLevel[i]) + "   " +
                                     console::FixedText(m.AerobicPoints[i].Value(), 6, 1) +
                                     console::FixedText(m.CaloriesBurned[i].Value(), 8, 1));
    std::vector<std::string> totals;
    for (int code = 1; code <= records::kExerciseCodes; ++code) totals.push_back(MonthTotalsLine(m, code, month));
    if (console::LeavesScreen(ShowList(totals, kTotalsKeys).key)) return;
  }
}

}  // namespace

void HistoryScreen(const records::Session& session) {
  console::SetScreenBackground();
  const records::LogonRecord& logon = session.logon;
  const bool full_access = session.FullAccess();
  std::int16_t month = 1;

  enum Step { kUser, kList, kLeave };
  std::optional<records::RecordFile> master_file;
  std::optional<records::RecordFile> history;
  records::MasterRecord master;
  std::vector<std::string> lines;
  std::int16_t user_id = 0;
  // A user without files or entries: ask again, or leave without FullAccess.
  const auto no_user = [&] { return full_access ? kUser : kLeave; };
  // Where the list was left, for its return from the chart.
  int list_index = 1;
  int list_first = 1;
  for (int step = kUser; step != kLeave;) {
    if (step == kUser) {
      console::DrawScreenTexts(kScreenTexts);
      master_file.reset();
      history.reset();
      if (full_access) {
        user_id = 0;
        const console::FieldEnd end =
            console::ReadInteger(9, 3, 3, user_id, 0, records::kLastUserId, {console::kAcceptKeys});
        if (end.Step() == console::StepEnd::Leave || user_id == 0) break;
        console::WriteTextAt(9, 3, console::IntText(user_id, 3));
      } else {
        user_id = logon.LogonUserId;
      }
      master = records::ClearedMasterRecord(" ");
      if (!records::ValidUserId(user_id) || !(master_file = records::OpenMasterFile(user_id))) {
        step = no_user();
        continue;
      }
      master = records::ReadMasterRecord(*master_file);
      history = records::OpenHistoryFile(user_id);
      if (!history) {
        step = no_user();
        continue;
      }
      ShowUser(master);
      lines = EntryLines(*history);
      list_index = list_first = 1;
      step = lines.empty() ? no_user() : kList;
      continue;
    }
    // The entries list.
    ClearListRows();
    const console::PickResult picked = ShowList(lines, kEntriesKeys, list_index, list_first);
    list_index = list_first = 1;
    if (console::LeavesScreen(picked.key)) {
      step = no_user();
    } else if (picked.key == console::key::kF1) {
      MonthlyTotals(master, month);
    } else if (picked.key == console::key::kF2) {
      console::WithScreenSaved(kChartSlot, [&] { YearChart(user_id, master); });
      list_index = picked.index;
      list_first = picked.first;
    } else {
      const std::uint8_t answer = console::MessageWindow(25, 12, 15, 1, 1, "DELETE THE RECORD (Y/N) ? ");
      console::SetTextColour(15);
      console::HighIntensity();
      if (answer == 'y' || answer == 'Y') {
        // What the list showed, from the file as it was when it was read.
        const records::HistoryEntry shown = records::ReadEntry(*history, history->Count() - picked.index);
        const exercise::UpdateOutcome deleted = exercise::DeleteEntry(user_id, shown, master);
        exercise::TellOutcome(deleted);
        history = records::OpenHistoryFile(user_id);
        if (deleted == exercise::UpdateOutcome::kUserGone || !history) {
          step = no_user();
          continue;
        }
        lines = EntryLines(*history);
        if (lines.empty()) step = no_user();
      }
    }
  }
  console::ClearScreen();
}

}  // namespace shell
