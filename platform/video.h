#pragma once
// The stand-in for PC text video memory: 80 x 25 cells of (character,
// attribute) in code page 437, plus the hardware cursor.  The console toolkit
// writes and reads it directly; the terminal presents it.
#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend constexpr bool operator==(Cell, Cell) = default;
};

struct Frame {
  std::array<Cell, kColumns * kRows> cells{};
  // column 1..80, row 1..25
  Cell& At(int column, int row) { return cells[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells[Index(column, row)]; }
  static constexpr std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
  }
};

// Cursor shape as the start and end scan lines of the PC cursor.
struct CursorState {
  int column = 1;
  int row = 1;
  std::uint8_t start = 6;
  std::uint8_t end = 7;
  friend constexpr bool operator==(CursorState, CursorState) = default;
};

enum class CursorLook { Underline, Block, Hidden };

// Start line with bit 5 set, or a start below the end line, hides the cursor;
// a shape of one or two lines is an underline, anything taller a block.
constexpr CursorLook LookOf(std::uint8_t start, std::uint8_t end) {
  if ((start & 0x20) != 0 || start > end) return CursorLook::Hidden;
  return end - start <= 1 ? CursorLook::Underline : CursorLook::Block;
}

struct VideoMemory {
  Frame frame;
  CursorState cursor;
  // Row 25 holds a line the person must see wherever the cursor is: a
  // terminal of 24 rows then shows rows 2 to 25.
  bool bottom_row_wanted = false;
};

// The one screen of the program.
VideoMemory& Video();

inline bool OnScreen(int column, int row) { return column >= 1 && column <= kColumns && row >= 1 && row <= kRows; }

}  // namespace platform
