/*
 * Shows a framed list in which one item is highlighted and any number can be ticked, and runs it
 * until a key ends it. LayOut fixes the box once; after that PickView's index and first, both
 * counted from 1, decide what is seen. Each key goes through Act, which moves them or ticks a row,
 * and then Show, which scrolls the highlight into view and redraws. Ticks are written straight
 * into the result, while index and first are copied there at the end.
 */
#include "console/pick_list.h"

#include <algorithm>

#include "console/key_reader.h"
#include "console/screen.h"
#include "platform/video.h"

namespace console {

namespace {

constexpr std::uint8_t kMarkBefore = 16;
constexpr std::uint8_t kMarkAfter = 17;
constexpr std::uint8_t kTagMark = 251;
constexpr std::uint8_t kMoreAbove = 24;
constexpr std::uint8_t kMoreBelow = 25;
constexpr std::uint8_t kFrameLine = 179;

struct PickLayout {
  int text_width, left, right, top, bottom, visible;
};

PickLayout LayOut(const PickItem& item, int count, const PickSettings& s) {
  PickLayout l{};
  l.text_width = s.width;
  if (l.text_width <= 0) {
    // Without a set width the widest item decides, which calls item for the whole list.
    for (int i = 1; i <= count; ++i) l.text_width = std::max(l.text_width, static_cast<int>(item(i).size()));
  }
  // The box must fit the screen: at most 74 characters of text.
  l.text_width = std::clamp(l.text_width, 1, platform::kColumns - 6);
  // Six cells go to the two frame sides, the two marks, the tick and the space after it. A text of
  // 20 makes a box of 26, centred from column 27 to 52.
  const int box_width = l.text_width + 6;
  l.left = s.left != 0 ? s.left : (80 - box_width) / 2;
  l.left = std::clamp(l.left, 1, platform::kColumns - box_width + 1);
  l.right = l.left + box_width - 1;
  // Two rows are kept below the top, so that at least one item row and the lower frame fit.
  l.top = std::clamp(s.top != 0 ? s.top : 7, 1, platform::kRows - 2);
  l.visible = std::min(s.rows > 0 ? s.rows : 10, count);
  if (l.top + l.visible + 1 > platform::kRows) {
    l.bottom = platform::kRows;
    // With top 20 and ten rows wanted, the frame goes to row 25 and four rows remain.
    l.visible = platform::kRows - l.top - 1;
  } else {
    l.bottom = l.top + l.visible + 1;
  }
  return l;
}

int BodyForeground() { return 7; }
int BodyBackground(Console& con) { return ByDisplay(con, 1, 0); }
int FrameForeground(Console& con) { return ByDisplay(con, 14, 15); }
int FrameBackground(Console& con) { return ByDisplay(con, 1, 0); }
int HighlightForeground() { return 15; }
int HighlightBackground(Console& con) { return ByDisplay(con, 4, 0); }

// What the list shows: its items, the highlighted one, the one on the top row.
struct PickView {
  Console& con;
  const PickItem& item;
  int count;
  PickLayout l;
  // Indexed by item number, hence the extra entry; entry 0 belongs to no item.
  std::array<bool, kMaxPickItems + 1>& tagged;
  int index;
  int first;

  bool Scrolls() const { return l.visible < count; }

  void DrawRow(int row) const {
    const int i = first + row;
    const bool highlighted = i == index;
    std::string line(1, static_cast<char>(highlighted ? kMarkBefore : ' '));
    line += static_cast<char>(tagged[static_cast<std::size_t>(i)] ? kTagMark : ' ');
    line += ' ';
    std::string text = item(i);
    // Cut or padded to the full width, the line covers whatever the row showed before.
    text.resize(static_cast<std::size_t>(l.text_width), ' ');
    line += text;
    line += static_cast<char>(highlighted ? kMarkAfter : ' ');
    if (highlighted) {
      WriteAt(l.left + 1, l.top + 1 + row, HighlightForeground(), HighlightBackground(con), line);
    } else {
      WriteAt(l.left + 1, l.top + 1 + row, BodyForeground(), BodyBackground(con), line);
    }
  }

  // Keeps the highlighted item on a visible row, and draws the rows and
  // the marks for more above and below.
  void Show() {
    if (index < first) first = index;
    // Scrolls just far enough: with ten rows visible, moving to item 25 from above makes 16 the
    // first.
    if (index > first + l.visible - 1) first = index - l.visible + 1;
    first = std::max(first, 1);
    for (int row = 0; row < l.visible; ++row) DrawRow(row);
    if (Scrolls()) {
      const std::uint8_t attr = TextAttribute(FrameForeground(con), FrameBackground(con));
      // The frame line is put back where there is nothing more, which wipes an earlier mark.
      PutCell(l.right, l.top + 1, first > 1 ? kMoreAbove : kFrameLine, attr);
      PutCell(l.right, l.bottom - 1, first + l.visible - 1 < count ? kMoreBelow : kFrameLine, attr);
      ScreenWritten();
    }
  }

  // A click on a row highlights that row before it ends the list.
  void Click(const KeyPress& press) {
    const int row = press.click_row;
    const int column = press.click_column;
    if (row > l.top && row <= l.top + l.visible && column > l.left && column < l.right &&
        first + row - l.top - 1 <= count) {
      // With item 11 first and top 7, a click on row 9 gives 11 + 9 - 7 - 1 = 12. Clicks on the
      // frame or outside it change nothing.
      index = first + row - l.top - 1;
      Show();
    }
  }

  // A key that moves the highlight or ticks a row.  A list that does not
  // scroll wraps round with Up and Down (not with the wheel).
  void Act(std::uint8_t k) {
    const bool scrolls = Scrolls();
    switch (k) {
      case key::kSpace:
        tagged[static_cast<std::size_t>(index)] = !tagged[static_cast<std::size_t>(index)];
        break;
      case key::kUp:
      case key::kMouseUp:
        if (index > 1) {
          --index;
        } else if (!scrolls && k == key::kUp) {
          index = count;
        }
        break;
      case key::kDown:
      case key::kMouseDown:
        if (index < count) {
          ++index;
        } else if (!scrolls && k == key::kDown) {
          index = 1;
        }
        break;
      case key::kHome:
        index = 1;
        first = 1;
        break;
      case key::kEnd:
        index = count;
        first = std::max(1, count - l.visible + 1);
        break;
      case key::kPgUp:
        index = scrolls ? std::max(1, index - l.visible) : 1;
        if (scrolls) first = std::max(1, first - l.visible);
        break;
      case key::kPgDn:
        index = scrolls ? std::min(count, index + l.visible) : count;
        // Index and first move by the same amount, so the highlight keeps its row until the end of
        // the list is near. Of 25 items, ten visible, item 4 goes to 14 with 11 first, then to 24
        // with 16 first.
        if (scrolls) first = std::min(count - l.visible + 1, first + l.visible);
        break;
      default:
        break;
    }
  }
};

}  // namespace

PickResult PickList(Console& con, std::span<const std::string> items, int count, const PickSettings& settings) {
  // Limited to the span, so that the lambda's i - 1 stays inside it.
  count = std::clamp(count, 0, static_cast<int>(items.size()));
  return PickList(
      con, [items](int i) { return items[static_cast<std::size_t>(i - 1)]; }, count, settings);
}

PickResult PickList(Console& con, const PickItem& item, int count, const PickSettings& settings) {
  count = std::clamp(count, 0, kMaxPickItems);
  const PickLayout l = LayOut(item, count, settings);
  PickResult result;
  PickView view{con,
                item,
                count,
                l,
                result.tagged,
                count > 0 ? std::clamp(settings.start_index, 1, count) : 0,
                std::clamp(settings.start_first, 1, std::max(1, count - l.visible + 1))};

  DrawFrame(l.left, l.top, l.right, l.bottom, FrameForeground(con), FrameBackground(con), 1);
  ClearArea(l.left + 1, l.top + 1, l.right - 1, l.bottom - 1, BodyForeground(), BodyBackground(con));
  view.Show();

  std::uint8_t k = 0;
  std::optional<KeyPress> handed_back = settings.first_press;
  for (;;) {
    const KeyPress press = handed_back ? *handed_back : ReadKeyPress(con);
    k = press.Key();
    // The check comes after the key is read, and that key goes back in result.press for the caller
    // to pass in again as first_press. A press handed back this way skips the check; otherwise a
    // lasting change would return it again and again.
    if (!handed_back && settings.changed && settings.changed()) {
      result.changed = true;
      result.press = press;
      break;
    }
    // Only now, since the check above depends on it; if it stayed set, the same press would repeat
    // for ever.
    handed_back.reset();
    if (k == key::kLeftButton) view.Click(press);
    // End keys are tested before Act, so a Space among them ends the list without ticking the row.
    if (settings.end_keys.test(k) || k == key::kEsc || k == key::kRightButton) break;
    // With no items Act would tick entry 0 or move the highlight to an item that doesn't exist.
    if (count == 0) continue;
    view.Act(k);
    view.Show();
  }
  result.key = k;
  result.index = static_cast<std::uint8_t>(view.index);
  result.first = view.first;
  return result;
}

}  // namespace console
