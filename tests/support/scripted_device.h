#pragma once
// A machine driven by a script: tests queue keys and mouse events, run a
// field or a screen, and read video memory.  Running out of script fails the
// test at once instead of waiting for a key that never comes.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/video.h"

namespace testing_support {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the script ran out of keys") {}
};

class ScriptedDevice final : public platform::Device {
 public:
  // A key code as ReadKeyCode returns it; 128..133 are queued as the mouse
  // movement or click that gives that code.
  void QueueCode(std::uint8_t code);
  void QueueCodes(std::initializer_list<std::uint8_t> codes);
  void QueueText(std::string_view text);
  void QueueKey(std::uint8_t ch, std::uint8_t scan);
  // Pointer moved by whole text cells, buttons pressed.
  void QueueMouse(int columns, int rows, bool left = false, bool right = false);
  // A left click with the terminal's pointer on a screen cell.
  void QueueClick(int column, int row);

  std::size_t Remaining() const { return script_.size(); }

  bool mouse_present = true;
  int beeps = 0;
  std::vector<int> delays;
  // The screen as it was each time the program took a key or mouse event,
  // and the first row a terminal of 24 rows showed of it then.
  std::vector<platform::Frame> seen;
  std::vector<int> top_at_24_rows;
  // Row 24 each time it had changed when the program polled, and the
  // screens it presented at once.
  std::vector<std::string> polled_row24;
  std::vector<platform::Frame> shown;
  // Called before the n-th key (from 0) is read: what another program does
  // while the person looks at the screen.
  std::function<void(std::size_t)> before_key;
  // Running out of script is how the test means to stop the program (it
  // reads the screen where the next key was awaited), not a failure.
  bool stop_at_end_of_script = false;

  bool KeyWaiting() override;
  platform::BiosKey ReadKey() override;
  bool MousePresent() override { return mouse_present; }
  void SetMousePosition(int x, int y) override;
  platform::MouseReading ReadMouse() override;
  int ButtonPresses(platform::MouseButton) override { return 0; }
  void WaitForInput() override;
  void Delay(int milliseconds) override { delays.push_back(milliseconds); }
  void Beep() override { ++beeps; }
  void Poll() override;
  void Show() override { shown.push_back(platform::Video().frame); }

 private:
  struct Item {
    bool is_key = true;
    platform::BiosKey key;
    int columns = 0;
    int rows = 0;
    bool left = false;
    bool right = false;
    int click_column = 0;
    int click_row = 0;
  };
  void See();

  std::deque<Item> script_;
  std::size_t keys_read_ = 0;
  int pointer_x_ = 0;
  int pointer_y_ = 0;
};

}  // namespace testing_support
