/*
 * Turns terminal mouse reports into pointer positions in pixels: a base the program sets, plus an
 * offset that later reports change. Take updates the offset and the last cell seen; SetPosition
 * makes that cell the new origin, so movement counts from where the real pointer was.
 */
#include "platform/emulated_mouse.h"

namespace platform {

void EmulatedMouse::SetPosition(int x, int y) {
  x_ = x;
  y_ = y;
  offset_x_ = offset_y_ = 0;
  origin_known_ = seen_;
  origin_column_ = seen_column_;
  origin_row_ = seen_row_;
}

MouseReading EmulatedMouse::Current() const { return {x_ + offset_x_, y_ + offset_y_, false, false}; }

MouseReading EmulatedMouse::Take(const InputEvent& e) {
  bool left = false;
  bool right = false;
  switch (e.kind) {
    case InputEvent::Kind::MousePress:
      left = e.button == 0;
      right = e.button == 2;
      break;
    case InputEvent::Kind::MouseWheel:
      offset_y_ += (e.button == 0 ? -kWheelCells : kWheelCells) * kPixelsPerCell;
      break;
    case InputEvent::Kind::MouseMove:
      if (!origin_known_) {
        origin_known_ = true;
        origin_column_ = e.column;
        origin_row_ = e.row;
      }
      // Measured from the origin, not added up: column 10 to 13 gives 24 pixels.
      offset_x_ = (e.column - origin_column_) * kPixelsPerCell;
      offset_y_ = (e.row - origin_row_) * kPixelsPerCell;
      break;
    case InputEvent::Kind::Key:
      return Current();
  }
  seen_ = true;
  seen_column_ = e.column;
  seen_row_ = e.row;
  MouseReading m = Current();
  m.left = left;
  m.right = right;
  if (left || right) {
    m.click_column = e.column;
    m.click_row = e.row;
  }
  return m;
}

}  // namespace platform
