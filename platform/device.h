#pragma once
// Layer platform, the bottom one: what stands in for the PC; includes no folder of ours.
// What the console toolkit needs of the machine besides video memory: the
// BIOS keyboard buffer, the mouse driver, the speaker and a clock for short
// waits.  The terminal implements it for real; tests install a scripted one.
#include <cstdint>

namespace platform {

struct BiosKey {
  std::uint8_t ch = 0;    // 0 for an extended key
  std::uint8_t scan = 0;  // scan code of an extended key
};

// Mouse driver reading: pointer in pixels (8 per text cell), buttons held.
struct MouseReading {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  // The screen cell the terminal's pointer was on when a button was
  // pressed in this reading (0: not known).  The PC driver had no such
  // thing; it lets a click choose what it points at.
  int click_column = 0;
  int click_row = 0;
};

enum class MouseButton { Left, Right };

class Device {
 public:
  virtual ~Device() = default;

  virtual bool KeyWaiting() = 0;
  virtual BiosKey ReadKey() = 0;  // only after KeyWaiting() said true

  virtual bool MousePresent() = 0;
  virtual void SetMousePosition(int x, int y) = 0;
  virtual MouseReading ReadMouse() = 0;
  virtual int ButtonPresses(MouseButton button) = 0;

  // Shows the screen, then blocks until a key or a mouse event may be there.
  virtual void WaitForInput() = 0;
  // The same for at most that long; true when something may be there.
  virtual bool WaitForInputFor(int milliseconds) {
    Delay(milliseconds);
    return KeyWaiting();
  }
  virtual void Delay(int milliseconds) = 0;
  virtual void Beep() = 0;
  // Called after writes to video memory and now and then during long work:
  // presents the screen when the last presentation is 50 ms old, so that
  // progress is seen without flooding the terminal.
  virtual void Poll() = 0;
  // Presents the screen now, before work that may wait for something else
  // (a print command taking its input).
  virtual void Show() { Poll(); }
  // How many rows of the screen the person sees at once: 25, or 24 on a
  // terminal of 24 rows (which then shows rows 2 to 25 while row 25 is wanted).
  virtual int VisibleRows() const { return 25; }
};

Device& CurrentDevice();
// Installs the device used by the console toolkit; nullptr puts back the
// stand-in that has no keyboard.
void SetDevice(Device* device);

}  // namespace platform
