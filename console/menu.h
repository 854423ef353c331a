#pragma once
// The framed menu of fixed choices: main menu, maintenance menu, report menu
// and the other lists of the system.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/fixed_text.h"
#include "base/product_name.h"
#include "console/console.h"

namespace console {

inline constexpr int kMenuItems = 51;

struct MenuRecord {
  base::Text<40> Title;
  base::Text<40> Subtitle;
  std::array<base::Text<40>, kMenuItems> Items;  // item 1 is Items[0]
  std::int16_t Count = 0;
  std::uint8_t Columns = 1;
  std::uint8_t HotKeyStyle = 1;  // 0 none, 1 digits, 2 letters, 3 F1-F10, 4 the item's first capital
  std::uint8_t Left = 0;         // 0: centred
  std::uint8_t Top = 0;          // 0: centred
  std::uint8_t FrameStyle = 5;   // 0 none, 1-4 frames, 5 heading bar with shadow, 6-9 frames 1-4 with shadow
  std::uint8_t HighlightForeground = 15;
  std::uint8_t HighlightBackground = 1;
  std::uint8_t NormalForeground = 7;
  std::uint8_t NormalBackground = 1;
  std::uint8_t FrameForeground = 12;
  std::uint8_t Margin = 5;
  bool EscLeaves = true;
};

// MenuOutcome values.
inline constexpr std::int16_t kItemChosen = 0;
inline constexpr std::int16_t kMenuLeft = 1;

// The defaults, with the colours of the display.
void InitMenu(Console& con, MenuRecord& menu);

// A menu of the system: the product name over the subtitle, the items'
// texts (each item's `text`), a heading bar with a shadow.
template <typename Items>
MenuRecord ProductMenu(Console& con, std::string_view subtitle, const Items& items) {
  MenuRecord menu;
  InitMenu(con, menu);
  menu.Title = base::kProductName;
  menu.Subtitle = subtitle;
  std::size_t i = 0;
  for (const auto& item : items) menu.Items[i++] = item.text;
  menu.Count = static_cast<std::int16_t>(i);
  menu.FrameStyle = 5;
  return menu;
}

// The highlighted item when the menu ended, and how it ended (MenuOutcome).
struct MenuResult {
  std::int16_t choice = 1;
  std::int16_t outcome = kItemChosen;
};

// Shows the menu with item `choice` highlighted and runs it until an item is
// chosen or the menu is left.
MenuResult RunMenu(Console& con, const MenuRecord& menu, bool save_under, std::int16_t choice);

// A menu of actions, shown from its first item until it is left or its
// last item (the return) is chosen; each other item chosen runs `act`, which
// may move the highlight (to the last item: the menu ends too; past the
// items: the first).
void RunMenuLoop(Console& con, const MenuRecord& menu, const std::function<void(std::int16_t& choice)>& act);

// Where a menu goes on the screen, as worked out before it is drawn.
struct MenuLayout {
  MenuRecord menu;  // the private copy: prefixes added, items padded, count cut
  int item_width = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  int heading_rows = 0;
  int item_rows = 0;
};
MenuLayout LayOutMenu(const MenuRecord& menu);

}  // namespace console
