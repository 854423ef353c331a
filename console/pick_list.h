#pragma once
// A framed, scrolling list of fixed-width rows with one highlighted row.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "console/field_state.h"

namespace console {

inline constexpr int kMaxPickItems = 255;

// Settings, set by the caller before each call; they keep their last values.
extern int PickLeft;    // 0: centred
extern int PickTop;     // 0: row 7
extern int PickRows;    // 0: 10
extern int PickWidth;   // 0: the longest item
extern KeySet PickEndKeys;  // besides Esc and the right button; starts as {13}

// Results of the last list.
extern std::uint8_t PickIndex;    // the highlighted item at the end (from 1)
extern std::uint8_t PickLastKey;  // the key that ended the list
extern std::array<bool, kMaxPickItems + 1> PickTagged;  // PickTagged[i]: item i tagged with space

// Shows the first count items (at most 255) and runs the list.
void PickList(std::span<const std::string> items, int count);

}  // namespace console
