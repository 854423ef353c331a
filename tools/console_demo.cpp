// A small program that shows the console toolkit at work on a real terminal:
// a framed window with a shadow over the shaded background, a few fields of
// each kind and a message window.  It doubles as the manual check of the
// terminal layer.
#include <cstdint>
#include <string>

#include "console/choice.h"
#include "console/field_state.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/windows.h"
#include "platform/terminal.h"

namespace {

using namespace console;

bool Leaves(std::uint8_t k) { return k == key::kEsc || k == key::kRightButton; }
bool GoesBack(std::uint8_t k) { return k == key::kUp || k == key::kMouseUp; }

void Label(int column, int row, const char* text) { WriteAt(column, row, 7, ByDisplay(1, 0), text); }

void DemoScreen() {
  FillArea(1, 1, 80, 25, 15, 0, 176);
  OpenWindow(12, 4, 68, 19, 15, ByDisplay(1, 0), 7);
  WriteAt(28, 4, 14, ByDisplay(1, 0), " Console demonstration ");
  Label(15, 6, "Name");
  Label(15, 8, "Password");
  Label(15, 10, "User ID");
  Label(15, 12, "Weight");
  Label(15, 14, "Month");
  Label(15, 17, "OK (Y) ?");
  WriteAt(2, 25, 15, 0, " Enter/Down next field  Up back  Ins insert  Alt-D clear  Esc leave ");

  std::string name;
  std::string password;
  std::int16_t user = 0;
  records::Real6 weight;
  std::int16_t month = 1;
  bool ok = true;
  FieldEndKeys = Keys({13, 128, 132, 133});
  CursorAtStart = true;

  enum Step { kName, kPassword, kUser, kWeight, kMonth, kOk, kDone };
  for (int step = kName; step != kDone;) {
    switch (step) {
      case kName: ReadText(26, 6, 30, name); break;
      case kPassword: ReadHiddenText(26, 8, 9, password); break;
      case kUser: ReadInteger(26, 10, 3, user, 1, 999); break;
      case kWeight: ReadReal(26, 12, 6, weight, 50, 400); break;
      case kMonth: ReadChoice(26, 14, "JAN  FEB  MAR  APR  MAY  JUN  JUL  AUG  SEP  OCT  NOV  DEC", month); break;
      case kOk: ReadYesNo(26, 17, ok); break;
    }
    if (Leaves(LastKey)) break;
    if (GoesBack(LastKey)) {
      if (step > kName) --step;
      continue;
    }
    if (step == kOk) {
      MessageWindow(25, 21, 15, ByDisplay(4, 0), 6, ok ? " Saved - press any key " : " Not saved - press any key ");
      step = kName;
      continue;
    }
    ++step;
  }
  CloseWindow();
}

}  // namespace

int main() {
  platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
  StartConsole(terminal, terminal.Colour());
  DemoScreen();
  return 0;
}
