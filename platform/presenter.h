#pragma once
// Brings the terminal from what it last showed to the contents of video
// memory, sending only the cells that changed, with the cheapest cursor moves
// and colour changes it can find.
#include <array>
#include <string>
#include <vector>

#include "platform/video.h"

namespace platform {

struct DisplayMode {
  bool colour = true;              // SGR colours; otherwise shown as a monochrome adapter would
  bool utf8 = true;                // glyphs as UTF-8; otherwise ASCII stand-ins
  bool back_colour_erase = false;  // erasing fills with the current background (terminfo's bce)
  bool erase_characters = false;   // erasing a count of cells in place (ech)
  bool repeat = false;             // repeating the last character a count of times (rep)
};

// The lines of the message shown while the terminal is too small: whole
// words within width, at most height lines, the sizes never split.
std::vector<std::string> TooSmallLines(int width, int height);

class Presenter {
 public:
  explicit Presenter(DisplayMode mode);

  // Appends to out what brings the terminal to show next and the cursor.
  void Render(const Frame& next, const CursorState& cursor, std::string& out);

  // The terminal's contents are unknown (start, resume, resize): the next
  // Render paints everything.
  void Invalidate() { valid_ = false; }

  // Replaces the screen by a plain message while the terminal is too small.
  void RenderTooSmall(int width, int height, std::string& out);
  // Which rows of the 25 the terminal shows: rows first..first+count-1 on
  // its rows 1..count.  A change paints everything again.
  void SetWindow(int first, int count);

  DisplayMode Mode() const { return mode_; }

  // The SGR state one attribute stands for in the current mode.
  struct Style {
    int fg = -1;  // -1: the terminal's default
    int bg = -1;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool blink = false;
    friend bool operator==(const Style&, const Style&) = default;
  };
  Style StyleOf(std::uint8_t attr) const;
  // Attributes a monochrome adapter shows as nothing at all.
  bool Invisible(std::uint8_t attr) const;

 private:
  void AppendGlyph(Cell cell, std::string& out) const;
  std::size_t GlyphSize(Cell cell) const;
  void SetStyle(const Style& style, std::string& out);
  void MoveTo(int column, int row, const Frame& next, std::string& out);
  void PutCell(const Frame& next, int column, int row, std::string& out);
  // Whether the cell's glyph written in style shows the cell: its own
  // style, or for a plain blank any style with its background (the
  // foreground of a space is not seen unless underlined or reversed).
  bool ShowsIn(Cell cell, const Style& style) const;
  // The style a cell is shown in when written by itself.
  const Style& OwnStyle(Cell cell) const { return own_[cell.attr]; }
  // A space (or nothing) neither underlined nor reversed.
  bool PlainBlank(Cell cell) const;
  // A blank cell that an erase can make: a space whose style is colours
  // only, and without back-colour erase the terminal's default colours.
  bool Erasable(Cell cell) const;
  // The style an erase is sent in: the blank's own, or without back-colour
  // erase the colours reset.
  Style EraseStyle(Cell cell) const;
  // Cells from column on that are the same erasable blank as there.
  int BlankRun(const Frame& next, int column, int row) const;
  // Whether every row after row is that blank from end to end.
  bool BlankBelow(const Frame& next, int row, Cell blank) const;
  // After a character just written: the changed characters that follow it
  // in its colours, written straight on; the last column written.
  int WriteOnInStyle(const Frame& next, int column, int row, bool known, std::string& out);
  // Cells after column that are the same as there, to the row's end.
  static int SameRun(const Frame& next, int column, int row);

  DisplayMode mode_;
  // Each attribute's style (and that as one number, for a quick
  // comparison), whether it shows nothing, and each character's glyph in
  // this mode, worked out once.
  static std::uint32_t KeyOf(const Style& style);
  struct Glyph {
    std::array<char, 4> bytes;
    std::uint8_t size;
  };
  std::array<Style, 256> own_{};
  std::array<std::uint32_t, 256> own_key_{};
  std::array<bool, 256> invisible_{};
  std::array<Glyph, 256> glyphs_{};
  int first_row_ = 1;
  int row_count_ = kRows;
  Frame shown_{};
  bool valid_ = false;
  int term_column_ = 0;  // 0: unknown
  int term_row_ = 0;     // the row of video memory the terminal's cursor is on
  Style style_{};
  bool style_known_ = false;
  CursorLook look_ = CursorLook::Underline;
  bool look_known_ = false;
};

}  // namespace platform
