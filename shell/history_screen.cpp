#include "shell/history_screen.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "console/choice.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/text_writer.h"
#include "console/windows.h"
#include "exercise/data_updates.h"
#include "program/update_waiting.h"
#include "records/file_names.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/user_snapshot.h"
#include "records/whole_records.h"
#include "shell/history_lines.h"
#include "shell/update_message.h"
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

void ShowUser(console::Console& con, const records::MasterRecord& m) {
  console::WriteTextAt(con, 9, 3, base::IntText(m.UserId, 3));
  console::WriteTextAt(con, 20, 3, m.UserName.View());
  console::WriteTextAt(con, 47, 3, m.Sex.View());
  console::WriteTextAt(con, 58, 3, base::IntText(m.Weight));
  console::WriteTextAt(con, 68, 3, base::IntText(m.Age));
}

void ClearListRows(console::Console& con) {
  for (int row = 7; row <= 23; ++row) {
    console::MoveCursor(1, row);
    console::ClearToLineEnd(con);
  }
}

// The entries or a month's totals: 17 rows from row 5, at the left,
// starting on the item `index` with `first` on the top row.
console::PickResult ShowList(console::Console& con, const console::PickItem& line, int count,
                             const console::KeySet& end_keys, int index = 1, int first = 1,
                             std::function<bool()> changed = {}, std::optional<console::KeyPress> first_press = {}) {
  console::CursorHidden();
  const console::PickResult picked = console::PickList(
      con, line, count, {1, 5, 17, kEntryLineWidth, end_keys, index, first, std::move(changed), first_press});
  console::CursorNormal(con);
  return picked;
}

// The chart covers the screen; the list comes back as it was.
constexpr int kChartSlot = 4;

// The lists end on Enter, the left button and F1 besides Esc and the right
// button; the entries' list takes the right button as Esc alone.
const console::KeySet kTotalsKeys = console::kAcceptKeys | console::Keys({console::key::kF1});
const console::KeySet kEntriesKeys =
    console::Keys({console::key::kEnter, console::key::kLeftButton, console::key::kF1, console::key::kF2});

// Row 24 from column 38: the totals of the month that F1 showed last.
void ShowMonthLine(console::Console& con, const records::MasterRecord& m, std::int16_t month) {
  const auto i = static_cast<std::size_t>(month - 1);
  console::MoveCursor(38, 24);
  console::ClearToLineEnd(con);
  // The calories' width 8 as one space and 7 for the figure, so that no
  // figure, however large, runs into the one before it.
  console::WriteTextAt(con, 38, 24,
                       std::string(kMonthNames[i]) + base::IntText(m.FitnessLevel[i]) + "   " +
                           base::FittedText(m.AerobicPoints[i].Value(), 6, 1) + " " +
                           base::FittedText(m.CaloriesBurned[i].Value(), 7, 1));
}

// F1: the month chooser and the month's totals, until Esc goes back to the
// entries.  The chooser starts on what was chosen last, [DETAIL] too;
// `month` is the last month whose line was shown, true when one was.
bool MonthlyTotals(console::Console& con, const records::MasterRecord& m, std::int16_t& choice, std::int16_t& month) {
  for (bool shown = false;;) {
    console::DrawFrame(6, 11, 75, 13, 15, 1, 1);
    console::SetTextColour(con, 15);
    console::HighIntensity(con);
    console::WriteTextAt(con, 7, 12, std::string(68, ' '));
    const console::FieldEnd end = console::ReadChoice(con, 7, 12, kMonthChoices, choice, console::kAcceptKeys);
    if (end.Step() == console::StepEnd::Leave || choice < 1 || choice >= kDetail) return shown;
    month = choice;
    ClearListRows(con);
    ShowMonthLine(con, m, month);
    shown = true;
    const auto totals = [&m, month](int code) { return MonthTotalsLine(m, code, month); };
    if (console::LeavesScreen(ShowList(con, totals, records::kExerciseCodes, kTotalsKeys).key)) return shown;
  }
}

// What the screen shows of a user: the files as one update left them.
struct ShownUser {
  records::MasterRecord master;
  ListedEntries listed;
  std::optional<std::uint64_t> as_of;
};

// The user's files read now; false when one of them is gone.
bool ReadUser(records::SnapshotReader& reader, int user_id, ShownUser& shown) {
  const records::UserSnapshot files = reader.OpenNewest(user_id, kMaxListedEntries);
  if (!files.master || !files.history) return false;
  shown.master = *files.master;
  shown.listed = NewestEntries(*files.history);
  shown.as_of = files.as_of;
  return true;
}

// Where the entry at `index` of the old list stands in the new one: the
// same bytes, as many equal entries above it; nothing when it is gone.
std::optional<int> SameEntry(const ListedEntries& before, const ListedEntries& after, int index) {
  const auto& old_entries = before.entries;
  if (index < 1 || static_cast<std::size_t>(index) > old_entries.size()) return 1;
  const records::HistoryEntry::Bytes& entry = old_entries[static_cast<std::size_t>(index - 1)];
  const auto above = std::count(old_entries.begin(), old_entries.begin() + index - 1, entry);
  std::ptrdiff_t seen = 0;
  for (std::size_t i = 0; i < after.entries.size(); ++i) {
    if (after.entries[i] == entry && seen++ == above) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// The keys that pick the highlighted entry to delete it.
bool PicksTheEntry(std::uint8_t key) { return key == console::key::kEnter || key == console::key::kLeftButton; }

}  // namespace

void HistoryScreen(console::Console& con, const records::Session& session) {
  console::SetScreenBackground(con);
  const records::LogonRecord& logon = session.logon;
  const bool full_access = session.FullAccess();
  std::int16_t choice = 1;  // of the F1 chooser
  std::int16_t month = 1;   // of the line on row 24: always a month

  enum Step { kUser, kList };
  constexpr int kLeave = console::kLeaveForm;
  records::SnapshotReader reader(session.store);
  ShownUser shown;
  std::int16_t user_id = 0;
  // A user without files or entries: ask again, or leave without FullAccess.
  const auto no_user = [&] { return full_access ? kUser : kLeave; };
  // Where the list was left, for its return from the chart or a change.
  int list_index = 1;
  int list_first = 1;
  bool month_line = false;  // row 24 shows the totals of `month`
  std::optional<console::KeyPress> handed_back;
  bool highlighted_gone = false;  // the entry read_again last looked for is no more
  bool damaged = false;           // the user's files are not whole: nothing is deleted
  const auto changed = [&] { return reader.Changes() != shown.as_of; };
  // The files read again after a change, the highlight on the same entry
  // (where it was, when it is gone); the step that follows.
  const auto read_again = [&](int index, int first) {
    ShownUser before = std::move(shown);
    if (!ReadUser(reader, user_id, shown)) {
      TellOutcome(con, exercise::UpdateOutcome::kUserGone, user_id);
      return no_user();
    }
    ShowUser(con, shown.master);
    damaged = !records::UserLooksWhole(session.store, user_id);  // a repair, say, came between
    if (month_line) ShowMonthLine(con, shown.master, month);
    // The same item on the top row, so that what came in above shows.
    const std::optional<int> same = SameEntry(before.listed, shown.listed, index);
    highlighted_gone = !same;
    list_index = std::min(same.value_or(index), std::max(shown.listed.Count(), 1));
    list_first = first;
    return shown.listed.entries.empty() ? no_user() : kList;
  };
  const console::FormStep steps[] = {
      console::Action([&]() -> int {
        console::DrawScreenTexts(con, kScreenTexts);
        month_line = false;
        handed_back.reset();  // a key handed back to a list that is gone
        if (full_access) {
          user_id = 0;
          const console::FieldEnd end =
              console::ReadInteger(con, 9, 3, 3, user_id, 0, records::kLastUserId, {console::kAcceptKeys});
          if (end.Step() == console::StepEnd::Leave || user_id == 0) return kLeave;
          console::WriteTextAt(con, 9, 3, base::IntText(user_id, 3));
        } else {
          user_id = logon.LogonUserId;
        }
        if (!records::ValidUserId(user_id) || !ReadUser(reader, user_id, shown)) return no_user();
        ShowUser(con, shown.master);
        damaged = TellIfDamaged(con, session.store, user_id);  // what is whole is shown all the same
        list_index = list_first = 1;
        return shown.listed.entries.empty() ? no_user() : kList;
      }),
      // The entries list.
      console::Action([&]() -> int {
        ClearListRows(con);
        const console::PickResult picked = ShowList(
            con, [&](int i) { return shown.listed.Line(i); }, shown.listed.Count(), kEntriesKeys, list_index,
            list_first, changed, handed_back);
        handed_back.reset();
        list_index = list_first = 1;
        if (picked.changed) {
          // Another run changed the files: the list anew, then the key;
          // never a delete of the neighbour of an entry that went meanwhile.
          const int step = read_again(picked.index, picked.first);
          if (highlighted_gone && PicksTheEntry(picked.press.Key())) {
            TellOutcome(con, exercise::UpdateOutcome::kEntryGone, user_id);
          } else {
            handed_back = picked.press;
          }
          return step;
        }
        if (console::LeavesScreen(picked.key)) return no_user();
        if (picked.key == console::key::kF1) {
          month_line = MonthlyTotals(con, shown.master, choice, month) || month_line;
          return changed() ? read_again(1, 1) : kList;
        }
        if (picked.key == console::key::kF2) {
          console::WithScreenSaved(con, kChartSlot, [&] { YearChart(con, user_id, shown.master); });
          list_index = picked.index;
          list_first = picked.first;
          return changed() ? read_again(picked.index, picked.first) : kList;
        }
        if (damaged) {
          TellOutcome(con, exercise::UpdateOutcome::kUserDamaged, user_id);
          list_index = picked.index;
          list_first = picked.first;
          return kList;
        }
        const std::uint8_t answer = console::MessageWindow(con, 25, 12, 15, 1, 1, "DELETE THE RECORD (Y/N) ? ");
        console::SetTextColour(con, 15);
        console::HighIntensity(con);
        if (answer != 'y' && answer != 'Y') return kList;
        // What the list showed, looked for in the history as it is now.
        const records::HistoryEntry entry =
            records::HistoryEntry::Decode(shown.listed.entries[static_cast<std::size_t>(picked.index - 1)]);
        records::MasterRecord stored;
        const exercise::UpdateOutcome deleted =
            exercise::DeleteEntry(session.store, user_id, entry, stored, program::PersonWaiting(con));
        TellOutcome(con, deleted, user_id);
        if (deleted == exercise::UpdateOutcome::kUserGone) return no_user();
        if (deleted == exercise::UpdateOutcome::kUserDamaged) {
          damaged = true;
          list_index = picked.index;
          list_first = picked.first;
          return kList;
        }
        // Gone meanwhile: the list as it is now, the highlight where it was.
        return deleted == exercise::UpdateOutcome::kEntryGone ? read_again(picked.index, picked.first)
                                                              : read_again(1, 1);
      }),
  };
  console::RunForm(steps, kUser);
  console::ClearScreen(con);
}

}  // namespace shell
