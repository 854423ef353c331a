#include "console/pick_list.h"

#include <algorithm>

#include "console/key_reader.h"
#include "console/screen.h"
#include "platform/video.h"

namespace console {

int PickLeft = 0;
int PickTop = 0;
int PickRows = 0;
int PickWidth = 0;
KeySet PickEndKeys = Keys({13});
std::uint8_t PickIndex = 0;
std::uint8_t PickLastKey = 0;
std::array<bool, kMaxPickItems + 1> PickTagged{};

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

PickLayout LayOut(std::span<const std::string> items, int count) {
  PickLayout l{};
  l.text_width = PickWidth;
  if (l.text_width <= 0) {
    for (int i = 0; i < count; ++i) l.text_width = std::max(l.text_width, static_cast<int>(items[static_cast<std::size_t>(i)].size()));
  }
  // The box must fit the screen: at most 74 characters of text.
  l.text_width = std::clamp(l.text_width, 1, platform::kColumns - 6);
  const int box_width = l.text_width + 6;
  l.left = PickLeft != 0 ? PickLeft : (80 - box_width) / 2;
  l.left = std::clamp(l.left, 1, platform::kColumns - box_width + 1);
  l.right = l.left + box_width - 1;
  l.top = std::clamp(PickTop != 0 ? PickTop : 7, 1, platform::kRows - 2);
  l.visible = std::min(PickRows > 0 ? PickRows : 10, count);
  if (l.top + l.visible + 1 > platform::kRows) {
    l.bottom = platform::kRows;
    l.visible = platform::kRows - l.top - 1;
  } else {
    l.bottom = l.top + l.visible + 1;
  }
  return l;
}

int BodyForeground() { return 7; }
int BodyBackground() { return ByDisplay(1, 0); }
int FrameForeground() { return ByDisplay(14, 15); }
int FrameBackground() { return ByDisplay(1, 0); }
int HighlightForeground() { return 15; }
int HighlightBackground() { return ByDisplay(4, 0); }

}  // namespace

void PickList(std::span<const std::string> items, int count) {
  count = std::clamp(count, 0, std::min(kMaxPickItems, static_cast<int>(items.size())));
  const PickLayout l = LayOut(items, count);
  const bool scrolls = l.visible < count;
  PickTagged.fill(false);
  int index = count > 0 ? 1 : 0;
  int first = 1;

  DrawFrame(l.left, l.top, l.right, l.bottom, FrameForeground(), FrameBackground(), 1);
  ClearArea(l.left + 1, l.top + 1, l.right - 1, l.bottom - 1, BodyForeground(), BodyBackground());

  const auto draw = [&] {
    for (int row = 0; row < l.visible; ++row) {
      const int i = first + row;
      const bool highlighted = i == index;
      std::string line(1, static_cast<char>(highlighted ? kMarkBefore : ' '));
      line += static_cast<char>(PickTagged[static_cast<std::size_t>(i)] ? kTagMark : ' ');
      line += ' ';
      std::string text = items[static_cast<std::size_t>(i - 1)];
      text.resize(static_cast<std::size_t>(l.text_width), ' ');
      line += text;
      line += static_cast<char>(highlighted ? kMarkAfter : ' ');
      if (highlighted) {
        WriteAt(l.left + 1, l.top + 1 + row, HighlightForeground(), HighlightBackground(), line);
      } else {
        WriteAt(l.left + 1, l.top + 1 + row, BodyForeground(), BodyBackground(), line);
      }
    }
    if (scrolls) {
      const std::uint8_t attr = TextAttribute(FrameForeground(), FrameBackground());
      PutCell(l.right, l.top + 1, first > 1 ? kMoreAbove : kFrameLine, attr);
      PutCell(l.right, l.bottom - 1, first + l.visible - 1 < count ? kMoreBelow : kFrameLine, attr);
      ScreenWritten();
    }
  };
  // Keeps the highlighted item on a visible row.
  const auto show = [&] {
    if (index < first) first = index;
    if (index > first + l.visible - 1) first = index - l.visible + 1;
    first = std::max(first, 1);
    draw();
  };
  show();

  std::uint8_t k = 0;
  for (bool done = false; !done;) {
    k = ReadKeyCode();
    // A click on a row highlights that row before it ends the list.
    if (k == key::kLeftButton && ClickRow > l.top && ClickRow <= l.top + l.visible && ClickColumn > l.left &&
        ClickColumn < l.right && first + ClickRow - l.top - 1 <= count) {
      index = first + ClickRow - l.top - 1;
      show();
    }
    if (PickEndKeys.test(k) || k == key::kEsc || k == key::kRightButton) break;
    if (count == 0) continue;
    switch (k) {
      case key::kSpace:
        PickTagged[static_cast<std::size_t>(index)] = !PickTagged[static_cast<std::size_t>(index)];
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
        if (scrolls) {
          index = std::max(1, index - l.visible);
          first = std::max(1, first - l.visible);
        } else {
          index = 1;
        }
        break;
      case key::kPgDn:
        if (scrolls) {
          index = std::min(count, index + l.visible);
          first = std::min(count - l.visible + 1, first + l.visible);
        } else {
          index = count;
        }
        break;
      default:
        break;
    }
    show();
  }
  PickLastKey = k;
  PickIndex = static_cast<std::uint8_t>(index);
}

}  // namespace console
