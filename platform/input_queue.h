#pragma once
// What the terminal sent, decoded and waiting for the key reader: keys for
// the BIOS keyboard, mouse reports for the emulated mouse driver, in the
// order they came.
#include <deque>

#include "platform/device.h"
#include "platform/emulated_mouse.h"
#include "platform/key_decoder.h"
#include "platform/terminal_modes.h"

namespace platform {

class InputQueue {
 public:
  explicit InputQueue(MouseMode mode) : mode_(mode) {}

  // Mouse reports the driver would not pass on (the middle button, movement
  // without motion reporting, anything without a mouse) are dropped here.
  void Push(const InputEvent& event);
  bool Empty() const { return events_.empty(); }
  void Clear() { events_.clear(); }

  bool MousePresent() const { return mode_ != MouseMode::Off; }
  bool KeyWaiting() const;
  BiosKey ReadKey();
  void SetMousePosition(int x, int y) { mouse_.SetPosition(x, y); }
  MouseReading ReadMouse();

 private:
  MouseMode mode_;
  std::deque<InputEvent> events_;
  EmulatedMouse mouse_;
};

}  // namespace platform
