/*
 * Edits one field in place, from fitting it on the screen to returning its text and last key.
 * EditLine works on a copy of the original cut to the field's width: typed characters above 127 go
 * straight to Type, end keys stop the loop, and other keys go to Act, which passes what it does
 * not know to Type. The field is redrawn after each key that does not end it through the end keys,
 * and a cancelled edit returns the original text.
 */
#include "console/line_editor.h"

#include "console/console.h"
#include "console/field_look.h"
#include "console/key_reader.h"
#include "console/screen.h"

namespace console {

namespace {

bool IsDigit(std::uint8_t k) { return k >= '0' && k <= '9'; }

// high: a typed character of the code page above 127, which only text takes.
bool Accepts(FieldKind kind, std::uint8_t k, bool high, int cursor, const std::string& text) {
  // 255 stays out because it is the code for a character not taken as one.
  if (high) return kind == FieldKind::Text && k <= 254;
  switch (kind) {
    case FieldKind::Text:
      return k >= 32 && k <= 126;
    case FieldKind::YesNo:
      return k == 'Y' || k == 'N';
    case FieldKind::Integer:
      return IsDigit(k) || ((k == '+' || k == '-') && cursor == 1);
    case FieldKind::Real:
      // A second point is refused wherever the cursor stands, even on the point already there.
      return IsDigit(k) || ((k == '+' || k == '-') && cursor == 1) || (k == '.' && text.find('.') == std::string::npos);
    case FieldKind::Digits:
      return IsDigit(k);
  }
  return false;
}

}  // namespace

// The order matters, as each step may undo the range of the one before. Column 70 with width 20
// moves to column 60; column 5 with width 100 goes to -20, then to 1, and the width is cut to 80.
FieldGeometry FitField(int column, int row, int width) {
  // A width of 0 is a field that shows nothing: the pause of the reference screens.
  FieldGeometry g{column, row, width < 0 ? 0 : width};
  if (g.column == 0) g.column = 2;
  if (g.row < 1 || g.row > 25) g.row = 2;
  if (g.column + g.width > 80) g.column = 80 - g.width;
  if (g.column < 1 || g.column > 80) g.column = 1;
  if (g.column + g.width > 81) g.width = 81 - g.column;
  return g;
}

void ShowField(Console& con, const FieldGeometry& field, std::string_view text, bool masked) {
  std::string shown;
  for (int i = 0; i < field.width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at < text.size()) {
      shown += masked ? static_cast<char>(kMaskCharacter) : text[at];
    } else {
      shown += static_cast<char>(kPadCharacter);
    }
  }
  WriteAt(field.column, field.row, FieldForeground(con), FieldBackground(con), shown);
}

// The row below the field, or the one above when the field is on the last row.
int MessageRow(int field_row) { return field_row == 25 ? 24 : field_row + 1; }

namespace {

// A field being edited: its text, the cursor in it and the insert mode.
struct Editing {
  Console& con;
  const FieldGeometry field;
  const FieldKind kind;
  const bool masked;
  std::string text;
  // Counts from 1, so the character under it is text[cursor - 1]. It may stand one past the text,
  // but not past the field's width.
  int cursor = 1;
  bool insert = false;

  int Length() const { return static_cast<int>(text.size()); }

  void Show() const {
    ShowField(con, field, text, masked);
    MoveCursor(field.column + cursor - 1, field.row);
  }

  // A typed character, at the cursor; true when it ends the field (a yes/no
  // field takes one).
  bool Type(std::uint8_t k, bool high) {
    if (field.width == 0 || !Accepts(kind, k, high, cursor, text)) {
      ErrorBeep();
      return false;
    }
    if (insert) {
      // A full field drops the character in insert mode without a beep.
      if (Length() >= field.width) return false;
      text.insert(static_cast<std::size_t>(cursor - 1), 1, static_cast<char>(k));
    } else if (cursor <= Length()) {
      text[static_cast<std::size_t>(cursor - 1)] = static_cast<char>(k);
    } else {
      text += static_cast<char>(k);
    }
    // In the last position the cursor stays, so further typing replaces the last character: with
    // width 3, x typed on the c of "abc" gives "abx".
    if (cursor < field.width) ++cursor;
    return kind == FieldKind::YesNo;
  }

  enum class Outcome { kGoOn, kAccepted, kCancelled };

  // A key that is not one of the field's end keys.
  Outcome Act(std::uint8_t k) {
    switch (k) {
      case key::kLeft:
      case key::kMouseLeft:
        if (cursor > 1) --cursor;
        break;
      case key::kRight:
      case key::kMouseRight:
        if (cursor < field.width && cursor <= Length()) ++cursor;
        break;
      case key::kUp:
      case key::kDown:
      case key::kEnter:
        // These accept the text even when the screen's end keys do not include them.
        return Outcome::kAccepted;
      case key::kEsc:
        return Outcome::kCancelled;
      case key::kHome:
        cursor = 1;
        break;
      case key::kEnd:
        // Just after the text, or on the last position when the text fills the field: with width
        // 10, "abc" gives 4 and ten characters give 10.
        if (cursor < field.width) cursor = Length() < field.width ? Length() + 1 : field.width;
        break;
      case key::kIns:
        if (kind == FieldKind::YesNo) break;
        insert = !insert;
        if (insert) {
          CursorInsert(con);
        } else {
          CursorNormal(con);
        }
        break;
      case key::kDel:
        if (cursor <= Length()) text.erase(static_cast<std::size_t>(cursor - 1), 1);
        break;
      case key::kBackspace:
        if (cursor > 1) {
          text.erase(static_cast<std::size_t>(cursor - 2), 1);
          --cursor;
        }
        break;
      case key::kAltD:
        text.clear();
        cursor = 1;
        break;
      case key::kMouseUp:
      case key::kMouseDown:
        // Caught here so that mouse movement does not reach Type, which would beep.
        break;
      default:
        if (Type(k, false)) return Outcome::kAccepted;
        break;
    }
    return Outcome::kGoOn;
  }
};

}  // namespace

Edited EditLine(Console& con, int column, int row, int width, FieldKind kind, std::string_view original,
                const FieldOptions& options, bool masked) {
  const FieldGeometry field = FitField(column, row, width);
  Editing e{con, field, kind, masked, std::string(original.substr(0, static_cast<std::size_t>(field.width)))};
  e.cursor = con.cursor_at_start || field.width == 0 ? 1 : (e.Length() < field.width ? e.Length() + 1 : e.Length());

  const platform::CursorState saved_cursor = SavedCursor();
  CursorNormal(con);
  e.Show();

  bool accepted = false;
  std::uint8_t k = 0;
  for (;;) {
    const KeyPress press = ReadKeyPress(con);
    // Takes the raw code, since Key() would turn characters above 127 into 255; the character flag
    // then tells them from the mouse and extended keys sharing their codes.
    k = press.code;
    if (press.character && k >= 128) {  // é, ü, £ ...: never a key of the editor
      const bool ends = e.Type(k, true);
      e.Show();
      if (ends) {
        accepted = true;
        break;
      }
      continue;
    }
    // Done before the tests below, as Accepts knows only the capitals Y and N.
    if (kind == FieldKind::YesNo && k >= 'a' && k <= 'z') k = static_cast<std::uint8_t>(k - 'a' + 'A');
    if (options.end_keys.test(k)) {
      // Esc cancels even when it is one of the end keys.
      accepted = k != key::kEsc;
      break;
    }
    const Editing::Outcome outcome = e.Act(k);
    e.Show();
    if (outcome != Editing::Outcome::kGoOn) {
      accepted = outcome == Editing::Outcome::kAccepted;
      break;
    }
  }

  // A cancelled field gets the whole original back, including any part beyond the width.
  Edited result{accepted ? e.text : std::string(original), k};
  ShowField(con, field, result.text, masked);
  RestoreCursor(saved_cursor);
  return result;
}

}  // namespace console
