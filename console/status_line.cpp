/*
 * Keeps one text for each kind of status and draws the highest-ranking one on row 25 before a key
 * is awaited. The text last drawn is remembered in status.shown, and comparing it with the row
 * tells whether the row still holds it. The printed text goes away after the key that followed its
 * showing; the others stay until cleared or replaced.
 */
#include "console/status_line.h"

#include <array>

#include "console/console.h"
#include "console/screen.h"
#include "platform/video.h"

namespace console {

namespace {

constexpr int kRow = platform::kRows;

std::string& TextOf(Console& con, StatusKind kind) { return con.status.texts[static_cast<std::size_t>(kind)]; }

// The text row 25 holds, trailing blanks left out.
std::string RowText() {
  std::string text;
  for (int column = 1; column <= platform::kColumns; ++column) text += static_cast<char>(CellAt(column, kRow).ch);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// With nothing shown, this is true for a blank row.
bool RowIsOurs(Console& con) { return RowText() == con.status.shown; }

void Draw(Console& con, const std::string& text, int foreground, int background) {
  std::string padded = text.substr(0, platform::kColumns);
  padded.resize(platform::kColumns, ' ');
  WriteAt(1, kRow, foreground, background, padded);
  // Cut and trimmed just as RowText trims the row; otherwise a text with trailing blanks would
  // never match it.
  con.status.shown = text.substr(0, platform::kColumns);
  con.status.shown.erase(con.status.shown.find_last_not_of(' ') + 1);
  platform::Video().bottom_row_wanted = !con.status.shown.empty();
}

void Blank(Console& con) {
  if (con.status.shown.empty()) return;
  // If something else has since been written on the row, it stays, and only the memory of our text
  // is dropped.
  if (RowIsOurs(con)) WriteAt(1, kRow, 7, ByDisplay(con, 1, 0), std::string(platform::kColumns, ' '));
  con.status.shown.clear();
  platform::Video().bottom_row_wanted = false;
}

}  // namespace

void SetStatus(Console& con, StatusKind kind, std::string text) {
  TextOf(con, kind) = std::move(text);
  if (kind == StatusKind::kPrinted) con.status.printed_seen = false;
  // The waiting text is drawn at once; the other kinds appear at the next StatusBeforeKey.
  if (kind == StatusKind::kWaiting) {
    Draw(con, TextOf(con, kind), 15, ByDisplay(con, 4, 0));
    ScreenWritten();
  }
}

void ClearStatus(Console& con, StatusKind kind) {
  TextOf(con, kind).clear();
  if (con.status.shown.empty() || !RowIsOurs(con)) return;
  Blank(con);
  // Clearing one kind can uncover a lower one, such as a printed text behind a printer reason.
  StatusBeforeKey(con);  // what is left, if anything
  ScreenWritten();
}

void StatusBeforeKey(Console& con) {
  const std::string& waiting = TextOf(con, StatusKind::kWaiting);
  const std::string& reason = TextOf(con, StatusKind::kPrinterReason);
  const std::string& printed = TextOf(con, StatusKind::kPrinted);
  const std::string& text = !waiting.empty() ? waiting : !reason.empty() ? reason : printed;
  if (text.empty()) return;
  // Only over a blank row or over itself: row 25 may hold another's con.status.
  if (!(RowText().empty() || RowIsOurs(con))) return;
  // The addresses are compared, not the words, so an equal text of another kind is not taken for
  // the printed one.
  if (&text == &printed) {
    Draw(con, text, 15, ByDisplay(con, 1, 0));
    con.status.printed_seen = true;
  } else {
    Draw(con, text, 15, ByDisplay(con, 4, 0));
  }
}

void StatusAfterKey(Console& con) {
  // A printed text that never reached the row has not been seen, so it is kept for a later key.
  if (!con.status.printed_seen) return;
  TextOf(con, StatusKind::kPrinted).clear();
  con.status.printed_seen = false;
  if (TextOf(con, StatusKind::kPrinterReason).empty() && TextOf(con, StatusKind::kWaiting).empty()) Blank(con);
}

}  // namespace console
