/*
 * Lays out, draws and runs menus of fixed choices, whose items are numbered from 1. LayOutMenu
 * works on a private copy of the caller's record: it settles the hot keys, fits the columns, then
 * places the box, each step using the result of the one before. MenuView draws from that finished
 * layout and finds the item under a click. RunMenu handles the keys that end the menu itself,
 * offers the others to Moved for a step of the highlight, then to HotKeyItem for an immediate
 * choice. RunMenuLoop shows the menu again after an action, with the highlight carried over in the
 * choice.
 */
#include "console/menu.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/windows.h"
#include "platform/video.h"

namespace console {

namespace {

constexpr std::uint8_t kMarker = 16;
constexpr std::uint8_t kBarTop = 223;
constexpr std::uint8_t kBarLine = 196;

enum HotKeys : std::uint8_t { kNoHotKeys, kDigits, kLetters, kFunctionKeys, kFirstCapital };

// Columns the frame style takes beside the items.
int FrameColumns(int style) {
  // Styles 1 to 4 take two frame sides, 6 and up one more for the shadow. Style 5 has no sides, so
  // only the shadow's column counts.
  if (style >= 1 && style <= 4) return 2;
  if (style == 5) return 1;
  if (style >= 6) return 3;
  return 0;
}

int FrameRows(int style) {
  // Style 5 needs its top bar and the shadow's row, the higher styles two frame rows and the
  // shadow's row.
  if (style == 0) return 0;
  return style <= 5 ? 2 : 3;
}

std::string Prefix(int style, int item, int count) {
  switch (style) {
    case kDigits:
      return std::to_string(item) + " ";
    case kLetters:
      // Item 3 gives 'A' + 3 - 1, so "C ". PrefixItems drops this style beyond 26 items, where the
      // sum would pass 'Z'.
      return std::string(1, static_cast<char>('A' + item - 1)) + " ";
    case kFunctionKeys:
      // With ten items the one-digit keys get a second space, so that "F1  " and "F10 " are
      // equally long and the texts line up.
      if (count == 10) return item == 10 ? "F10 " : "F" + std::to_string(item) + "  ";
      return "F" + std::to_string(item) + " ";
    default:
      return "";
  }
}

int FirstCapital(std::string_view text) {
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') return c;
  }
  return 0;
}

int CentredColumn(int left, int right, std::size_t length) {
  // An odd spare cell goes to the right: between 20 and 60 a text of 10 starts at 20 + 31 / 2 =
  // 35, with 15 cells before it and 16 after.
  return left + (right - left - static_cast<int>(length) + 1) / 2;
}

}  // namespace

void InitMenu(Console& con, MenuRecord& menu) {
  // The whole record is reset, so a caller sets its texts and options after this call, as
  // ProductMenu does.
  menu = MenuRecord{};
  menu.HighlightBackground = static_cast<std::uint8_t>(ByDisplay(con, 1, 0));
  menu.NormalBackground = static_cast<std::uint8_t>(ByDisplay(con, 1, 0));
  menu.FrameForeground = static_cast<std::uint8_t>(ByDisplay(con, 12, 15));
}

namespace {

// The hot keys the number of items allows, put before the items' texts;
// the widest item.
int PrefixItems(MenuRecord& m) {
  m.Count = std::clamp<std::int16_t>(m.Count, 0, kMenuItems);
  if (m.Columns < 1) m.Columns = 1;
  // The order matters: 30 items with digits first become letters and then lose their hot keys
  // altogether, as there are only 26 letters. Ten items go to function keys because a digit key
  // can't give 10.
  if (m.Count == 10 && m.HotKeyStyle == kDigits) m.HotKeyStyle = kFunctionKeys;
  if (m.Count > 10 && (m.HotKeyStyle == kDigits || m.HotKeyStyle == kFunctionKeys)) m.HotKeyStyle = kLetters;
  if (m.HotKeyStyle > kFirstCapital || m.Count > 26) m.HotKeyStyle = kNoHotKeys;
  int width = 0;
  for (int i = 1; i <= m.Count; ++i) {
    auto& item = m.Items[static_cast<std::size_t>(i - 1)];
    item = Prefix(m.HotKeyStyle, i, m.Count) + item.Str();
    width = std::max(width, static_cast<int>(item.Size()));
  }
  return width;
}

// The columns and the item width that fit the screen, the items padded to
// that width; the width.
int FitColumns(MenuRecord& m, int width) {
  // A column takes width + 1 cells, the extra one for the marker. With margin 5 and style 5 the
  // space is 79 - 10 - 1 = 68.
  const int space = 79 - 2 * m.Margin - FrameColumns(m.FrameStyle);
  int columns = m.Columns;
  if (columns * (width + 1) > space) {
    // Items are narrowed only if that costs each at most three characters; otherwise columns are
    // dropped. In 68 cells, three columns of 24 stay and shrink to 68 / 3 - 1 = 21, but three of
    // 25 need at least 69 and become two.
    if (space < columns * (width - 2)) {
      while (columns > 0 && columns * (width + 1) > space) --columns;
      if (columns == 0) {
        width = space - 1;
        columns = 1;
      }
    } else {
      width = space / columns - 1;
    }
  }
  // A large margin can make the space negative, and a negative width would turn into a huge size
  // in the resize below.
  width = std::max(width, 0);
  m.Columns = static_cast<std::uint8_t>(columns);
  for (int i = 1; i <= m.Count; ++i) {
    auto& item = m.Items[static_cast<std::size_t>(i - 1)];
    std::string text = item.Str();
    text.resize(static_cast<std::size_t>(width), ' ');
    item = text;
  }
  return width;
}

}  // namespace

MenuLayout LayOutMenu(const MenuRecord& original) {
  MenuLayout l;
  l.menu = original;
  MenuRecord& m = l.menu;
  // This comes first because the prefixes widen the items, and because it raises Columns to at
  // least 1, which the divisions below rely on.
  const int widest = PrefixItems(m);
  if (m.FrameStyle > 9) m.FrameStyle = 0;
  const int style = m.FrameStyle;
  l.item_width = FitColumns(m, widest);
  const int columns = m.Columns;

  const int box_width = 2 * m.Margin + columns * (l.item_width + 1) + FrameColumns(style);
  l.left = m.Left != 0 ? m.Left : (80 - box_width) / 2;
  // Both edges belong to the box: a box_width of 40 centres at left 20 and right 60, which is 41
  // cells.
  l.right = l.left + box_width;

  l.item_rows = (m.Count + columns - 1) / columns;
  const int frame_rows = FrameRows(style);
  int h = (m.Title.Empty() ? 0 : 1) + (m.Subtitle.Empty() ? 0 : 1);
  // Any heading is followed by one more row, and style 5 adds another for its line. Title and
  // subtitle in style 5 thus give 4.
  if (h > 0) ++h;
  if (style == 5) ++h;
  l.heading_rows = h;
  int height = frame_rows + l.item_rows + h + (h > 0 ? 1 : 0);
  if (height > 25) {
    // Items that don't fit are cut off in whole rows. One column in style 5 with both headings
    // keeps 25 - 2 - 4 - 1 = 18 items.
    m.Count = static_cast<std::int16_t>(columns * (25 - frame_rows - h - (h > 0 ? 1 : 0)));
    l.item_rows = (m.Count + columns - 1) / columns;
    height = 25;
  }
  l.top = m.Top != 0 ? m.Top : (25 - height) / 2 + 1;
  // From style 5 on the height includes the shadow's row, which lies below bottom.
  l.bottom = l.top + height - (style <= 4 ? 1 : 2);

  // A box placed past the edge of the screen is moved back onto it.
  if (l.right > platform::kColumns) {
    l.left -= l.right - platform::kColumns;
    l.right = platform::kColumns;
  }
  if (l.bottom > platform::kRows) {
    l.top -= l.bottom - platform::kRows;
    l.bottom = platform::kRows;
  }
  return l;
}

namespace {

struct MenuView {
  // A reference, so the layout must outlive the view.
  const MenuLayout& l;
  Console& con;

  int Position(int i) const {
    // Items run along the rows. In three columns item 4 is at position 1, and item 6, with
    // remainder 0, at position 3.
    const int p = i % l.menu.Columns;
    return p == 0 ? l.menu.Columns : p;
  }
  int Row(int i) const {
    const int columns = l.menu.Columns;
    // The item number divided by the columns and rounded up gives its row from 1. Without a frame
    // the items start one row higher, on the top row itself.
    return l.top + i / columns + (i % columns != 0 ? 1 : 0) + l.heading_rows - (l.menu.FrameStyle == 0 ? 1 : 0);
  }
  int Column(int i) const {
    return l.left + l.menu.Margin + (l.item_width + 1) * (Position(i) - 1) + 1 + (l.menu.FrameStyle != 0 ? 1 : 0);
  }
  std::string_view Text(int i) const { return l.menu.Items[static_cast<std::size_t>(i - 1)].View(); }
  // The item drawn at a screen cell (its marker column included), or 0.
  int ItemAt(int column, int row) const {
    for (int i = 1; i <= l.menu.Count; ++i) {
      // The cell after an item's text is the next item's marker, so neighbours in a row neither
      // overlap nor leave a gap.
      if (Row(i) == row && column >= Column(i) - 1 && column < Column(i) + l.item_width) return i;
    }
    return 0;
  }

  void DrawItem(int i, bool highlighted) const {
    // RunMenu draws item 1 even for an empty menu; this test makes that do nothing.
    if (i < 1 || i > l.menu.Count) return;
    const MenuRecord& m = l.menu;
    const int column = Column(i);
    const int row = Row(i);
    if (highlighted) {
      PutCell(column - 1, row, kMarker, TextAttribute(m.FrameForeground, m.HighlightBackground));
      WriteAt(column, row, m.HighlightForeground, m.HighlightBackground, Text(i));
      return;
    }
    PutCell(column - 1, row, ' ', TextAttribute(m.NormalForeground, m.NormalBackground));
    WriteAt(column, row, m.NormalForeground, m.NormalBackground, Text(i));
    if (m.HotKeyStyle == kFirstCapital) {
      const std::string_view text = Text(i);
      for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] >= 'A' && text[at] <= 'Z') {
          WriteAt(column + static_cast<int>(at), row, m.HighlightForeground, m.NormalBackground, text.substr(at, 1));
          break;
        }
      }
    }
  }

  void DrawBox(bool save_under) const {
    const MenuRecord& m = l.menu;
    const int style = m.FrameStyle;
    // The shadow falls one column to the left and one row down, so a box in column 1 has no room
    // for it.
    const bool shadow = style >= 5 && l.left > 1;
    if (save_under) {
      OpenWindow(con, l.left, l.top, l.right, l.bottom, m.NormalForeground, m.NormalBackground, style >= 5 ? 5 : 0);
    } else {
      ClearArea(l.left, l.top, l.right, l.bottom, m.NormalForeground, m.NormalBackground);
      if (shadow) {
        FillArea(l.left - 1, l.top + 1, l.left - 1, l.bottom + 1, 0, 0, ' ');
        FillArea(l.left, l.bottom + 1, l.right - 2, l.bottom + 1, 0, 0, ' ');
      }
    }
    if (style >= 1 && style <= 4) {
      DrawFrame(l.left, l.top, l.right, l.bottom, m.FrameForeground, m.NormalBackground, style);
    } else if (style == 5) {
      FillArea(l.left, l.top, l.right, l.top, m.FrameForeground, m.NormalBackground, kBarTop);
      FillArea(l.left, l.top + l.heading_rows - 1, l.right, l.top + l.heading_rows - 1, m.FrameForeground,
               m.NormalBackground, kBarLine);
    } else if (style >= 6) {
      DrawFrame(l.left, l.top, l.right, l.bottom, m.FrameForeground, m.NormalBackground, style - 5);
    }
    const int title_row = l.top + (style == 0 ? 0 : 1);
    if (!m.Title.Empty()) {
      WriteAt(CentredColumn(l.left, l.right, m.Title.Size()), title_row, m.HighlightForeground, m.NormalBackground,
              m.Title.View());
    }
    if (!m.Subtitle.Empty()) {
      // Two heading rows mean a subtitle alone outside style 5, which then takes the title's row.
      const int row = l.heading_rows == 2 ? title_row : title_row + 1;
      WriteAt(CentredColumn(l.left, l.right, m.Subtitle.Size()), row, m.HighlightForeground, m.NormalBackground,
              m.Subtitle.View());
    }
    for (int i = 1; i <= m.Count; ++i) DrawItem(i, false);
  }
};

// The item a key picks at once by its hot key, or 0.
int HotKeyItem(const MenuRecord& m, std::uint8_t k, int choice) {
  switch (m.HotKeyStyle) {
    case kDigits:
    case kFunctionKeys:
      // Digits work in the function key style too, for the first nine items; the tenth needs F10.
      if (k >= '1' && k <= '9' && k - '0' <= m.Count) return k - '0';
      if (m.HotKeyStyle == kFunctionKeys && k >= key::kF1 && k <= key::kF10 && k - key::kF1 + 1 <= m.Count) {
        return k - key::kF1 + 1;
      }
      return 0;
    case kLetters:
      return k >= 'A' && k <= 'Z' && k - 'A' + 1 <= m.Count ? k - 'A' + 1 : 0;
    case kFirstCapital:
      if (k < 'A' || k > 'Z' || m.Count < 1) return 0;
      for (int step = 1; step <= m.Count; ++step) {
        // The search starts after the highlighted item and comes to that one last, so items
        // sharing a capital take turns. With 5 items and choice 3 it tries 4, 5, 1, 2, 3.
        const int i = (choice - 1 + step) % m.Count + 1;
        if (FirstCapital(m.Items[static_cast<std::size_t>(i - 1)].View()) == k) return i;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

namespace {

// Where a key that moves the highlight takes it from `current` (a place
// outside the items: it stays); nothing for any other key.
std::optional<int> Moved(const MenuView& view, int current, std::uint8_t k) {
  const int count = view.l.menu.Count;
  const int columns = view.l.menu.Columns;
  const int p = view.Position(current);
  switch (k) {
    case key::kSpace:
    case key::kRight:
      return current == count ? 1 : current + 1;
    case key::kLeft:
      return current == 1 ? count : current - 1;
    case key::kUp:
      // Up from the top row wraps to the lowest item in the same column: of 7 items in 3 columns,
      // item 2 goes to 2 + 3 * (5 / 3) = 5.
      return current - columns >= 1 ? current - columns : p + columns * ((count - p) / columns);
    case key::kDown:
      return current + columns <= count ? current + columns : p;
    case key::kHome:
      return 1;
    case key::kEnd:
      return count;
    case key::kMouseUp:
      // Mouse steps don't wrap: a result outside the items is ignored by move_to.
      return current - columns;
    case key::kMouseDown:
      return current + columns;
    case key::kMouseLeft:
      return p > 1 ? current - 1 : current;
    case key::kMouseRight:
      return p < columns ? current + 1 : current;
    default:
      return std::nullopt;
  }
}

}  // namespace

MenuResult RunMenu(Console& con, const MenuRecord& original, bool save_under, std::int16_t choice) {
  std::int16_t outcome = kItemChosen;
  const MenuLayout layout = LayOutMenu(original);
  const MenuView view{layout, con};
  const MenuRecord& m = layout.menu;
  const int count = m.Count;

  const platform::CursorState saved_cursor = SavedCursor();
  CursorHidden();
  view.DrawBox(save_under);
  int current = std::clamp<int>(choice, 1, std::max(count, 1));
  view.DrawItem(current, true);

  con.mouse_sensitivity = 2;
  const auto move_to = [&](int next) {
    if (next < 1 || next > count || next == current) return;
    view.DrawItem(current, false);
    current = next;
    view.DrawItem(current, true);
  };

  for (;;) {
    const KeyPress press = ReadKeyPress(con);
    std::uint8_t k = press.Key();
    // The hot keys are compared as capitals only.
    if (k >= 'a' && k <= 'z') k = static_cast<std::uint8_t>(k - 'a' + 'A');
    if (k == key::kLeftButton) {
      // A click on an item chooses that item; elsewhere the highlighted one.
      if (const int item = view.ItemAt(press.click_column, press.click_row); item != 0) move_to(item);
      break;
    }
    if (k == key::kEnter) break;
    if (k == key::kEsc || k == key::kRightButton) {
      if (m.EscLeaves) {
        outcome = kMenuLeft;
        break;
      }
      // Where Esc may not leave, it only takes the highlight to the last item, which still has to
      // be chosen.
      move_to(count);
      continue;
    }
    if (const std::optional<int> next = Moved(view, current, k)) {
      move_to(*next);
      continue;
    }
    if (const int item = HotKeyItem(m, k, current); item != 0) {
      // The highlight moves first, since the result is taken from current.
      move_to(item);
      break;
    }
  }
  if (save_under) CloseWindow(con);
  RestoreCursor(saved_cursor);
  return {static_cast<std::int16_t>(current), outcome};
}

void RunMenuLoop(Console& con, const MenuRecord& menu, const std::function<void(std::int16_t& choice)>& act) {
  const std::int16_t last = menu.Count;
  std::int16_t choice = 1;
  for (;;) {
    const MenuResult chosen = RunMenu(con, menu, false, choice);
    choice = chosen.choice;
    // The last item ends the loop without a call of act. The second test, after act, catches an
    // action that moved the choice there.
    if (chosen.outcome != kItemChosen || choice == last) return;
    act(choice);
    if (choice == last) return;
    // A choice below 1 needs no test here, as RunMenu raises it to 1.
    if (choice > last) choice = 1;
  }
}

}  // namespace console
