#include "console/screen_slots.h"

#include <array>
#include <memory>
#include <new>

#include "console/screen.h"
#include "console/window_error.h"
#include "platform/video.h"

namespace console {

namespace {

struct Slot {
  platform::Frame frame;
  int rows = platform::kRows;
  platform::CursorState cursor;
};

std::array<std::unique_ptr<Slot>, kScreenSlots> slots;

bool ValidSlot(int slot) { return slot >= 1 && slot <= kScreenSlots; }

}  // namespace

void SaveScreen(int slot) {
  WindowError = 0;
  if (!ValidSlot(slot)) {
    WindowError = window_error::kMaxScreens;
    return;
  }
  auto& s = slots[static_cast<std::size_t>(slot - 1)];
  // A copy taken with another number of rows is made anew.
  if (s && s->rows != platform::kRows) s.reset();
  if (!s) {
    s.reset(new (std::nothrow) Slot);
    if (!s) {
      WindowError = window_error::kNoMemory;
      return;
    }
  }
  s->frame = platform::Video().frame;
  s->cursor = platform::Video().cursor;
}

void RestoreScreen(int slot) {
  WindowError = 0;
  if (!ValidSlot(slot) || !slots[static_cast<std::size_t>(slot - 1)]) {
    WindowError = window_error::kCannotRestore;
    return;
  }
  const Slot& s = *slots[static_cast<std::size_t>(slot - 1)];
  platform::Video().frame = s.frame;
  RestoreCursor(s.cursor);
}

void DisposeScreen(int slot) {
  WindowError = 0;
  if (!ValidSlot(slot) || !slots[static_cast<std::size_t>(slot - 1)]) {
    WindowError = window_error::kCannotDispose;
    return;
  }
  slots[static_cast<std::size_t>(slot - 1)].reset();
}

}  // namespace console
