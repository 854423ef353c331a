#include "platform/presenter.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace platform {

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to ANSI.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(int n, std::string& out) { out += std::to_string(n); }

std::string Cup(int column, int row) {
  if (column == 1 && row == 1) return "\x1b[H";
  if (column == 1) return "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

std::string Relative(int n, char final_byte) {
  if (n == 1) return std::string("\x1b[") + final_byte;
  return "\x1b[" + std::to_string(n) + final_byte;
}

// The size of Relative(n, final byte).
std::size_t RelativeSize(int n) {
  std::size_t digits = 1;
  for (int rest = n; rest >= 10; rest /= 10) ++digits;
  return n == 1 ? 3 : 3 + digits;
}

}  // namespace

Presenter::Presenter(DisplayMode mode) : mode_(mode) {
  for (int i = 0; i < 256; ++i) {
    const auto a = static_cast<std::uint8_t>(i);
    invisible_[a] = !mode_.colour && (a & 0x70) != 0x70 && (a & 0x07) == 0;
    own_[a] = invisible_[a] ? Style{} : StyleOf(a);
    own_key_[a] = KeyOf(own_[a]);
    Glyph& g = glyphs_[a];
    if (mode_.utf8) {
      const std::string_view text = Cp437Utf8(a);
      std::copy(text.begin(), text.end(), g.bytes.begin());
      g.size = static_cast<std::uint8_t>(text.size());
    } else {
      g.bytes[0] = Cp437Ascii(a);
      g.size = 1;
    }
  }
}

std::uint32_t Presenter::KeyOf(const Style& s) {
  return static_cast<std::uint32_t>(s.fg + 1) | static_cast<std::uint32_t>(s.bg + 1) << 5 |
         static_cast<std::uint32_t>(s.bold) << 9 | static_cast<std::uint32_t>(s.underline) << 10 |
         static_cast<std::uint32_t>(s.reverse) << 11 | static_cast<std::uint32_t>(s.blink) << 12;
}

Presenter::Style Presenter::StyleOf(std::uint8_t attr) const {
  Style s;
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  s.blink = (attr & 0x80) != 0;
  if (mode_.colour) {
    s.fg = fg;
    s.bg = bg;
    return s;
  }
  // Monochrome adapter: grey background is reverse video, blue on black is
  // underlined, the intensity bit is bold.
  s.bold = (fg & 0x08) != 0;
  if (bg == 7) {
    s.reverse = true;
  } else if ((fg & 0x07) == 1) {
    s.underline = true;
  }
  return s;
}

bool Presenter::Invisible(std::uint8_t attr) const { return invisible_[attr]; }

std::size_t Presenter::GlyphSize(Cell cell) const { return Invisible(cell.attr) ? 1 : glyphs_[cell.ch].size; }

void Presenter::AppendGlyph(Cell cell, std::string& out) const {
  const Glyph& g = glyphs_[cell.ch];
  if (Invisible(cell.attr)) {
    out += ' ';
  } else if (g.size == 1) {
    out += g.bytes[0];
  } else {
    out.append(g.bytes.data(), g.size);
  }
}

void Presenter::SetStyle(const Style& want, std::string& out) {
  if (style_known_ && want == style_) return;
  const Style have = style_known_ ? style_ : Style{};
  std::string codes;
  auto add = [&codes](int code) {
    if (!codes.empty()) codes += ';';
    AppendNumber(code, codes);
  };
  if (!style_known_) add(0);
  if (want.bold != have.bold) add(want.bold ? 1 : 22);
  if (want.underline != have.underline) add(want.underline ? 4 : 24);
  if (want.blink != have.blink) add(want.blink ? 5 : 25);
  if (want.reverse != have.reverse) add(want.reverse ? 7 : 27);
  if (want.fg != have.fg) {
    if (want.fg < 0) {
      add(39);
    } else {
      add((want.fg < 8 ? 30 : 90) + kAnsi[want.fg & 7]);
    }
  }
  if (want.bg != have.bg) add(want.bg < 0 ? 49 : 40 + kAnsi[want.bg & 7]);
  out += "\x1b[";
  out += codes;
  out += 'm';
  style_ = want;
  style_known_ = true;
}

void Presenter::MoveTo(int column, int row, const Frame& next, std::string& out) {
  if (term_row_ == row && term_column_ == column) return;
  std::string best = Cup(column, row - first_row_ + 1);
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (term_row_ == row && term_column_ != 0) {
    if (column > term_column_) {
      consider(Relative(column - term_column_, 'C'));
      // Writing the unchanged cells again may be shorter than a move.
      bool same_style = style_known_;
      std::size_t bytes = 0;
      for (int c = term_column_; c < column && same_style && bytes < best.size(); ++c) {
        const Cell cell = next.At(c, row);
        same_style = ShowsIn(cell, style_);
        bytes += GlyphSize(cell);
      }
      if (same_style && bytes < best.size()) {
        std::string fill;
        for (int c = term_column_; c < column; ++c) AppendGlyph(next.At(c, row), fill);
        best = std::move(fill);
      }
    } else {
      consider(Relative(term_column_ - column, 'D'));
    }
  }
  // Carriage return and line feeds, then forward: cheap for the next rows.
  const auto from_line_start = [column](int line_feeds) {
    std::string s(1, '\r');
    s.append(static_cast<std::size_t>(line_feeds), '\n');
    if (column > 1) s += Relative(column - 1, 'C');
    return s;
  };
  if (term_row_ == row) consider(from_line_start(0));
  if (term_row_ != 0 && row > term_row_ && row - term_row_ <= 2) {
    if (term_column_ == column) consider(std::string(static_cast<std::size_t>(row - term_row_), '\n'));
    consider(from_line_start(row - term_row_));
  }
  out += best;
  term_row_ = row;
  term_column_ = column;
}

bool Presenter::PlainBlank(Cell cell) const {
  const Style own = OwnStyle(cell);
  return (Invisible(cell.attr) || cell.ch == ' ' || cell.ch == 0) && !own.reverse && !own.underline;
}

bool Presenter::ShowsIn(Cell cell, const Style& style) const {
  if (own_key_[cell.attr] == KeyOf(style)) return true;
  return PlainBlank(cell) && !style.reverse && !style.underline && OwnStyle(cell).bg == style.bg &&
         OwnStyle(cell).blink == style.blink;
}

void Presenter::PutCell(const Frame& next, int column, int row, std::string& out) {
  const Cell cell = next.At(column, row);
  if (!style_known_ || !ShowsIn(cell, style_)) {
    Style want = OwnStyle(cell);
    // A blank takes the style of the first character after it on its
    // background, which then needs no change of its own.
    for (int c = column + 1; c <= kColumns && PlainBlank(cell); ++c) {
      const Cell after = next.At(c, row);
      if (!ShowsIn(cell, OwnStyle(after))) break;
      if (PlainBlank(after)) continue;
      want = OwnStyle(after);
      break;
    }
    SetStyle(want, out);
  }
  AppendGlyph(cell, out);
  // Autowrap is off: the cursor stops at the last column.  On a wider
  // terminal it would go on, so its column is then unknown.
  term_column_ = column < kColumns ? column + 1 : 0;
}

bool Presenter::Erasable(Cell cell) const {
  if (cell.ch != ' ' && cell.ch != 0) return false;
  const Style& s = OwnStyle(cell);
  return !s.reverse && !s.underline && !s.blink && (mode_.back_colour_erase || s.bg < 0);
}

Presenter::Style Presenter::EraseStyle(Cell cell) const { return mode_.back_colour_erase ? OwnStyle(cell) : Style{}; }

int Presenter::BlankRun(const Frame& next, int column, int row) const {
  const Cell first = next.At(column, row);
  if (!Erasable(first)) return 0;
  // Erasable is the same for every blank of one attribute.
  int end = column + 1;
  while (end <= kColumns && next.At(end, row).attr == first.attr &&
         (next.At(end, row).ch == ' ' || next.At(end, row).ch == 0))
    ++end;
  return end - column;
}

bool Presenter::BlankBelow(const Frame& next, int row, Cell blank) const {
  for (int r = row + 1; r < first_row_ + row_count_; ++r) {
    if (BlankRun(next, 1, r) != kColumns || next.At(1, r).attr != blank.attr) return false;
  }
  return true;
}

int Presenter::SameRun(const Frame& next, int column, int row) {
  const Cell first = next.At(column, row);
  int end = column + 1;
  while (end <= kColumns && next.At(end, row) == first) ++end;
  return end - column - 1;
}

int Presenter::WriteOnInStyle(const Frame& next, int column, int row, bool known, std::string& out) {
  const std::uint8_t attr = next.At(column, row).attr;
  int c = column + 1;
  for (; c <= kColumns; ++c) {
    const Cell cell = next.At(c, row);
    if (cell.attr != attr || cell.ch == ' ' || cell.ch == 0 || (known && cell == shown_.At(c, row))) break;
    // One that a repeat may follow is left to the cell by cell way.
    if (mode_.repeat && c < kColumns && next.At(c + 1, row) == cell && GlyphSize(cell) == 1) break;
    AppendGlyph(cell, out);
  }
  const int last = c - 1;
  if (last > column) term_column_ = last < kColumns ? last + 1 : 0;
  return last;
}

void Presenter::Render(const Frame& next, const CursorState& cursor, std::string& out) {
  const int last_row = first_row_ + row_count_ - 1;
  bool known = valid_;  // whether shown_ holds what the terminal shows
  if (!valid_) {
    out += "\x1b[0m";
    style_ = Style{};
    style_known_ = true;
    // With back-colour erase the clear paints the commonest blank, so that
    // a mostly empty screen costs little more than its text.  Without it
    // the clear leaves the terminal's default colours, which only a
    // monochrome screen's plain blank has.
    Cell blank{' ', 0x07};
    known = Erasable(blank) && !mode_.back_colour_erase;
    if (mode_.back_colour_erase) {
      std::array<int, 256> blanks{};
      int best = -1;
      for (int row = first_row_; row <= last_row; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
          const Cell cell = next.At(column, row);
          if (!Erasable(cell)) continue;
          ++blanks[cell.attr];
          if (best < 0 || blanks[cell.attr] > blanks[static_cast<std::size_t>(best)]) best = cell.attr;
        }
      }
      if (best >= 0) {
        blank.attr = static_cast<std::uint8_t>(best);
        SetStyle(EraseStyle(blank), out);
        known = true;
      }
    }
    out += "\x1b[H\x1b[2J";
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) shown_.At(column, row) = blank;
    }
    term_column_ = 1;
    term_row_ = first_row_;
    look_known_ = false;
  }
  for (int row = first_row_; row <= last_row; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = next.At(column, row);
      if (known && cell == shown_.At(column, row)) continue;
      // A run of blanks: erased to the line's end (and the rows below when
      // they are the same blank), or erased in place.
      const int run = BlankRun(next, column, row);
      const bool to_end = run > 0 && column + run > kColumns;
      // In the middle of a row a repeated space also moves the cursor on,
      // which an erase in place does not: it is shorter.
      if ((to_end && run >= 3) || (run >= 8 && mode_.erase_characters && !mode_.repeat)) {
        MoveTo(column, row, next, out);
        if (!style_known_ || !ShowsIn(cell, style_)) SetStyle(EraseStyle(cell), out);
        if (to_end && BlankBelow(next, row, cell)) {
          out += "\x1b[J";
          row = last_row;
        } else {
          out += to_end ? std::string("\x1b[K") : Relative(run, 'X');
        }
        column += run - 1;
        continue;
      }
      MoveTo(column, row, next, out);
      PutCell(next, column, row, out);
      // The same character again to its right: repeated by count where
      // that is shorter than writing it out.  Only ASCII: tmux, also under
      // a TERM that has rep, repeats nothing else.
      const int same = mode_.repeat && GlyphSize(cell) == 1 ? SameRun(next, column, row) : 0;
      if (same > 0 && RelativeSize(same) < GlyphSize(cell) * static_cast<std::size_t>(same)) {
        out += Relative(same, 'b');
        column += same;
        term_column_ = column < kColumns ? column + 1 : 0;
      } else if (!PlainBlank(cell)) {
        column = WriteOnInStyle(next, column, row, known, out);
      }
    }
  }
  shown_ = next;
  valid_ = true;

  const CursorLook look = LookOf(cursor.start, cursor.end);
  if (look == CursorLook::Hidden) {
    if (!look_known_ || look_ != CursorLook::Hidden) out += "\x1b[?25l";
  } else {
    MoveTo(std::clamp(cursor.column, 1, kColumns), std::clamp(cursor.row, first_row_, last_row), next, out);
    if (!look_known_ || look_ != look) {
      out += look == CursorLook::Block ? "\x1b[1 q" : "\x1b[3 q";
      if (!look_known_ || look_ == CursorLook::Hidden) out += "\x1b[?25h";
    }
  }
  look_ = look;
  look_known_ = true;
}

void Presenter::SetWindow(int first, int count) {
  if (first == first_row_ && count == row_count_) return;
  first_row_ = first;
  row_count_ = count;
  Invalidate();
}

std::vector<std::string> TooSmallLines(int width, int height) {
  // '~' joins the words of a size so that a line never breaks inside one.
  const std::string size_now = std::to_string(width) + "~x~" + std::to_string(height);
  const std::string paragraphs[] = {
      "Please make the terminal at least 80~x~24 (now " + size_now + ").", "Ctrl-C ends the diary.",
      "For all 25 rows at once: make the window taller, or hide the status line of tmux (tmux set status off)."};
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    std::string line;
    for (std::size_t start = 0; start < paragraph.size();) {
      std::size_t end = paragraph.find(' ', start);
      if (end == std::string::npos) end = paragraph.size();
      std::string word = paragraph.substr(start, end - start);
      start = end + 1;
      std::replace(word.begin(), word.end(), '~', ' ');
      if (!line.empty() && line.size() + 1 + word.size() > limit) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      while (line.size() > limit) {  // a word wider than the terminal
        lines.push_back(line.substr(0, limit));
        line.erase(0, limit);
      }
    }
    if (!line.empty()) lines.push_back(line);
  }
  if (lines.size() > static_cast<std::size_t>(std::max(height, 1)))
    lines.resize(static_cast<std::size_t>(std::max(height, 1)));
  return lines;
}

void Presenter::RenderTooSmall(int width, int height, std::string& out) {
  out += "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
  const std::vector<std::string> lines = TooSmallLines(width, height);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += lines[i];
  }
  valid_ = false;
  style_known_ = false;
  term_row_ = term_column_ = 0;
  look_ = CursorLook::Hidden;
  look_known_ = true;
}

}  // namespace platform
