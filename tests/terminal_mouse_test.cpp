// Terminal mouse reports, through the decoder, the input queue and the
// emulated mouse driver, to the key codes the screens see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_reader.h"
#include "console/screen.h"
#include "platform/emulated_mouse.h"
#include "platform/input_queue.h"
#include "platform/key_decoder.h"
#include "support/scripted_device.h"

namespace {

namespace key = console::key;
using platform::MouseMode;

// The terminal's input path without a terminal: bytes typed are decoded and
// queued as the terminal queues them.
class TypedDevice final : public platform::Device {
 public:
  explicit TypedDevice(MouseMode mode) : input_(mode) {}
  // Feed and Expire add to one list, which is queued in order, so keys and mouse reports keep the
  // order in which they were typed.
  void Type(const std::string& bytes) {
    std::vector<platform::InputEvent> events;
    decoder_.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), events);
    decoder_.Expire(events);
    for (const auto& e : events) input_.Push(e);
  }
  bool KeyWaiting() override { return input_.KeyWaiting(); }
  platform::BiosKey ReadKey() override { return input_.ReadKey(); }
  bool MousePresent() override { return input_.MousePresent(); }
  void SetMousePosition(int x, int y) override { input_.SetMousePosition(x, y); }
  platform::MouseReading ReadMouse() override { return input_.ReadMouse(); }
  int ButtonPresses(platform::MouseButton) override { return 0; }
  // Nothing more can arrive while the console waits, so an empty queue throws instead of blocking.
  // Codes relies on this to end its loop.
  void WaitForInput() override {
    if (input_.Empty()) throw testing_support::ScriptExhausted();
  }
  void Delay(int) override {}
  void Beep() override {}
  void Poll() override {}

 private:
  platform::KeyDecoder decoder_{true};
  platform::InputQueue input_;
};

// Types all the bytes first, then collects key codes until WaitForInput throws. The device is
// unset before returning because it is a local of the calling test and would otherwise be left
// dangling.
std::vector<int> Codes(TypedDevice& device, const std::string& bytes) {
  console::Console con;  // the run's
  console::StartConsole(device, true, con);
  device.Type(bytes);
  std::vector<int> codes;
  try {
    for (;;) codes.push_back(console::ReadKeyCode(con));
  } catch (const testing_support::ScriptExhausted&) {
  }
  platform::SetDevice(nullptr);
  return codes;
}

TEST(TerminalMouse, ClicksAndWheel) {
  TypedDevice device(MouseMode::Clicks);
  // SGR mouse reports read button;column;row, with a final M for a press and m for a release.
  // Button 0 is left, 1 middle and 2 right; 64 and 65 are the wheel, and 35 is movement with no
  // button held.
  const std::string left = "\x1b[<0;5;5M\x1b[<0;5;5m";
  const std::string right = "\x1b[<2;9;9M\x1b[<2;9;9m";
  const std::string middle = "\x1b[<1;9;9M\x1b[<1;9;9m";
  const std::string wheel_up = "\x1b[<64;9;9M";
  const std::string wheel_down = "\x1b[<65;9;9M";
  const std::string motion = "\x1b[<35;60;20M";
  // The middle click and the motion give no code in this mode, and neither do the releases. The
  // typed letters show that keys keep their place among the clicks.
  EXPECT_EQ(Codes(device, left + "a" + right + middle + wheel_up + wheel_down + motion + "b"),
            (std::vector<int>{key::kLeftButton, 'a', key::kRightButton, key::kMouseUp, key::kMouseDown, 'b'}));
}

TEST(TerminalMouse, MotionIsMeasuredFromWhereThePointerWasWhenTheReadBegan) {
  TypedDevice device(MouseMode::Motion);
  const std::string at_rest = "\x1b[<35;40;13M";
  const std::string up_three = "\x1b[<35;40;10M";
  const std::string right_three = "\x1b[<35;43;10M";
  const std::string right_one_more = "\x1b[<35;44;10M";
  // Four reports make two codes: rows 13 to 10 give one kMouseUp, and columns 40 to 43 to 44
  // together give one kMouseRight.
  EXPECT_EQ(Codes(device, at_rest + up_three + right_three + right_one_more),
            (std::vector<int>{key::kMouseUp, key::kMouseRight}));
}

TEST(TerminalMouse, NoMouseDriverMeansKeysOnly) {
  TypedDevice device(MouseMode::Off);
  // The reports must be swallowed whole: if they were merely not recognised, their bytes would
  // show up as keys before the x.
  EXPECT_EQ(Codes(device, "\x1b[<0;5;5M\x1b[<64;9;9Mx"), (std::vector<int>{'x'}));
}

}  // namespace

namespace {

TEST(TerminalMouse, APressTellsTheCellItWasOn) {
  platform::EmulatedMouse mouse;
  platform::InputEvent press;
  press.kind = platform::InputEvent::Kind::MousePress;
  press.button = 0;
  press.column = 33;
  press.row = 12;
  const platform::MouseReading m = mouse.Take(press);
  EXPECT_TRUE(m.left);
  EXPECT_EQ(m.click_column, 33);
  EXPECT_EQ(m.click_row, 12);
  press.kind = platform::InputEvent::Kind::MouseMove;
  // The event still carries row 12, so the zero comes from its kind alone. Reported cells count
  // from 1, which leaves 0 free to mean no click.
  EXPECT_EQ(mouse.Take(press).click_row, 0) << "a move is no click";
}

}  // namespace
