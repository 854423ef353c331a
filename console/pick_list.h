#pragma once
// A framed, scrolling list of fixed-width rows with one highlighted row.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "console/console.h"
#include "console/field_options.h"

namespace console {

inline constexpr int kMaxPickItems = 255;

struct PickSettings {
  int left = 0;                  // 0: centred
  int top = 0;                   // 0: row 7
  int rows = 0;                  // 0: 10
  int width = 0;                 // 0: the longest item
  KeySet end_keys = kEnterKeys;  // besides Esc and the right button
  // Where the list starts: the highlighted item and the item on the top
  // row, so that a list can come back exactly as it was left.
  int start_index = 1;
  int start_first = 1;
  // Asked after each key, before it acts: true ends the list at once, with
  // that key in the result, so that the caller can show the items anew and
  // hand the key back.  Empty: the items never change.
  std::function<bool()> changed = {};
  // A key that acts as if it were the first one read.
  std::optional<KeyPress> first_press = {};
};

struct PickResult {
  std::uint8_t index = 0;  // the highlighted item at the end (from 1)
  std::uint8_t key = 0;    // the key that ended the list
  int first = 1;           // the item on the top row at the end
  bool changed = false;    // ended by `changed`: press is the key not acted on
  KeyPress press;
  std::array<bool, kMaxPickItems + 1> tagged{};  // tagged[i]: item i ticked with Space
};

// Item i (from 1) of a list whose items are made as they are shown.
using PickItem = std::function<std::string(int)>;

// Shows the first count items (at most 255) and runs the list.  Without a
// width in the settings every item is made once, to measure them.
PickResult PickList(Console& con, const PickItem& item, int count, const PickSettings& settings);
PickResult PickList(Console& con, std::span<const std::string> items, int count, const PickSettings& settings);

}  // namespace console
