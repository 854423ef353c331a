/*
 * Sends report text to the current printer and closes each job with word of where it went. A
 * report calls PrintText, PrintLine and PrintPageEnd as it goes, which also lets the screen
 * repaint, and then EndPrintJob. That opens the viewer for a printout meant for the screen; other
 * jobs leave a note on the status line or in a list for TakeNotesAfterTheRun.
 */
#include "printing/printer.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "console/status_line.h"
#include "printing/printout_viewer.h"

#include "platform/device.h"
#include "platform/printer_port.h"

namespace printing {

// Ready needs all four bits right. Otherwise the order decides: out of paper and deselected
// together report out of paper, and an error bit on a selected, idle printer falls through to the
// I/O error.
int PrinterStatusOf(std::uint8_t status) {
  using namespace platform::printer_status;
  constexpr std::uint8_t kBits = kNotBusy | kPaperOut | kSelected | kError;
  if ((status & kBits) == (kNotBusy | kSelected)) return kPrinterReady;
  if (status & kPaperOut) return kPrinterOutOfPaper;
  if (!(status & kSelected)) return kPrinterOffLine;
  if (!(status & kNotBusy)) return kPrinterBusy;
  return kPrinterIoError;
}

int PrinterStatus() { return PrinterStatusOf(platform::CurrentPrinter().StatusByte()); }

void PrintText(std::string_view text) {
  platform::CurrentPrinter().Write(text);
  platform::CurrentDevice().Poll();  // printing is long work: keep the screen current
}

void PrintLine(std::string_view text) {
  platform::PrinterPort& printer = platform::CurrentPrinter();
  // The line and its CR LF in one write: a report is mostly lines of 80.
  char line[256];
  // A text of 254 characters just fits with its CR LF; a longer one goes out uncut in two writes.
  if (text.size() + 2 <= sizeof line) {
    std::copy(text.begin(), text.end(), line);
    line[text.size()] = '\r';
    line[text.size() + 1] = '\n';
    printer.Write(std::string_view(line, text.size() + 2));
  } else {
    printer.Write(text);
    printer.Write("\r\n");
  }
  platform::CurrentDevice().Poll();
}

void PrintPageEnd() { PrintText("\f\r\n"); }

void EndPrintJob(console::Console& con, JobNote note, std::string_view amount) {
  // The job may now wait for a print command: its progress text is seen meanwhile.
  platform::CurrentDevice().Show();
  platform::PrinterPort& printer = platform::CurrentPrinter();
  const int pages = printer.EndJob();
  // Printed to the screen: shown now, from where the printing was asked.
  if (auto* screen = dynamic_cast<platform::ScreenPrinter*>(&printer)) {
    // The descriptor in a taken printout is closed here once the viewer returns. Screen jobs leave
    // no note, even with nothing to view.
    if (std::optional<platform::Printout> printout = screen->TakePrintout()) {
      ViewPrintout(con, *printout, screen->SendTo());
      ::close(printout->fd);
    }
    return;
  }
  const std::string where = printer.Where();
  if (where.empty()) return;
  // The caller's amount wins over the page count; with neither, the note names just the place.
  std::string text = JobDoneText(where, printer.ToCommand(),
                                 !amount.empty() ? std::string(amount)
                                 : pages > 0     ? PagesText(pages)
                                                 : "");
  if (note == JobNote::AfterTheRun) {
    con.notes_after_the_run.push_back(std::move(text));
  } else {
    console::SetStatus(con, console::StatusKind::kPrinted, std::move(text));
  }
}

// For example "printed to LPT1: 3 pages", or "printed to LPT1" when the amount is empty.
std::string JobDoneText(std::string_view where, bool command, std::string_view amount) {
  std::string text = (command ? "sent to " : "printed to ") + std::string(where);
  if (!amount.empty()) text += ": " + std::string(amount);
  return text;
}

std::string PagesText(int pages) { return std::to_string(pages) + (pages == 1 ? " page" : " pages"); }

std::vector<std::string> TakeNotesAfterTheRun(console::Console& con) {
  // Leaves the list empty, so each note is handed out once.
  return std::exchange(con.notes_after_the_run, {});
}

void ShowPrinterReason(console::Console& con) {
  console::SetStatus(con, console::StatusKind::kPrinterReason, platform::CurrentPrinter().NotReadyReason());
}

void ForgetPrinterReason(console::Console& con) { console::ClearStatus(con, console::StatusKind::kPrinterReason); }

}  // namespace printing
