// A small program that shows the console toolkit at work on a real terminal:
// a menu over the shaded background, a framed window with a shadow holding a
// few fields of each kind and a message window, a scrolling pick list.  It
// doubles as the manual check of the terminal layer.
#include <cstdint>
#include <string>
#include <vector>

#include "base/dates.h"
#include "console/choice.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/menu.h"
#include "console/number_fields.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/text_fields.h"
#include "console/windows.h"
#include "platform/terminal.h"
#include "records/file_names.h"

namespace {

using namespace console;

void Label(console::Console& con, int column, int row, const char* text) {
  WriteAt(column, row, 7, ByDisplay(con, 1, 0), text);
}

// Each Field takes its reader, the step to go back to and the step that follows. The first field
// names itself as the step back, so Up stays there. An optional last function runs when the field
// is accepted and chooses the next step itself.
void FieldsScreen(console::Console& con) {
  OpenWindow(con, 12, 4, 68, 19, 15, ByDisplay(con, 1, 0), 7);
  WriteAt(28, 4, 14, ByDisplay(con, 1, 0), " Console demonstration ");
  Label(con, 15, 6, "Name");
  Label(con, 15, 8, "Password");
  Label(con, 15, 10, "User ID");
  Label(con, 15, 12, "Weight");
  Label(con, 15, 14, "Month");
  Label(con, 15, 16, "Date (MMDDYY)");
  Label(con, 15, 17, "OK (Y) ?");
  WriteAt(2, 25, 15, 0, " Enter/Down next field  Up back  Ins insert  Alt-D clear  Esc leave ");

  std::string name;
  std::string password;
  std::int16_t user = 0;
  base::Real6 weight;
  std::int16_t month = 1;
  std::string date;
  bool ok = true;
  con.cursor_at_start = true;  // the cursor at the start of every field, as the diary's screens have it
  const FieldOptions fields{kAcceptOrBackKeys};

  // The names stand in the same order as the entries of steps below. A new field needs its place
  // in both, and its neighbours must point to it.
  enum Step { kName, kPassword, kUser, kWeight, kMonth, kDate, kOk };
  const FormStep steps[] = {
      Field([&] { return ReadText(con, 26, 6, 30, name, fields); }, kName, kPassword),
      Field([&] { return ReadHiddenText(con, 26, 8, 9, password, fields); }, kName, kUser),
      Field([&] { return ReadInteger(con, 26, 10, 3, user, records::kFirstUserId, records::kLastUserId, fields); },
            kPassword, kWeight),
      Field([&] { return ReadReal(con, 26, 12, 6, weight, 50, 400, fields); }, kUser, kMonth),
      Field(
          [&] {
            // ReadChoice takes only the end keys and not the whole options, so they are handed
            // over singly to make this field end on the same keys as the others.
            return ReadChoice(con, 26, 14, "JAN  FEB  MAR  APR  MAY  JUN  JUL  AUG  SEP  OCT  NOV  DEC", month,
                              fields.end_keys);
          },
          kWeight, kDate),
      // An invalid date is cleared and asked again.
      Field([&] { return ReadText(con, 30, 16, 6, date, fields); }, kMonth, kOk,
            [&] {
              if (!base::DateValid(date, base::kMonthDayYear)) {
                date.clear();
                return kDate;
              }
              // Turning the date into a day number and back shows it in the library's own form
              // instead of the digits as typed.
              WriteAt(38, 16, 15, ByDisplay(con, 1, 0),
                      base::DayNumberToDate(base::DateToDayNumber(date, base::kMonthDayYear), base::kMonthDayYear));
              return kOk;
            }),
      Field([&] { return ReadYesNo(con, 26, 17, ok, fields); }, kDate, kName,
            [&] {
              // Answering the last question does not end the form: after the message it starts
              // again at the name with the values kept, so the user leaves it with Esc.
              MessageWindow(con, 25, 21, 15, ByDisplay(con, 4, 0), 6,
                            ok ? " Saved - press any key " : " Not saved - press any key ");
              return kName;
            }),
  };
  RunForm(steps, kName);
  CloseWindow(con);
}

// The cursor is hidden only while the list is up and comes back before the message window.
void PickListScreen(console::Console& con) {
  std::vector<std::string> codes;
  for (int i = 1; i <= 50; ++i) codes.push_back("EXERCISE CODE " + std::to_string(i));
  CursorHidden();
  const PickResult picked = PickList(con, codes, static_cast<int>(codes.size()), {0, 4, 17, 0, kEnterKeys});
  CursorNormal(con);
  if (picked.key == key::kEnter) {
    // The picked index counts from 1, so index 1 is codes[0]. It is used only after Enter, when
    // there is a choice.
    MessageWindow(con, 25, 12, 15, ByDisplay(con, 1, 0), 1, " You picked " + codes[picked.index - 1u] + " ");
  }
}

void MainMenu(console::Console& con) {
  MenuRecord menu;
  InitMenu(con, menu);
  menu.Title = "CONSOLE DEMONSTRATION";
  menu.Subtitle = "MAIN MENU";
  const char* items[] = {"FIELDS AND WINDOWS", "SCROLLING PICK LIST", "EXIT"};
  for (int i = 0; i < 3; ++i) menu.Items[static_cast<std::size_t>(i)] = items[i];
  menu.Count = 3;
  std::int16_t choice = 1;
  for (;;) {
    // The last choice is handed back to RunMenu, so the menu opens again on the item just used.
    const MenuResult chosen = RunMenu(con, menu, false, choice);
    choice = chosen.choice;
    if (chosen.outcome == kMenuLeft || choice == 3) return;
    // Both screens draw over the menu. Its picture is kept in slot 3, put back afterwards and only
    // then disposed of, which leaves the slot free for the next round.
    SaveScreen(con, 3);
    if (choice == 1) FieldsScreen(con);
    if (choice == 2) PickListScreen(con);
    RestoreScreen(con, 3);
    DisposeScreen(con, 3);
  }
}

}  // namespace

int main() {
  // The terminal is declared before the console that uses it, so it is destroyed after it.
  platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
  Console con;
  StartConsole(terminal, terminal.Colour(), con);
  // The background fills all 80 by 25 cells first, because the menu is drawn on top of it.
  FillArea(1, 1, 80, 25, 15, 0, 176);
  MainMenu(con);
  return 0;
}
