/*
 * Shows two nested menus from tables that pair each menu text with the function to run. A choice
 * goes from the menu loop to RunItem, which saves the screen and calls the table's function with
 * the run's session. The maintenance menu is itself an item of the main table and runs its own
 * loop inside that call.
 */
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
// Up to three saves are open at once: slot 3 around MaintenanceMenu, slot 2 around its loop and
// slot 1 around the item chosen there. Equal numbers would let an inner save replace an outer one.
constexpr int kMaintenanceSlot = 2;
constexpr int kActionSlot = 1;

// Every screen is given the run's session; only the system password
// screen changes it.
using Screen = void (*)(console::Console&, records::Session&);

struct Item {
  std::string_view text;
  Screen screen;  // nullptr: the item that leaves the menu
};

// Declared ahead because kMainItems names it, while its body needs the later kMaintenanceItems and
// RunItem.
void MaintenanceMenu(console::Console& con, records::Session& session);

// The lambdas fit screens with other parameters to the Screen type.
constexpr std::array<Item, 6> kMainItems = {{
    {"LOG IN EXERCISES", [](console::Console& con, records::Session& s) { shell::LoggingScreen(con, s); }},
    {"VIEW AEROBIC HISTORY", [](console::Console& con, records::Session& s) { HistoryScreen(con, s); }},
    {"PRINT AEROBIC HISTORY", [](console::Console& con, records::Session& s) { reports::ReportMenu(con, s); }},
    {"CODE LIST/PSA REQUIREMENTS", [](console::Console& con, records::Session&) { reference::CodeListScreen(con); }},
    {"MAINTENANCE MENU", MaintenanceMenu},
    {"EXIT TO DOS", nullptr},
}};

constexpr std::array<Item, 6> kMaintenanceItems = {{
    {"ADD/CHANGE/DELETE USERS", [](console::Console& con, records::Session& s) { UsersScreen(con, s); }},
    {"REQUIRE PASSWORDS", SystemPasswordScreen},
    {"PRINT USER IDS", [](console::Console& con, records::Session& s) { UserIdsScreen(con, s); }},
    {"YEAR END PROCESSING", [](console::Console& con, records::Session& s) { YearEndScreen(con, s); }},
    {"PRODUCT BULLETINS", [](console::Console& con, records::Session&) { ProductBulletins(con); }},
    {"RETURN TO MAIN MENU", nullptr},
}};

// One action of a menu, with the screen saved in the slot around it.
void RunItem(console::Console& con, const Item& item, int slot, records::Session& session) {
  console::WithScreenSaved(con, slot, [&] {
    // A null screen does nothing here; ending the menu is left to RunMenuLoop.
    if (item.screen != nullptr) item.screen(con, session);
  });
}

void MaintenanceMenu(console::Console& con, records::Session& session) {
  console::MenuRecord menu = console::ProductMenu(con, "MAINTENANCE MENU", kMaintenanceItems);
  menu.Left = 29;
  menu.Top = 9;
  menu.Margin = 5;
  console::WithScreenSaved(con, kMaintenanceSlot, [&] {
    console::RunMenuLoop(con, menu, [&](std::int16_t& choice) {
      // Choices count from 1: choice 2 runs index 1, REQUIRE PASSWORDS.
      RunItem(con, kMaintenanceItems[static_cast<std::size_t>(choice - 1)], kActionSlot, session);
    });
  });
}

}  // namespace

void MainMenuLoop(console::Console& con, records::Session& session) {
  const console::MenuRecord menu = console::ProductMenu(con, "MAIN MENU", kMainItems);
  console::FillArea(1, 1, 80, 25, 15, 0, 176);
  console::RunMenuLoop(con, menu, [&](std::int16_t& choice) {
    RunItem(con, kMainItems[static_cast<std::size_t>(choice - 1)], kMainSlot, session);
  });
  console::ClearScreen(con);
}

}  // namespace shell
