/*
 * Shows a stored printout on the full screen, lets a person move through it and search it, and
 * sends it on to a printer. One loop draws the view, waits for a key and acts on it until a key
 * that leaves. Only the page in view is kept, split into lines; other pages are read from the file
 * when they are needed. Page, line and side positions count from 0, and the status row adds one.
 * The printout is only borrowed, so it and its open file must outlast the view.
 */
#include "printing/printout_viewer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "console/field_options.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "platform/device.h"
#include "platform/io_error.h"
#include "platform/video.h"
#include "printing/printer.h"

namespace printing {

namespace {

constexpr int kStatusRow = platform::kRows;
constexpr int kSideStep = 8;
constexpr std::size_t kSearchWidth = 40;

// The bytes of a page, read when it is shown: the printout stays in its file.
std::string ReadRange(int fd, std::uint64_t from, std::uint64_t to) {
  // `to` must not be below `from`: the difference is unsigned and would wrap to an enormous size.
  std::string bytes(static_cast<std::size_t>(to - from), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(from + done));
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 bytes, the file ending before `to`, counts as a failure too: asking again would
    // never fill the rest.
    if (n <= 0) platform::RunTimeIoError(platform::dos_error::kDeviceReadFault, "screen");
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

// A page's lines: CR LF ends a line, a form feed ends the page.
std::vector<std::string> LinesOf(std::string_view bytes) {
  // For example "ab", CR LF, CR LF, form feed gives two lines, "ab" and an empty one: a blank line
  // inside the page is kept, while the remainder holding only the form feed becomes empty and is
  // dropped.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::erase(line, '\f');
    if (!(last && line.empty())) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

class Viewer {
 public:
  // The text takes the rows just above the status row, one fewer than the device shows. With the
  // status row at 25 and 24 visible rows, that is 23 rows of text, from row 2 to row 24.
  Viewer(console::Console& run_console, const platform::Printout& printout, std::string send_to)
      : con(run_console),
        p_(printout),
        send_to_(std::move(send_to)),
        text_rows_(platform::CurrentDevice().VisibleRows() - 1),
        first_row_(kStatusRow - text_rows_) {
    Load(0);
  }

  void Run() {
    for (;;) {
      Draw();
      const std::uint8_t k = console::ReadKeyCode(con);
      // Cleared only once a key has come, so a message stays up for one drawing and the usual
      // status then returns.
      message_.clear();
      if (console::LeavesScreen(k)) return;
      Act(k);
    }
  }

 private:
  int Pages() const { return static_cast<int>(p_.page_starts.size()); }
  std::vector<std::string> PageLines(int page) const {
    const auto at = static_cast<std::size_t>(page);
    // A page ends where the next one starts, the last at the end of the printout.
    const std::uint64_t end = at + 1 < p_.page_starts.size() ? p_.page_starts[at + 1] : p_.size;
    return LinesOf(ReadRange(p_.fd, p_.page_starts[at], end));
  }
  // Every change of page comes through here. The number asked for is clamped, so End in a printout
  // without pages, which asks for -1, gives page 0 with no lines. The side position stays, but
  // top_ returns to 0, so a caller wanting another row sets it afterwards.
  void Load(int page) {
    if (page != page_) found_page_ = -1;
    page_ = std::clamp(page, 0, std::max(0, Pages() - 1));
    lines_ = Pages() > 0 ? PageLines(page_) : std::vector<std::string>{};
    top_ = 0;
  }
  // The highest top_ that still fills the screen: 66 lines on 24 rows give 42, and a page that
  // fits gives 0.
  int LastTop() const { return std::max(0, static_cast<int>(lines_.size()) - text_rows_); }

  void Act(std::uint8_t k) {
    switch (k) {
      case console::key::kUp:
      case console::key::kMouseUp:
        if (top_ > 0) {
          --top_;
        } else if (page_ > 0) {
          Load(page_ - 1);
          // Going up over a page's start shows the end of the page before, so the lines pass
          // without a jump.
          top_ = LastTop();
        }
        break;
      case console::key::kDown:
      case console::key::kMouseDown:
        if (top_ < LastTop()) {
          ++top_;
        } else if (page_ + 1 < Pages()) {
          Load(page_ + 1);
        }
        break;
      case console::key::kPgDn:
        if (page_ + 1 < Pages()) Load(page_ + 1);
        break;
      case console::key::kPgUp:
        if (page_ > 0) Load(page_ - 1);
        break;
      case console::key::kHome:
        Load(0);
        break;
      case console::key::kEnd:
        Load(Pages() - 1);
        break;
      case console::key::kLeft:
        left_ = std::max(0, left_ - kSideStep);
        break;
      case console::key::kRight:
        // Stops once the widest line's end is in view: with 90 characters on 80 columns, left_
        // goes 0, 8, 16 and no further.
        if (Widest() > left_ + platform::kColumns) left_ += kSideStep;
        break;
      case '/':
        AskSearch();
        break;
      case 'n':
      case 'N':
        Search();
        break;
      case 'p':
      case 'P':
        Print();
        break;
      default:
        break;
    }
  }

  int Widest() const {
    std::size_t widest = 0;
    for (const std::string& l : lines_) widest = std::max(widest, l.size());
    return static_cast<int>(widest);
  }

  void AskSearch() {
    console::WriteAt(1, kStatusRow, 15, console::ByDisplay(con, 1, 0), "/" + std::string(platform::kColumns - 1, ' '));
    // Typed into a copy, so leaving the field or emptying it keeps the former text for n.
    std::string text = search_;
    const console::FieldEnd end = console::ReadText(con, 2, kStatusRow, kSearchWidth, text, {console::kAcceptKeys});
    if (end.Step() == console::StepEnd::Leave || text.empty()) return;
    search_ = text;
    Search();
  }

  // Forward from the line after the one found last on this page, else from
  // the top row, over every page after it; the line found comes into view.
  void Search() {
    if (search_.empty()) return;
    const int start = found_page_ == page_ ? found_line_ + 1 : top_;
    for (int page = page_, from = start; page < Pages(); ++page, from = 0) {
      // Other pages are split here without Load, so a search that finds nothing leaves the view
      // where it was.
      const std::vector<std::string> lines = page == page_ ? lines_ : PageLines(page);
      for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)].find(search_) == std::string::npos) continue;
        if (page != page_) Load(page);
        top_ = std::min(i, LastTop());
        // Must follow Load, which forgets the line found when the page changes.
        found_page_ = page;
        found_line_ = i;
        return;
      }
    }
    message_ = "not found: " + search_;
  }

  void Print() {
    const platform::PrinterDestination to = platform::PrinterDestination::Parse(send_to_);
    // A destination that is itself the screen is refused like an empty one, as the printout is
    // already there.
    if (send_to_.empty() || to.kind == platform::PrinterDestination::Kind::Screen) {
      message_ = "nowhere to print: set DIARY_PRINTER=screen:DEST (a file, a device or |command)";
      return;
    }
    platform::LinePrinter printer(to);
    if (PrinterStatusOf(printer.StatusByte()) != kPrinterReady) {
      message_ = "printer error: " + printer.NotReadyReason();
      return;
    }
    // The file's own bytes are sent, not the split lines, so line ends and form feeds reach the
    // printer. A printout of 150000 bytes goes in pieces of 65536, 65536 and 18928, and the single
    // EndJob after them keeps it one job.
    constexpr std::uint64_t kPiece = 1 << 16;
    for (std::uint64_t at = 0; at < p_.size; at += kPiece)
      printer.Write(ReadRange(p_.fd, at, std::min(p_.size, at + kPiece)));
    printer.EndJob();
    message_ = JobDoneText(to.Name(), to.kind == platform::PrinterDestination::Kind::Command, PagesText(Pages()));
  }

  void Draw() {
    const std::uint8_t text_attr = console::TextAttribute(7, 0);
    for (int row = 0; row < text_rows_; ++row) {
      const std::size_t line = static_cast<std::size_t>(top_ + row);
      const std::string_view text = line < lines_.size() ? std::string_view(lines_[line]) : std::string_view();
      for (int column = 1; column <= platform::kColumns; ++column) {
        const std::size_t at = static_cast<std::size_t>(left_ + column - 1);
        // Every cell is written, blanks past the text included, so nothing of the former view is
        // left behind.
        console::PutCell(column, first_row_ + row, at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ',
                         text_attr);
      }
    }
    std::string status = message_;
    if (status.empty()) {
      status = "page " + std::to_string(page_ + 1) + " of " + std::to_string(std::max(1, Pages())) + "  line " +
               std::to_string(top_ + 1) + "  PgDn PgUp Home End  / search  P print  Esc back";
    }
    // Cut or padded to the exact width, so a long message cannot run over and a short one covers
    // the old row.
    status.resize(platform::kColumns, ' ');
    console::WriteAt(1, kStatusRow, 15, console::ByDisplay(con, 1, 0), status);
    console::MoveCursor(1, kStatusRow);
    console::ScreenWritten();
  }

  console::Console& con;
  const platform::Printout& p_;
  std::string send_to_;
  // Has to stay declared before first_row_, which is computed from it: members are initialized in
  // the order of declaration.
  int text_rows_;
  int first_row_;
  int page_ = 0;
  int top_ = 0;
  int left_ = 0;
  std::vector<std::string> lines_;
  std::string search_;
  // -1 matches no page, so the next search starts from the top row.
  int found_page_ = -1;
  int found_line_ = -1;
  std::string message_;
};

}  // namespace

void ViewPrintout(console::Console& con, const platform::Printout& printout, const std::string& send_to) {
  // The whole screen is the viewer's; it comes back as it was.
  const platform::VideoMemory saved = platform::Video();
  // Set after the copy is taken, so putting the copy back also undoes this.
  platform::Video().bottom_row_wanted = true;
  console::CursorHidden();
  Viewer(con, printout, send_to).Run();
  platform::Video() = saved;
  console::ScreenWritten();
}

}  // namespace printing
