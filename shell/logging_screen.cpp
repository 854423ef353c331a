/*
 * Runs the form that logs exercises: user, date, exercise code, minutes and, for codes that have
 * them, a second field and an elevation, then a confirmation. Each step names the one to run next,
 * and the steps share the entry, date and master record held by LoggingScreen. The master must be
 * read before the confirmation, because its weight goes into the points and calories. After an
 * entry is logged or declined the form returns to the user step and keeps the date. Giving no code
 * leads through the code list menu, after which the screen is drawn again.
 */
#include "shell/logging_screen.h"

#include <array>
#include <optional>
#include <string>

#include "base/dates.h"
#include "base/number_text.h"
#include "console/console.h"
#include "console/field_message.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/menu.h"
#include "console/number_fields.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "exercise/catalogue.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "program/update_waiting.h"
#include "records/file_names.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/user_snapshot.h"
#include "shell/update_message.h"

namespace shell {

namespace {

constexpr std::string_view kCodePrompt = "AEROBIC CD                     (1..50, HIT 'ENTER' TO SEE LIST)";

// Shared by DrawScreen and the code list, which both need a cleared screen under the same
// headings; low intensity is still on when it returns.
void Titles(console::Console& con) {
  console::ClearScreen(con);
  console::LowIntensity(con);
  console::WriteTextAt(con, 30, 1, "VANDIROX ZENTRAVOLIX");
  console::WriteTextAt(con, 32, 2, "LOG IN EXERCISES");
}

constexpr std::array<console::ScreenText, 4> kScreenTexts = {{
    {1, 4, "HIT 'ESC' KEY TO EXIT"},
    {1, 5, "USER ID       NAME                        SEX     WEIGHT       AGE"},
    {1, 7, "DATE                           (MMDDYY)"},
    {1, 8, kCodePrompt},
}};

// The fixed texts are written in the low intensity that Titles leaves on; the switch to high at
// the end makes the values shown later stand out from them.
void DrawScreen(console::Console& con) {
  Titles(con);
  console::WriteTexts(con, kScreenTexts);
  for (const exercise::PromptLine& p : exercise::kEntryPrompts) console::WriteTextAt(con, 1, p.row, p.text);
  for (int row = 21; row <= 25; ++row) {
    console::MoveCursor(1, row);
    console::ClearToLineEnd(con);
  }
  console::WriteTextAt(con, 1, 21, "POINTS EARNED                  CALORIES BURNED");
  console::HighIntensity(con);
}

// The ID shown is the one typed: a file's stored ID may differ from its name.
void ShowUser(console::Console& con, int user_id, const records::MasterRecord& m) {
  console::WriteTextAt(con, 9, 5, base::IntText(user_id, 3));
  console::WriteTextAt(con, 20, 5, std::string(20, ' '));
  console::WriteTextAt(con, 20, 5, m.UserName.View());
  console::WriteTextAt(con, 47, 5, m.Sex.View());
  console::WriteTextAt(con, 58, 5, base::IntText(m.Weight, 3));
  console::WriteTextAt(con, 68, 5, base::IntText(m.Age, 2));
}

// Only six digits MMDDYY that make a date are taken.
void ShowDate(console::Console& con, const std::string& date) {
  console::WriteTextAt(con, 19, 7, base::ShownDate(date));
}

// Turns MMDDYY into the YYMMDD that the entry keeps: 031594 becomes 940315. All six digits must be
// there, as substr throws when it starts past the end; the steps call this only with a date that
// passed the check in kDate.
std::string StoredDate(const std::string& date) { return date.substr(4, 2) + date.substr(0, 2) + date.substr(2, 2); }

// Empties the code and the three fields but leaves EntryDate, so that going back from the minutes
// to the code does not lose the date. The code prompt is written again because kCode puts the
// exercise name over its right-hand part.
void ClearEntryFields(console::Console& con, records::HistoryEntry& entry) {
  entry.EntryField1 = entry.EntryField2 = entry.EntryField3 = base::Real6{};
  entry.ExerciseCode = 0;
  console::MoveCursor(1, 24);
  console::ClearToLineEnd(con);
  console::WriteTextAt(con, 54, 21, std::string(9, ' '));
  console::WriteTextAt(con, 20, 21, std::string(9, ' '));
  for (int row = 18; row >= 9; --row) console::WriteTextAt(con, 19, row, std::string(9, ' '));
  console::LowIntensity(con);
  console::WriteTextAt(con, 1, 8, kCodePrompt);
  console::HighIntensity(con);
}

// A real entry field: read, then written back with its decimals.
console::StepEnd ReadField(console::Console& con, const exercise::EntryField& f, base::Real6& value,
                           const console::FieldOptions& options) {
  const console::StepEnd end =
      console::ReadReal(con, exercise::kFieldColumn, f.row, exercise::kFieldWidth, value, f.low, f.high, options)
          .Step();
  // Esc ends the form, so nothing is written back then; going up still shows the value in its
  // proper format.
  if (end != console::StepEnd::Leave) {
    console::WriteTextAt(con, exercise::kFieldColumn, f.row,
                         base::FixedText(value.Value(), exercise::kFieldWidth, f.decimals));
  }
  return end;
}

}  // namespace

void LoggingScreen(console::Console& con, const records::Session& session) {
  console::SetScreenBackground(con);
  const records::LogonRecord& logon = session.logon;
  const bool full_access = session.FullAccess();
  DrawScreen(con);

  std::int16_t user_id = 0;
  // The user of the last finished entry, compared in kUser to see whether the master record at
  // hand can be kept.
  std::int16_t previous_user = 0;
  std::string date;
  records::MasterRecord master = records::ClearedMasterRecord(" ");
  bool master_read = false;  // `master` is the user's
  // Opened in kUser to make sure the file is there and closed in after_entry; the steps read no
  // records through it.
  std::optional<records::RecordFile> history;
  records::HistoryEntry entry;

  // The values are positions in the steps array below, so both must keep the same order.
  enum Step { kUser, kEntryStart, kDate, kCode, kTime, kSecond, kElevation, kConfirm };
  constexpr int kLeave = console::kLeaveForm;
  // The cursor starts at the fields' first position from the first entry on.
  console::FieldOptions fields{console::kAcceptOrBackKeys};
  using console::StepEnd;
  // Ends an entry, whether it was logged or declined. The typed date is left alone, so the next
  // entry starts from it.
  const auto after_entry = [&] {
    history.reset();
    previous_user = user_id;
    ClearEntryFields(con, entry);
    return kUser;
  };
  const console::FormStep steps[] = {
      // kUser
      console::Action([&]() -> int {
        console::HighIntensity(con);
        if (full_access) {
          const console::FieldEnd end = console::ReadInteger(con, 9, 5, 3, user_id, 0, records::kLastUserId, fields);
          // A zero or empty ID leaves the screen, except after Up, which has no earlier field to
          // go to and asks for the ID again.
          const bool no_id = user_id == 0 || end.left_empty;
          if (end.Step() == StepEnd::Leave || (end.Step() != StepEnd::Back && no_id)) return kLeave;
          if (end.Step() == StepEnd::Back) return kUser;
          console::WriteTextAt(con, 9, 5, base::IntText(user_id, 3));
        } else {
          user_id = logon.LogonUserId;
        }
        // The read is skipped only for the same user as last time, with a good master at hand and
        // an ID other than the logon's own. Someone with full access who logs two entries for user
        // 12 has that master read once.
        if (user_id != previous_user || user_id == 0 || user_id == logon.LogonUserId || !master_read) {
          master = records::ClearedMasterRecord(" ");
          master_read = false;
          if (!records::ValidUserId(user_id)) return kLeave;
          const std::optional<records::MasterRecord> read = records::ReadUsersMaster(session.store, user_id);
          if (!read) {
            history.reset();
            return full_access ? kUser : kLeave;
          }
          master = *read;
          master_read = true;
          ShowUser(con, user_id, master);
        }
        history = records::OpenHistoryFileForReading(user_id);
        // Clearing master_read makes the next try read the master again, even when the same ID is
        // typed.
        if (!history || TellIfDamaged(con, session.store, user_id)) {
          history.reset();
          master_read = false;
          return full_access ? kUser : kLeave;
        }
        return kEntryStart;
      }),
      // kEntryStart
      console::Action([&] {
        // A fresh entry drops whatever the last one held. Only the date's place on the screen is
        // blanked; the date variable keeps its text.
        entry = records::HistoryEntry{};
        con.cursor_at_start = true;
        console::WriteTextAt(con, 19, 7, std::string(8, ' '));
        return kDate;
      }),
      // kDate: an impossible date is asked again, without a message.
      console::Field(
          [&] {
            const StepEnd end = console::ReadText(con, 19, 7, 6, date, fields).Step();
            // The check runs whatever key ended the field, so a date that is not empty is a valid
            // one in the steps that follow.
            if (!base::TypedDateValid(date)) date.clear();
            return end;
          },
          kEntryStart, kCode,
          [&] {
            if (date.empty()) return kDate;
            ShowDate(con, date);
            entry.EntryDate = StoredDate(date);
            return kCode;
          }),
      // kCode: none shows the code list.
      console::Field(
          [&] {
            // Zero is allowed in the range because it stands for no code and opens the list in the
            // next part.
            const StepEnd end =
                console::ReadInteger(con, 25, 8, 2, entry.ExerciseCode, 0, records::kExerciseCodes, fields).Step();
            if (end == StepEnd::Back) console::WriteTextAt(con, 25, 8, "  ");
            return end;
          },
          kEntryStart, kTime,
          [&]() -> int {
            // The list takes over the screen, so the texts, the user and the date are all drawn
            // again once a code is chosen. Leaving the list leaves the logging screen too.
            if (entry.ExerciseCode == 0) {
              console::MenuRecord menu;
              BuildCodeListMenu(con, menu);
              Titles(con);
              const console::MenuResult chosen = console::RunMenu(con, menu, false, 1);
              if (chosen.outcome == console::kMenuLeft) return kLeave;
              entry.ExerciseCode = chosen.choice;
              DrawScreen(con);
              ShowUser(con, user_id, master);
              ShowDate(con, date);
              entry.EntryDate = StoredDate(date);
            }
            console::WriteTextAt(con, 25, 8, base::IntText(entry.ExerciseCode, 2));
            // The name takes the place of the hint about the list, so the rest of the row is
            // cleared first.
            console::MoveCursor(32, 8);
            console::ClearToLineEnd(con);
            console::WriteTextAt(con, 32, 8, exercise::LoggingName(entry.ExerciseCode));
            return kTime;
          }),
      // kTime: no minutes, no entry.
      console::Field(
          [&] {
            const StepEnd end =
                ReadField(con, exercise::EntryFieldOf(exercise::FieldKind::Time), entry.EntryField1, fields);
            // The code goes back to 0 along with the fields, since another exercise may need
            // different ones.
            if (end == StepEnd::Back) ClearEntryFields(con, entry);
            return end;
          },
          kCode, kSecond,
          [&] {
            if (entry.EntryField1.Value() <= 0) return kTime;
            return exercise::SecondField(entry.ExerciseCode) ? kSecond : kConfirm;
          }),
      // kSecond: Up from the holes of golf starts the entry's fields over.
      console::Action([&]() -> int {
        // The second field exists here: kTime and kConfirm test for it before coming to this step,
        // and kElevation is reached only for codes that passed the same test.
        const exercise::EntryField field = *exercise::SecondField(entry.ExerciseCode);
        const StepEnd end = ReadField(con, field, entry.EntryField2, fields);
        if (end == StepEnd::Leave) return kLeave;
        if (end == StepEnd::Back) {
          if (field.kind != exercise::FieldKind::Holes) return kTime;
          ClearEntryFields(con, entry);
          return kCode;
        }
        return exercise::HasElevationField(entry.ExerciseCode) ? kElevation : kConfirm;
      }),
      // kElevation
      console::Field(
          [&] {
            return ReadField(con, exercise::EntryFieldOf(exercise::FieldKind::Elevation), entry.EntryField3, fields);
          },
          kSecond, kConfirm),
      // kConfirm
      console::Action([&]() -> int {
        // Worked out on each arrival, so a field corrected after going up gives new points and
        // calories before they are confirmed.
        exercise::WorkOut(entry, master.Weight);
        console::WriteTextAt(con, 20, 21, base::FixedText(entry.EntryPoints.Value(), 7, 1));
        console::WriteTextAt(con, 53, 21, base::FixedText(entry.EntryCalories.Value(), 7, 1));
        bool ok = true;
        console::WriteTextAt(con, 4, 24, "OK (Y) ? ");
        const StepEnd end = console::ReadYesNo(con, 13, 24, ok, fields).Step();
        if (end == StepEnd::Leave) return kLeave;
        if (end == StepEnd::Back) {
          // The answer starts as yes each time this step runs, so the screen is put back to match.
          console::WriteTextAt(con, 13, 24, "Y");
          // Goes back to the last field this exercise asked for: the minutes without a second
          // field, the second field without an elevation, otherwise the elevation.
          return !exercise::SecondField(entry.ExerciseCode)        ? kTime
                 : exercise::HasElevationField(entry.ExerciseCode) ? kElevation
                                                                   : kSecond;
        }
        // Answering N skips the writing and falls through to after_entry, so the entry is dropped.
        if (ok) {
          console::MoveCursor(14, 24);
          console::ClearToLineEnd(con);
          console::WriteTextAt(con, 17, 24, "writing history record...");
          const exercise::UpdateOutcome logged =
              exercise::LogEntry(session.store, user_id, entry, master, program::PersonWaiting(con));
          if (logged == exercise::UpdateOutcome::kGivenUp) return kConfirm;  // the entry stays, to be confirmed again
          TellOutcome(con, logged, user_id);
          if (logged == exercise::UpdateOutcome::kDone && exercise::TotalFull(master, entry))
            console::FieldMessage(con, 25, exercise::kTotalFullText);
        }
        return after_entry();
      }),
  };
  console::RunForm(steps, kUser);
  console::ClearScreen(con);
}

// Fills the menu with every exercise code in order. The item for a code sits at code - 1, and
// kCode takes the menu's choice as the exercise code without converting it, so reordering the
// items would log the wrong exercise.
void BuildCodeListMenu(console::Console& con, console::MenuRecord& menu) {
  console::InitMenu(con, menu);
  menu.Title = "";
  menu.Subtitle = "";
  for (int code = 1; code <= exercise::kCodes; ++code)
    menu.Items[static_cast<std::size_t>(code - 1)] = exercise::CodeListItem(code);
  menu.Count = exercise::kCodes;
  menu.Columns = 3;
  menu.FrameStyle = 0;
}

}  // namespace shell
