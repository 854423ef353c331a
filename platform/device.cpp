#include "platform/device.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Used when a program reads a key before it started a terminal: a bug, so say
// so instead of waiting forever.
class NoDevice final : public Device {
 public:
  bool KeyWaiting() override { return false; }
  BiosKey ReadKey() override { return {}; }
  bool MousePresent() override { return false; }
  void SetMousePosition(int, int) override {}
  MouseReading ReadMouse() override { return {}; }
  int ButtonPresses(MouseButton) override { return 0; }
  void WaitForInput() override {
    std::fputs("no keyboard: the terminal was not started\n", stderr);
    std::abort();
  }
  void Delay(int) override {}
  void Beep() override {}
  void Poll() override {}
};

NoDevice no_device;
Device* current = &no_device;

}  // namespace

Device& CurrentDevice() { return *current; }

void SetDevice(Device* device) { current = device != nullptr ? device : &no_device; }

}  // namespace platform
