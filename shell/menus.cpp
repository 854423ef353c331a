#include "shell/menus.h"

#include <array>
#include <string_view>

#include "console/menu.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/text_writer.h"
#include "reference/code_list_screen.h"
#include "reports/report_menu.h"
#include "shell/history_screen.h"
#include "shell/logging_screen.h"
#include "shell/startup_screen.h"
#include "shell/system_password_screen.h"
#include "shell/user_ids_screen.h"
#include "shell/users_screen.h"
#include "shell/year_end.h"

namespace shell {

namespace {

// Screen slots the menus save the screen in around their actions.
constexpr int kMainSlot = 3;
constexpr int kMaintenanceSlot = 2;
constexpr int kActionSlot = 1;

// Every screen is given the run's session; only the system password
// screen changes it.
using Screen = void (*)(records::Session&);

struct Item {
  std::string_view text;
  Screen screen;  // nullptr: the item that leaves the menu
};

void MaintenanceMenu(records::Session& session);

constexpr std::array<Item, 6> kMainItems = {{
    {"LOG IN EXERCISES", [](records::Session& s) { shell::LoggingScreen(s); }},
    {"VIEW AEROBIC HISTORY", [](records::Session& s) { HistoryScreen(s); }},
    {"PRINT AEROBIC HISTORY", [](records::Session& s) { reports::ReportMenu(s); }},
    {"CODE LIST/PSA REQUIREMENTS", [](records::Session&) { reference::CodeListScreen(); }},
    {"MAINTENANCE MENU", MaintenanceMenu},
    {"EXIT TO DOS", nullptr},
}};

constexpr std::array<Item, 6> kMaintenanceItems = {{
    {"ADD/CHANGE/DELETE USERS", [](records::Session& s) { UsersScreen(s); }},
    {"REQUIRE PASSWORDS", SystemPasswordScreen},
    {"PRINT USER IDS", [](records::Session& s) { UserIdsScreen(s); }},
    {"YEAR END PROCESSING", [](records::Session& s) { YearEndScreen(s); }},
    {"PRODUCT BULLETINS", [](records::Session&) { ProductBulletins(); }},
    {"RETURN TO MAIN MENU", nullptr},
}};

constexpr std::int16_t kLastItem = 6;

// One action of a menu, with the screen saved in the slot around it.
void RunItem(const Item& item, int slot, records::Session& session) {
  console::WithScreenSaved(slot, [&] {
    if (item.screen != nullptr) item.screen(session);
  });
}

void MaintenanceMenu(records::Session& session) {
  console::MenuRecord menu = console::ProductMenu("MAINTENANCE MENU", kMaintenanceItems);
  menu.Left = 29;
  menu.Top = 9;
  menu.Margin = 5;
  std::int16_t choice = 1;
  console::WithScreenSaved(kMaintenanceSlot, [&] {
    for (;;) {
      const console::MenuResult chosen = console::RunMenu(menu, false, choice);
      choice = chosen.choice;
      if (chosen.outcome == console::kMenuLeft || choice == kLastItem) break;
      RunItem(kMaintenanceItems[static_cast<std::size_t>(choice - 1)], kActionSlot, session);
    }
  });
}

}  // namespace

void MainMenuLoop(records::Session& session) {
  const console::MenuRecord menu = console::ProductMenu("MAIN MENU", kMainItems);
  std::int16_t choice = 1;
  console::FillArea(1, 1, 80, 25, 15, 0, 176);
  for (;;) {
    const console::MenuResult chosen = console::RunMenu(menu, false, choice);
    choice = chosen.choice;
    if (chosen.outcome == console::kMenuLeft || choice == kLastItem) {
      console::ClearScreen();
      return;
    }
    RunItem(kMainItems[static_cast<std::size_t>(choice - 1)], kMainSlot, session);
  }
}

}  // namespace shell
