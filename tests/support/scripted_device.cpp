/*
 * Plays one queue of key and mouse items to the program, strictly in order. A mouse item at the
 * front hides the keys behind it until ReadMouse takes it, and while a key is at the front
 * ReadMouse reports just the resting pointer. Taking an item also records the screen, so seen and
 * top_at_24_rows grow together, one element per item.
 */
#include "support/scripted_device.h"

#include "platform/terminal.h"

#include <gtest/gtest.h>

namespace testing_support {

void ScriptedDevice::QueueKey(std::uint8_t ch, std::uint8_t scan) {
  Item item;
  item.key = {ch, scan};
  script_.push_back(item);
}

void ScriptedDevice::QueueMouse(int columns, int rows, bool left, bool right) {
  Item item;
  item.is_key = false;
  item.columns = columns;
  item.rows = rows;
  item.left = left;
  item.right = right;
  script_.push_back(item);
}

void ScriptedDevice::QueueCode(std::uint8_t code) {
  switch (code) {
    case 128:
      return QueueMouse(0, -3);
    case 129:
      return QueueMouse(0, 3);
    case 130:
      return QueueMouse(-3, 0);
    case 131:
      return QueueMouse(4, 0);  // enough for either sensitivity
    case 132:
      return QueueMouse(0, 0, false, true);
    case 133:
      return QueueMouse(0, 0, true, false);
    default:
      break;
  }
  if (code < 128) return QueueKey(code, 0);
  // Codes 134 to 142 become scan codes 128 to 136 (134 - 6 = 128); from 143 on, 128 is subtracted
  // instead, so 143 gives scan code 15.
  if (code >= 134 && code <= 142) return QueueKey(0, static_cast<std::uint8_t>(code - 6));
  QueueKey(0, static_cast<std::uint8_t>(code - 128));
}

void ScriptedDevice::QueueCodes(std::initializer_list<std::uint8_t> codes) {
  for (const std::uint8_t c : codes) QueueCode(c);
}

void ScriptedDevice::QueueText(std::string_view text) {
  for (const char c : text) QueueKey(static_cast<std::uint8_t>(c), 0);
}

void ScriptedDevice::See() {
  const platform::VideoMemory& video = platform::Video();
  seen.push_back(video.frame);
  // A window of 24 rows that starts at row 2 ends at row 25, which keeps the bottom row in view.
  top_at_24_rows.push_back(video.bottom_row_wanted ? 2 : platform::WindowTop(video.frame, video.cursor, 24));
}

bool ScriptedDevice::KeyWaiting() { return !script_.empty() && script_.front().is_key; }

platform::BiosKey ScriptedDevice::ReadKey() {
  // Runs before the key is taken and the screen recorded, so what it changes on the screen shows
  // in seen. The count covers keys alone, not mouse items. The script must not be empty here.
  if (before_key) before_key(keys_read_);
  ++keys_read_;
  const platform::BiosKey k = script_.front().key;
  script_.pop_front();
  See();
  return k;
}

void ScriptedDevice::QueueClick(int column, int row) {
  Item item;
  item.is_key = false;
  item.left = true;
  item.click_column = column;
  item.click_row = row;
  script_.push_back(item);
}

void ScriptedDevice::SetMousePosition(int x, int y) {
  pointer_x_ = x;
  pointer_y_ = y;
}

platform::MouseReading ScriptedDevice::ReadMouse() {
  platform::MouseReading m{pointer_x_, pointer_y_, false, false};
  if (!script_.empty() && !script_.front().is_key) {
    const Item item = script_.front();
    script_.pop_front();
    See();
    // A cell is 8 units, so 3 rows up is y - 24. The move is added to this reading alone: the
    // stored pointer stays where SetMousePosition put it, and the next reading starts from there
    // again.
    m.x += item.columns * 8;
    m.y += item.rows * 8;
    m.left = item.left;
    m.right = item.right;
    m.click_column = item.click_column;
    m.click_row = item.click_row;
  }
  return m;
}

void ScriptedDevice::Poll() {
  std::string row;
  for (int column = 1; column <= platform::kColumns; ++column)
    row += static_cast<char>(platform::Video().frame.At(column, 24).ch);
  // Compared with the last recorded row only, so A, A, B, A is kept as A, B, A.
  if (polled_row24.empty() || polled_row24.back() != row) polled_row24.push_back(row);
}

void ScriptedDevice::WaitForInput() {
  // A mouse item counts as input only while a mouse is present; without one it would never be
  // read, so the script ends here.
  if (!script_.empty() && (script_.front().is_key || mouse_present)) return;
  if (!stop_at_end_of_script) ADD_FAILURE() << "the program waited for a key after the script ended";
  throw ScriptExhausted();
}

}  // namespace testing_support
