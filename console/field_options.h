#pragma once
// How a field is asked and how it ended.  A screen passes the keys that end
// its fields (its FieldEndKeys); every reader returns the key that ended it
// (its LastKey) and whether a numeric field was left empty (FieldLeftEmpty).
#include <bitset>
#include <cstdint>
#include <initializer_list>

#include "console/key_reader.h"

namespace console {

using KeySet = std::bitset<256>;

inline KeySet Keys(std::initializer_list<std::uint8_t> codes) {
  KeySet set;
  for (const std::uint8_t c : codes) set.set(c);
  return set;
}

// The end keys of the screens: Enter alone; Enter and both buttons (the
// right one then leaves); and the same with mouse up, which goes back.
inline const KeySet kEnterKeys = Keys({key::kEnter});
inline const KeySet kAcceptKeys = Keys({key::kEnter, key::kRightButton, key::kLeftButton});
inline const KeySet kAcceptOrBackKeys = Keys({key::kEnter, key::kMouseUp, key::kRightButton, key::kLeftButton});

// Where the cursor starts is the run's (console/console.h).
struct FieldOptions {
  KeySet end_keys = kEnterKeys;
};

// What a screen does after a field, by the key that ended it.
enum class StepEnd { Leave, Back, Next };

struct FieldEnd {
  std::uint8_t key = 0;
  bool left_empty = false;  // a numeric field ended with an empty text
  StepEnd Step() const { return LeavesScreen(key) ? StepEnd::Leave : GoesBack(key) ? StepEnd::Back : StepEnd::Next; }
};

// The screen's next step after a step that ended so.
inline int NextStep(StepEnd end, int leave, int back, int next) {
  return end == StepEnd::Leave ? leave : end == StepEnd::Back ? back : next;
}
inline int NextStep(const FieldEnd& end, int leave, int back, int next) {
  return NextStep(end.Step(), leave, back, next);
}

}  // namespace console
