#pragma once
// The line editor under every input field.
#include <string>
#include <string_view>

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
void ShowField(const FieldGeometry& field, std::string_view text, bool masked);

// The row where a field's messages appear: below it, or above on row 25.
int MessageRow(int field_row);

// Edits text in a field and returns the accepted text, or text itself when
// the field was left with Esc.  The ending key is left in LastKey.
std::string EditLine(int column, int row, int width, FieldKind kind, std::string_view text, bool masked = false);

}  // namespace console
