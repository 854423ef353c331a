#pragma once
// A keyboard of queued keys and nothing else, for programs driven without a
// terminal (a fuzz target, a benchmark): when the keys run out, a wait for
// input throws OutOfKeys.
#include <deque>

#include "platform/device.h"

namespace testing_support {

struct OutOfKeys {};

class QueuedKeys final : public platform::Device {
 public:
  std::deque<platform::BiosKey> keys;

  bool KeyWaiting() override { return !keys.empty(); }
  platform::BiosKey ReadKey() override {
    const platform::BiosKey k = keys.front();
    keys.pop_front();
    return k;
  }
  bool MousePresent() override { return false; }
  void SetMousePosition(int, int) override {}
  platform::MouseReading ReadMouse() override { return {}; }
  int ButtonPresses(platform::MouseButton) override { return 0; }
  void WaitForInput() override {
    if (keys.empty()) throw OutOfKeys{};
  }
  bool WaitForInputFor(int) override { return KeyWaiting(); }
  void Delay(int) override {}
  void Beep() override {}
  void Poll() override {}
};

}  // namespace testing_support
