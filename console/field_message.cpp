/*
 * Lays a one-row message over what the screen holds there, waits for one key and puts the saved
 * cells back, so the caller need not redraw. Text longer than the row is cut.
 */
#include "console/field_message.h"

#include <array>
#include <string>

#include "console/field_look.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "platform/video.h"

namespace console {

std::uint8_t FieldMessage(Console& con, int row, std::string_view text) {
  ErrorBeep();
  text = text.substr(0, platform::kColumns);
  // With 80 columns, 11 characters get 34 spaces before them; the odd space falls on the right.
  std::string line(static_cast<std::size_t>(platform::kColumns - static_cast<int>(text.size())) / 2, ' ');
  line += text;
  line.resize(platform::kColumns, ' ');

  std::array<platform::Cell, platform::kColumns> saved{};
  for (int column = 1; column <= platform::kColumns; ++column)
    saved[static_cast<std::size_t>(column - 1)] = CellAt(column, row);
  WriteAt(1, row, MessageForeground(con), MessageBackground(con), line);
  // A terminal of 24 rows shows row 25 only when asked: the message is
  // what the key answers, wherever the cursor stands.
  bool& wanted = platform::Video().bottom_row_wanted;
  const bool was_wanted = wanted;
  if (row == platform::kRows) wanted = true;
  const std::uint8_t k = ReadKeyCode(con);
  // Goes back to the earlier value, not to false, since the row may already have been wanted.
  wanted = was_wanted;
  for (int column = 1; column <= platform::kColumns; ++column) {
    const platform::Cell c = saved[static_cast<std::size_t>(column - 1)];
    PutCell(column, row, c.ch, c.attr);
  }
  ScreenWritten();
  return k;
}

}  // namespace console
