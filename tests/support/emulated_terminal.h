#pragma once
// A terminal as the presenter's bytes leave it: the cells it shows, the
// cursor, and the styles, for the sequences the presenter sends (cursor
// moves, SGR, erases, repeat, cursor shape).  Autowrap is off, as the
// diary sets it; repeat takes ASCII only, as tmux does.  Anything else it
// is sent is a fault of the sender.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presenter.h"

namespace testing_support {

struct EmulatedCell {
  std::string glyph = " ";
  platform::Presenter::Style style;
};

class EmulatedTerminal {
 public:
  // back_colour_erase: erased cells take the current background; without
  // it they take the terminal's default colours.
  EmulatedTerminal(bool back_colour_erase, int columns, int rows);

  // Throws std::runtime_error on a sequence it does not know.
  void Feed(std::string_view bytes);

  const EmulatedCell& At(int column, int row) const;
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  bool CursorVisible() const { return cursor_visible_; }

 private:
  void Put(const std::string& glyph);
  void Erase(int column, int row);
  void Csi(std::string_view params, char final_byte);
  void Sgr(std::string_view params);

  bool back_colour_erase_;
  int columns_;
  int rows_;
  std::vector<EmulatedCell> cells_;
  int column_ = 1;
  int row_ = 1;
  bool cursor_visible_ = true;
  platform::Presenter::Style style_;
  std::string last_glyph_;
};

}  // namespace testing_support
