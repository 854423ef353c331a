#pragma once
// The PC mouse driver, emulated from terminal mouse reports: the pointer is
// where the program put it, moved by wheel turns (far enough to count as a
// move up or down) and, with motion reports, by the real pointer's movement
// since the program last put it (where the last report taken had it).
#include "platform/device.h"
#include "platform/key_decoder.h"

namespace platform {

class EmulatedMouse {
 public:
  static constexpr int kPixelsPerCell = 8;
  static constexpr int kWheelCells = 3;

  void SetPosition(int x, int y);
  // Takes one report off the queue: buttons pressed in it, pointer after it.
  MouseReading Take(const InputEvent& event);
  // The pointer without a new report.
  MouseReading Current() const;

 private:
  int x_ = 0;
  int y_ = 0;
  int offset_x_ = 0;
  int offset_y_ = 0;
  bool seen_ = false;
  int seen_column_ = 0;
  int seen_row_ = 0;
  bool origin_known_ = false;
  int origin_column_ = 0;
  int origin_row_ = 0;
};

}  // namespace platform
