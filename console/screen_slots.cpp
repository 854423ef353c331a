/*
 * Keeps copies of the video frame and cursor in the console's slots, which own them until they are
 * disposed of. Each call first resets window_error, so a caller has to read it before the next
 * one. Restoring or disposing of an empty slot only sets an error.
 */
#include "console/screen_slots.h"

#include <array>
#include <memory>
#include <new>

#include "console/console.h"
#include "console/screen.h"
#include "console/window_error.h"
#include "platform/video.h"

namespace console {

namespace {

bool ValidSlot(int slot) { return slot >= 1 && slot <= kScreenSlots; }

}  // namespace

void SaveScreen(Console& con, int slot) {
  con.window_error = 0;
  if (!ValidSlot(slot)) {
    con.window_error = window_error::kMaxScreens;
    return;
  }
  auto& s = con.screens[static_cast<std::size_t>(slot - 1)];
  // A copy taken with another number of rows is made anew.
  if (s && s->rows != platform::kRows) s.reset();
  if (!s) {
    // The nothrow form turns a failed allocation into an error code, with the slot left empty.
    s.reset(new (std::nothrow) SavedScreen);
    if (!s) {
      con.window_error = window_error::kNoMemory;
      return;
    }
  }
  s->frame = platform::Video().frame;
  s->cursor = platform::Video().cursor;
}

void RestoreScreen(Console& con, int slot) {
  con.window_error = 0;
  // The range is checked first, so slot - 1 is a valid index when the slot is looked up.
  if (!ValidSlot(slot) || !con.screens[static_cast<std::size_t>(slot - 1)]) {
    con.window_error = window_error::kCannotRestore;
    return;
  }
  const SavedScreen& s = *con.screens[static_cast<std::size_t>(slot - 1)];
  platform::Video().frame = s.frame;
  // The frame goes back first because this call also tells the device of the change.
  RestoreCursor(s.cursor);
}

void DisposeScreen(Console& con, int slot) {
  con.window_error = 0;
  if (!ValidSlot(slot) || !con.screens[static_cast<std::size_t>(slot - 1)]) {
    con.window_error = window_error::kCannotDispose;
    return;
  }
  con.screens[static_cast<std::size_t>(slot - 1)].reset();
}

}  // namespace console
