/*
 * Lets a user's master record be added, changed or deleted in one form. Each pass draws the
 * screen, settles the user ID, reads the record or starts a cleared one, walks through its fields
 * and ends at a question that saves, deletes or drops the entries. The steps share the edited
 * record, a copy of it as read and a flag telling whether it existed; the save needs all three.
 * With full access the form then starts again for another ID, while other users get a single pass
 * over their own record.
 */
#include "shell/users_screen.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/number_text.h"
#include "console/console.h"
#include "console/field_look.h"
#include "console/field_message.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "exercise/data_updates.h"
#include "exercise/personal_password.h"
#include "program/update_waiting.h"
#include "records/file_names.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/user_snapshot.h"
#include "shell/startup_screen.h"
#include "shell/update_message.h"

namespace shell {

namespace {

constexpr std::array<console::ScreenText, 10> kTexts = {{
    {30, 1, kProductName},
    {29, 2, "ADD/CHANGE/DELETE USERS"},
    {1, 4, "USER ID             (1..999)"},
    {1, 5, "PPW                 (PERSONAL PASSWORD)"},
    {1, 6, "NAME"},
    {1, 7, "ADDRESS                                   SEX          (M/F)"},
    {1, 8, "CITY,ST                                   WEIGHT       (REGULARLY UPDATE)"},
    {1, 9, "ZIP                                       AGE"},
    {1, 10, "       PREV YR   CURR YR          CURR YR        PREV YR   CURR YR"},
    {1, 11, "          AEROBIC PTS            CALORIES         FITNESS LEVELS"},
}};
constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// The legend beside the months, from column 67.
constexpr std::array<std::string_view, 12> kLegend = {"",
                                                      "",
                                                      "",
                                                      "1 = very poor",
                                                      "2 = poor",
                                                      "3 = fair",
                                                      "4 = good",
                                                      "5 = excellent",
                                                      "6 = superior",
                                                      "",
                                                      "TEST FIT LVL",
                                                      ""};

// The letter is stored in the case it was typed. The space that a cleared record starts with is
// not accepted, so a new user cannot get past this field without an entry.
bool AcceptedSex(const base::Text<1>& sex) {
  const std::string_view s = sex.View();
  return s == "m" || s == "M" || s == "f" || s == "F";
}

// A text followed by spaces up to its capacity, wiping a longer one.
std::string Padded(std::string_view text, std::size_t capacity) {
  std::string s(text);
  // Only shorter texts are changed; one longer than the capacity is returned whole, not cut.
  if (s.size() < capacity) s.resize(capacity, ' ');
  return s;
}

// A password is never shown: one mask character per character.
std::string Masked(std::string_view text, std::size_t capacity) {
  // The mask gives away the length but no character: a password of 4 characters in a field of 9
  // becomes 4 mask characters and 5 spaces.
  return Padded(std::string(text.size(), static_cast<char>(console::kMaskCharacter)), capacity);
}

void DrawScreen(console::Console& con) {
  console::ClearScreen(con);
  console::LowIntensity(con);
  console::WriteTexts(con, kTexts);
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    std::string line(kMonths[m]);
    // Padding to 66 characters puts the legend at column 67. The first legend text belongs to
    // index 3, so it stands beside APR on row 15. These lines also write spaces where the figures
    // go, so ShowRecord has to come after DrawScreen.
    if (!kLegend[m].empty()) line = Padded(line, 66) + std::string(kLegend[m]);
    console::WriteTextAt(con, 1, 12 + static_cast<int>(m), line);
  }
  console::HighIntensity(con);
}

// Writes over the fields at fixed positions without clearing the screen. The texts are padded to
// their full length so that nothing of a longer earlier value stays behind when the record is read
// again.
void ShowRecord(console::Console& con, const records::MasterRecord& m) {
  console::WriteTextAt(con, 9, 4, base::IntText(m.UserId, 3));
  console::WriteTextAt(con, 9, 5, Masked(m.PersonalPassword.View(), 9));
  console::WriteTextAt(con, 9, 6, Padded(m.UserName.View(), 20));
  console::WriteTextAt(con, 9, 7, Padded(m.Address.View(), 25));
  console::WriteTextAt(con, 52, 7, m.Sex.View());
  console::WriteTextAt(con, 9, 8, Padded(m.CityState.View(), 25));
  console::WriteTextAt(con, 50, 8, base::IntText(m.Weight, 3));
  console::WriteTextAt(con, 9, 9, Padded(m.ZipLine.View(), 25));
  console::WriteTextAt(con, 50, 9, base::IntText(m.Age, 3));
  for (std::size_t i = 0; i < 12; ++i) {
    // Figures that keep to their widths make 54 characters from column 9, ending at column 62 and
    // so clear of the legend at 67.
    std::string line = base::FixedText(m.PrevAerobicPoints[i].Value(), 6, 1) + "   " +
                       base::FixedText(m.AerobicPoints[i].Value(), 6, 1) + std::string(11, ' ') +
                       base::FixedText(m.CaloriesBurned[i].Value(), 7, 1) + std::string(14, ' ') +
                       base::IntText(m.PrevFitnessLevel[i]) + "     " + base::IntText(m.FitnessLevel[i]);
    // Only the last row carries the test level. It lands at column 72, below the legend text TEST
    // FIT LVL on the row above.
    if (i == 11) line += std::string(9, ' ') + base::IntText(m.TestFitnessLevel);
    console::WriteTextAt(con, 9, 12 + static_cast<int>(i), line);
  }
}

// A new user: the texts empty, the sex a space.
records::MasterRecord Cleared(int user_id) {
  records::MasterRecord m = records::ClearedMasterRecord("");
  m.UserId = static_cast<std::int16_t>(user_id);
  m.Sex = " ";
  return m;
}

// A text field of the record: edited as text, written back padded.
template <std::size_t N>
console::FieldEnd EditText(console::Console& con, int column, int row, base::Text<N>& field,
                           const console::FieldOptions& options) {
  // Editing works on a copy, so leaving with Esc does not touch the record. Up does store what was
  // typed, just as Enter does.
  std::string text = field.Str();
  const console::FieldEnd end = console::ReadText(con, column, row, static_cast<int>(N), text, options);
  if (end.Step() == console::StepEnd::Leave) return end;
  field = text;
  console::WriteTextAt(con, column, row, Padded(field.View(), N));
  return end;
}

// A password field starts empty, so that no old tail can stay behind the
// mask: Enter on it keeps the stored password, anything typed replaces it.
template <std::size_t N>
console::FieldEnd EditPassword(console::Console& con, int column, int row, base::Text<N>& field,
                               const console::FieldOptions& options) {
  std::string typed;
  const console::FieldEnd end = console::ReadHiddenText(con, column, row, static_cast<int>(N), typed, options);
  if (end.Step() == console::StepEnd::Leave) return end;
  if (!typed.empty()) field = typed;
  // Redrawn from the stored password, so a field passed with Enter shows the mask of the old
  // password again instead of staying empty.
  console::WriteTextAt(con, column, row, Masked(field.View(), N));
  return end;
}

// Weight and age: three digits.
constexpr int kLargestWeightOrAge = 999;

console::FieldEnd EditNumber(console::Console& con, int column, int row, std::int16_t& value,
                             const console::FieldOptions& options) {
  // The bounds keep the value within three digits, which is also the width it is written back in.
  const console::FieldEnd end = console::ReadInteger(con, column, row, 3, value, 0, kLargestWeightOrAge, options);
  if (end.Step() != console::StepEnd::Leave) console::WriteTextAt(con, column, row, base::IntText(value, 3));
  return end;
}

constexpr std::string_view kCreatedMeanwhile = "Another user has just added this user: your entries changed it";
// Why a personal password is not saved in a shared folder, by exercise::PasswordFault.
constexpr std::array<std::string_view, 5> kPasswordFaults = {
    "",
    "Not saved: in a shared folder every user needs a personal password",
    "Not saved: the personal password needs at least 4 characters",
    "Not saved: the personal password may not be the user ID",
    "Not saved: the personal password may not be the first name",
};
// The table is indexed by the numeric value of the fault, so its texts must keep the order of the
// enumerators. A text added or removed here without a matching change to kFirstName stops the
// build.
static_assert(kPasswordFaults.size() == static_cast<std::size_t>(exercise::PasswordFault::kFirstName) + 1);

// The fault of the password about to be saved; none outside a shared folder.
exercise::PasswordFault FaultToRefuse(const records::Session& session, const records::MasterRecord& m) {
  // Outside a shared folder any password passes, even an empty one. In a shared folder the check
  // needs the ID and the name as well, because the password may match neither the ID nor the first
  // name.
  if (!session.shared_folder) return exercise::PasswordFault::kNone;
  return exercise::SharedFolderPasswordFault(m.PersonalPassword.View(), m.UserId, m.UserName.View());
}

void ShowSaving(console::Console& con) {
  // Clearing starts one column after the answer at column 30, so the question and its Y stay
  // visible beside the message.
  console::MoveCursor(31, 24);
  console::ClearToLineEnd(con);
  console::WriteTextAt(con, 36, 24, "updating master record...");
}

void ShowDeleting(console::Console& con) {
  // The second delete question has its answer at column 17, so clearing starts at 18 and leaves it
  // standing.
  console::MoveCursor(18, 24);
  console::ClearToLineEnd(con);
  console::WriteTextAt(con, 21, 24, "deleting master record...");
}

}  // namespace

void UsersScreen(console::Console& con, const records::Session& session) {
  console::SetScreenBackground(con);
  const records::LogonRecord& logon = session.logon;
  const bool full_access = session.FullAccess();

  // The enumerators are positions in the steps array below, and the steps return them to say where
  // to go next. A step added or moved in one list must be added or moved in the other.
  enum Step { kNewPass, kChoose, kRead, kPassword, kName, kAddress, kCity, kZip, kSex, kWeight, kAge, kConfirm };
  constexpr int kLeave = console::kLeaveForm;
  records::MasterRecord m;
  records::MasterRecord shown;  // as read: the save writes only what differs from it
  bool existed = false;
  std::int16_t user_id = 0;
  // The ID is asked with Enter and the buttons; the record's fields also end
  // on mouse up.  From the first record on, every field of the run starts
  // with its cursor at position 1.
  const console::FieldOptions id_field{console::kAcceptKeys};
  const console::FieldOptions o{console::kAcceptOrBackKeys};
  const console::FormStep steps[] = {
      // kNewPass
      console::Action([&] {
        DrawScreen(con);
        // Zero means that no user is chosen: accepted unchanged at the ID field, it ends the
        // screen. Without this reset the ID of the previous pass would be offered again.
        user_id = 0;
        return kChoose;
      }),
      // kChoose: Up stays at the ID.
      console::Action([&]() -> int {
        // Without full access the ID is never asked: it is taken from the logon, so the form
        // cannot reach another user's record. An ID outside the valid range closes the screen.
        if (!full_access) {
          user_id = logon.LogonUserId;
          return records::ValidUserId(user_id) ? kRead : kLeave;
        }
        const console::FieldEnd end = console::ReadInteger(con, 9, 4, 3, user_id, 0, records::kLastUserId, id_field);
        if (end.Step() == console::StepEnd::Leave || user_id == 0) return kLeave;
        if (end.key == console::key::kUp) return kChoose;
        console::WriteTextAt(con, 9, 4, base::IntText(user_id, 3));
        return kRead;
      }),
      // kRead
      console::Action([&] {
        // Cleared first, so that a user without a master record starts from empty fields and not
        // from what the previous pass left in m.
        m = Cleared(user_id);
        existed = false;
        if (std::optional<records::MasterRecord> read = records::ReadUsersMaster(session.store, user_id)) {
          m = *read;
          existed = true;
        }
        m.UserId = user_id;  // the file's name decides, whatever ID it holds
        // Copied after the ID has been set, so a different ID inside the file does not look like
        // something the user changed.
        shown = m;
        ShowRecord(con, m);
        if (existed) TellIfDamaged(con, session.store, user_id);  // shown, but not saved
        con.cursor_at_start = true;                               // editing: for the rest of the run
        return kPassword;
      }),
      // The record's fields; Up at the password reads the record again.
      console::Field([&] { return EditPassword(con, 9, 5, m.PersonalPassword, o); }, full_access ? kChoose : kRead,
                     kName),
      console::Field([&] { return EditText(con, 9, 6, m.UserName, o); }, kPassword, kAddress),
      console::Field([&] { return EditText(con, 9, 7, m.Address, o); }, kName, kCity),
      console::Field([&] { return EditText(con, 9, 8, m.CityState, o); }, kAddress, kZip),
      console::Field([&] { return EditText(con, 9, 9, m.ZipLine, o); }, kCity, kSex),
      console::Field([&] { return EditText(con, 52, 7, m.Sex, o); }, kZip, kWeight,
                     [&] { return AcceptedSex(m.Sex) ? kWeight : kSex; }),
      console::Field([&] { return EditNumber(con, 50, 8, m.Weight, o); }, kSex, kAge),
      console::Field([&] { return EditNumber(con, 50, 9, m.Age, o); }, kWeight, kConfirm),
      // kConfirm
      console::Action([&]() -> int {
        console::WriteTextAt(con, 4, 24, "OK (Y) OR (D) TO DELETE ?");
        std::string answer;
        const console::StepEnd answered = console::ReadText(con, 30, 24, 1, answer, o).Step();
        if (answered == console::StepEnd::Leave) return kLeave;
        // An empty answer is drawn as a space to wipe a letter left from an earlier round of this
        // question.
        console::WriteTextAt(con, 30, 24, answer.empty() ? " " : answer);
        if (answered == console::StepEnd::Back) return kAge;
        if (answer == "y" || answer == "Y") {
          // Checked before anything is written. The entries stay in m, so after a refusal the form
          // returns to the password with the other fields as typed. Deleting does not go through
          // this check.
          if (const exercise::PasswordFault fault = FaultToRefuse(session, m);
              fault != exercise::PasswordFault::kNone) {
            console::FieldMessage(con, 25, kPasswordFaults[static_cast<std::size_t>(fault)]);
            console::MoveCursor(1, 24);
            console::ClearToLineEnd(con);
            return kPassword;  // nothing saved: a better password, and OK again
          }
          ShowSaving(con);
          bool created_meanwhile = false;
          // The save gets both the edited record and the one first read, so it can tell the user's
          // changes from values that were merely displayed. The last argument lets the user end a
          // wait for another user's update with Esc.
          const exercise::UpdateOutcome saved = exercise::SaveUser(session.store, user_id, m, shown, existed,
                                                                   &created_meanwhile, program::PersonWaiting(con));
          // Neither m nor the copy as read has changed, so answering Y again repeats the same
          // save.
          if (saved == exercise::UpdateOutcome::kGivenUp) return kConfirm;  // what was typed stays: OK again
          TellOutcome(con, saved, user_id);
          // Comes after TellOutcome, which holds row 25 until a key is pressed when it has
          // something to say; the two messages therefore do not overwrite each other.
          if (created_meanwhile) console::FieldMessage(con, 25, kCreatedMeanwhile);
        } else if (answer == "d" || answer == "D") {
          // The trailing spaces run past column 30 and wipe the rest of the longer question
          // together with the D typed there.
          console::WriteTextAt(con, 4, 24, "DELETE (D) ?                    ");
          console::WriteText(con, "\a");
          std::string again;
          if (console::ReadText(con, 17, 24, 1, again, o).Step() == console::StepEnd::Leave) return kLeave;
          // Deleting takes a second D. Any other answer falls through and leaves the user's files
          // as they are.
          if (again == "d" || again == "D") {
            ShowDeleting(con);
            exercise::DeleteUser(session.store, user_id);
          }
        }
        // Answers other than Y and D end up here too: the entries are dropped without a message.
        // With full access the next pass begins with an empty ID.
        return full_access ? kNewPass : kLeave;
      }),
  };
  console::RunForm(steps, kNewPass);
}

}  // namespace shell
