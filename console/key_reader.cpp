#include "console/key_reader.h"

#include <array>

#include "console/status_line.h"
#include "platform/device.h"

namespace console {

namespace {

constexpr std::array<std::uint8_t, 256> MakeExtendedCodes() {
  std::array<std::uint8_t, 256> codes{};
  auto span = [&codes](int first, int last) {
    for (int scan = first; scan <= last; ++scan)
      codes[static_cast<std::size_t>(scan)] = static_cast<std::uint8_t>(128 + scan);
  };
  span(15, 25);  // Shift-Tab, Alt Q..P
  span(30, 38);  // Alt A..L
  span(44, 50);  // Alt Z..M
  span(59, 68);  // F1..F10
  span(71, 73);  // Home, Up, PgUp
  span(75, 75);  // Left
  span(77, 77);  // Right
  span(79, 127);
  for (int scan = 128; scan <= 140; ++scan) codes[static_cast<std::size_t>(scan)] = static_cast<std::uint8_t>(scan + 6);
  return codes;
}

constexpr std::array<std::uint8_t, 256> kExtendedCodes = MakeExtendedCodes();

// The pointer is put at text column 40, row 13 when a key read begins.
constexpr int kHomeColumn = 40;
constexpr int kHomeRow = 13;
constexpr int kClickSettleMs = 200;

// One pass over the mouse: a click or a move, or a code of 0.
KeyPress MouseEvent(Console& con, platform::Device& device) {
  const platform::MouseReading m = device.ReadMouse();
  KeyPress press;
  std::uint8_t& code = press.code;
  if (m.left != m.right) {
    code = m.left ? key::kLeftButton : key::kRightButton;
    press.click_column = m.click_column;
    press.click_row = m.click_row;
    // One click gives one code, however long the button is held.
    device.Delay(kClickSettleMs);
    const auto button = m.left ? platform::MouseButton::Left : platform::MouseButton::Right;
    while (device.ButtonPresses(button) > 0) {
    }
  }
  const int column = m.x / 8;
  const int row = m.y / 8;
  if (row - kHomeRow > 1) {
    code = key::kMouseDown;
  } else if (kHomeRow - row > 1) {
    code = key::kMouseUp;
  } else if (column - kHomeColumn > con.mouse_sensitivity) {
    code = key::kMouseRight;
  } else if (kHomeColumn - column > con.mouse_sensitivity) {
    code = key::kMouseLeft;
  }
  return press;
}

}  // namespace

std::uint8_t ExtendedKeyCode(std::uint8_t scan) { return kExtendedCodes[scan]; }

std::uint8_t ReadKeyCode(Console& con) { return ReadKeyPress(con).Key(); }

namespace {

KeyPress ReadKeyPressNow(Console& con) {
  platform::Device& device = platform::CurrentDevice();
  const bool mouse = device.MousePresent();
  if (mouse) device.SetMousePosition(kHomeColumn * 8 - 1, kHomeRow * 8 - 1);
  for (;;) {
    if (mouse) {
      const KeyPress press = MouseEvent(con, device);
      if (press.code != 0) return press;
    }
    if (device.KeyWaiting()) {
      const platform::BiosKey k = device.ReadKey();
      if (k.ch != 0) return {k.ch, true, 0, 0};
      const std::uint8_t code = ExtendedKeyCode(k.scan);
      if (code != 0) return {code, false, 0, 0};
      continue;  // a key the system ignores
    }
    device.WaitForInput();
  }
}

}  // namespace

KeyPress ReadKeyPress(Console& con) {
  StatusBeforeKey(con);
  const KeyPress press = ReadKeyPressNow(con);
  StatusAfterKey(con);
  return press;
}

void WaitForKeyboardKey(Console& con) {
  platform::Device& device = platform::CurrentDevice();
  StatusBeforeKey(con);
  for (;;) {
    if (device.KeyWaiting()) {
      device.ReadKey();
      StatusAfterKey(con);
      return;
    }
    // The mouse is not the keyboard: what it did is passed over.
    if (device.MousePresent()) device.ReadMouse();
    if (!device.KeyWaiting()) device.WaitForInput();
  }
}

}  // namespace console
