#pragma once
// The line editor under every input field.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/field_options.h"

namespace console {

enum class FieldKind { Text, YesNo, Integer, Real, Digits };

// Where a field really goes: moved or narrowed so that it stays on its row.
struct FieldGeometry {
  int column;
  int row;
  int width;
};
FieldGeometry FitField(int column, int row, int width);

// The field's text (or one mask character per character) padded to its
// width, in the field colours.
void ShowField(Console& con, const FieldGeometry& field, std::string_view text, bool masked);

// The row where a field's messages appear: below it, or above on row 25.
int MessageRow(int field_row);

// What an edit gives: the accepted text, or the original after Esc, and
// the key that ended it.
struct Edited {
  std::string text;
  std::uint8_t key = 0;
};
Edited EditLine(Console& con, int column, int row, int width, FieldKind kind, std::string_view text,
                const FieldOptions& options, bool masked = false);

}  // namespace console
