/*
 * Replays a byte stream into a grid of cells, so that a test can look at the screen the bytes
 * produce. Feed splits the stream into carriage returns, line feeds, CSI sequences and single
 * characters; Csi moves the cursor, erases or repeats, and hands styles on to Sgr. Cursor, style
 * and last glyph carry over from one Feed to the next, but a sequence must be complete within one
 * call.
 */
#include "support/emulated_terminal.h"

#include <algorithm>
#include <charconv>

namespace testing_support {

namespace {

// ANSI colour order back to the PC's.
constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// An empty parameter becomes -1, so "5;" gives 5 and -1, and an empty string gives a single -1.
// The result thus has at least one element, which Count and the cursor move rely on.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(params.find(';', start), params.size());
    int n = -1;  // absent
    if (end > start) {
      const auto [ptr, error] = std::from_chars(params.data() + start, params.data() + end, n);
      // from_chars stops at the first character that is no digit without reporting an error, so
      // only the pointer check catches "2x".
      if (error != std::errc() || ptr != params.data() + end)
        throw std::runtime_error("bad parameter in \"" + std::string(params) + "\"");
    }
    numbers.push_back(n);
    if (end == params.size()) return numbers;
    start = end + 1;
  }
}

int Count(std::string_view params) {
  // A count that is absent or 0 means 1.
  const int n = Numbers(params).front();
  return n <= 0 ? 1 : n;
}

}  // namespace

EmulatedTerminal::EmulatedTerminal(bool back_colour_erase, int columns, int rows)
    : back_colour_erase_(back_colour_erase),
      columns_(columns),
      rows_(rows),
      cells_(static_cast<std::size_t>(columns * rows)) {}

const EmulatedCell& EmulatedTerminal::At(int column, int row) const {
  // Columns and rows count from 1: with 80 columns, column 3 of row 2 is cell 82.
  return cells_.at(static_cast<std::size_t>((row - 1) * columns_ + column - 1));
}

void EmulatedTerminal::Put(const std::string& glyph) {
  EmulatedCell& cell = cells_.at(static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1));
  cell.glyph = glyph;
  cell.style = style_;
  // Kept for a later repeat; cursor moves and erases leave it as it is.
  last_glyph_ = glyph;
  if (column_ < columns_) ++column_;  // no autowrap: the last column is written over
}

void EmulatedTerminal::Erase(int column, int row) {
  EmulatedCell& cell = cells_.at(static_cast<std::size_t>((row - 1) * columns_ + column - 1));
  cell.glyph = " ";
  // Bold, underline, blink and reverse do not survive an erase; at most the background does.
  cell.style = {};
  if (back_colour_erase_) cell.style.bg = style_.bg;
}

void EmulatedTerminal::Sgr(std::string_view params) {
  // Parameters act in order: "0;1;31" resets the style, then sets bold, then the foreground to
  // kPc[1], which is 4.
  for (int n : Numbers(params)) {
    if (n <= 0) {
      style_ = {};
    } else if (n == 1 || n == 22) {
      style_.bold = n == 1;
    } else if (n == 4 || n == 24) {
      style_.underline = n == 4;
    } else if (n == 5 || n == 25) {
      style_.blink = n == 5;
    } else if (n == 7 || n == 27) {
      style_.reverse = n == 7;
    } else if (n >= 30 && n <= 37) {
      style_.fg = kPc[n - 30];
    } else if (n >= 90 && n <= 97) {
      // Bright colours lie 8 above the plain ones: 91 gives 8 + 4 = 12.
      style_.fg = 8 + kPc[n - 90];
    } else if (n == 39) {
      style_.fg = -1;
    } else if (n >= 40 && n <= 47) {
      style_.bg = kPc[n - 40];
    } else if (n == 49) {
      style_.bg = -1;
    } else {
      throw std::runtime_error("SGR " + std::to_string(n));
    }
  }
}

void EmulatedTerminal::Csi(std::string_view params, char final_byte) {
  switch (final_byte) {
    case 'H': {
      const std::vector<int> n = Numbers(params);
      // The row comes first, then the column, and both are held within the screen: "30;90" on 80
      // by 25 ends at column 80 of row 25.
      row_ = std::clamp(n[0] <= 0 ? 1 : n[0], 1, rows_);
      column_ = std::clamp(n.size() > 1 && n[1] > 0 ? n[1] : 1, 1, columns_);
      return;
    }
    case 'C':
      column_ = std::min(columns_, column_ + Count(params));
      return;
    case 'D':
      column_ = std::max(1, column_ - Count(params));
      return;
    case 'X':
      // The cursor stays where it is. At column 79 of 80, a count of 5 erases columns 79 and 80
      // only.
      for (int c = column_; c < std::min(columns_ + 1, column_ + Count(params)); ++c) Erase(c, row_);
      return;
    case 'K':
      if (!params.empty()) throw std::runtime_error("EL " + std::string(params));
      for (int c = column_; c <= columns_; ++c) Erase(c, row_);
      return;
    case 'J': {
      const bool whole = params == "2";
      if (!params.empty() && !whole) throw std::runtime_error("ED " + std::string(params));
      for (int r = whole ? 1 : row_; r <= rows_; ++r) {
        // Without "2", the cursor's row is erased from the cursor on and the rows below it from
        // column 1.
        for (int c = (whole || r > row_) ? 1 : column_; c <= columns_; ++c) Erase(c, r);
      }
      return;
    }
    case 'b': {
      if (last_glyph_.empty()) throw std::runtime_error("REP with nothing to repeat");
      // As tmux: a character beyond ASCII is not repeated.
      if (last_glyph_.size() > 1) throw std::runtime_error("REP of \"" + last_glyph_ + "\", beyond ASCII");
      const std::string glyph = last_glyph_;
      // Going through Put, the copies move the cursor and take the current style, not the one the
      // glyph was first written in.
      for (int i = Count(params); i > 0; --i) Put(glyph);
      return;
    }
    case 'm':
      Sgr(params);
      return;
    case 'h':
    case 'l':
      if (params != "?25") throw std::runtime_error("mode " + std::string(params));
      cursor_visible_ = final_byte == 'h';
      return;
    case 'q':  // cursor shape, "N q": no cell changes
      if (params.empty() || params.back() != ' ') throw std::runtime_error("q " + std::string(params));
      return;
    default:
      throw std::runtime_error(std::string("CSI final ") + final_byte);
  }
}

void EmulatedTerminal::Feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r') {
      column_ = 1;
      ++i;
    } else if (byte == '\n') {
      if (row_ == rows_) throw std::runtime_error("line feed on the last row scrolls");
      // The column stays; the start of the next row needs a carriage return as well.
      ++row_;
      ++i;
    } else if (byte == 0x1b) {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') throw std::runtime_error("ESC without [");
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
      if (end == bytes.size()) throw std::runtime_error("unfinished CSI");
      // The parameters go without the ESC [ and the final byte: ESC [ 1 2 C calls Csi with "12"
      // and 'C'.
      Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    } else if (byte < 0x20 || byte == 0x7f) {
      throw std::runtime_error("control byte " + std::to_string(byte));
    } else {
      // One character: its UTF-8 sequence.
      std::size_t length = 1;
      // The lead byte gives the length, so that a character of several bytes still fills one cell.
      if (byte >= 0xf0) {
        length = 4;
      } else if (byte >= 0xe0) {
        length = 3;
      } else if (byte >= 0xc0) {
        length = 2;
      }
      Put(std::string(bytes.substr(i, length)));
      i += length;
    }
  }
}

}  // namespace testing_support
