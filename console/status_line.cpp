#include "console/status_line.h"

#include <array>

#include "console/screen.h"
#include "platform/video.h"

namespace console {

namespace {

constexpr int kRow = platform::kRows;

// The run's status line: the texts of each kind and what row 25 shows of them.
struct Line {
  std::array<std::string, 3> texts;  // by StatusKind
  std::string shown;                 // the text drawn on row 25, empty: none
  bool printed_seen = false;
};
Line line;

std::string& TextOf(StatusKind kind) { return line.texts[static_cast<std::size_t>(kind)]; }

// The text row 25 holds, trailing blanks left out.
std::string RowText() {
  std::string text;
  for (int column = 1; column <= platform::kColumns; ++column) text += static_cast<char>(CellAt(column, kRow).ch);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool RowIsOurs() { return RowText() == line.shown; }

void Draw(const std::string& text, int foreground, int background) {
  std::string padded = text.substr(0, platform::kColumns);
  padded.resize(platform::kColumns, ' ');
  WriteAt(1, kRow, foreground, background, padded);
  line.shown = text.substr(0, platform::kColumns);
  line.shown.erase(line.shown.find_last_not_of(' ') + 1);
  platform::Video().bottom_row_wanted = !line.shown.empty();
}

void Blank() {
  if (line.shown.empty()) return;
  if (RowIsOurs()) WriteAt(1, kRow, 7, ByDisplay(1, 0), std::string(platform::kColumns, ' '));
  line.shown.clear();
  platform::Video().bottom_row_wanted = false;
}

}  // namespace

void SetStatus(StatusKind kind, std::string text) {
  TextOf(kind) = std::move(text);
  if (kind == StatusKind::kPrinted) line.printed_seen = false;
  if (kind == StatusKind::kWaiting) {
    Draw(TextOf(kind), 15, ByDisplay(4, 0));
    ScreenWritten();
  }
}

void ClearStatus(StatusKind kind) {
  TextOf(kind).clear();
  if (line.shown.empty() || !RowIsOurs()) return;
  Blank();
  StatusBeforeKey();  // what is left, if anything
  ScreenWritten();
}

void StatusBeforeKey() {
  const std::string& waiting = TextOf(StatusKind::kWaiting);
  const std::string& reason = TextOf(StatusKind::kPrinterReason);
  const std::string& printed = TextOf(StatusKind::kPrinted);
  const std::string& text = !waiting.empty() ? waiting : !reason.empty() ? reason : printed;
  if (text.empty()) return;
  // Only over a blank row or over itself: row 25 may hold another's line.
  if (!(RowText().empty() || RowIsOurs())) return;
  if (&text == &printed) {
    Draw(text, 15, ByDisplay(1, 0));
    line.printed_seen = true;
  } else {
    Draw(text, 15, ByDisplay(4, 0));
  }
}

void StatusAfterKey() {
  if (!line.printed_seen) return;
  TextOf(StatusKind::kPrinted).clear();
  line.printed_seen = false;
  if (TextOf(StatusKind::kPrinterReason).empty() && TextOf(StatusKind::kWaiting).empty()) Blank();
}

}  // namespace console
