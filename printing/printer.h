#pragma once
// Layer printing: the printed text and its status; includes console/, platform/ and base/ only.
// Printing as the reports do it: the status check before a report, then
// text lines ended by CR LF and pages ended by a form feed and a line end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "console/console.h"

namespace printing {

// PrinterStatus results.
inline constexpr int kPrinterReady = 0;
inline constexpr int kPrinterOutOfPaper = 1;
inline constexpr int kPrinterOffLine = 2;
inline constexpr int kPrinterBusy = 3;
inline constexpr int kPrinterIoError = 4;

// The five outcomes of a BIOS printer status byte.
int PrinterStatusOf(std::uint8_t status);
// The status of the printer now.
int PrinterStatus();

void PrintText(std::string_view text);       // exactly these bytes
void PrintLine(std::string_view text = {});  // text, CR, LF
void PrintPageEnd();                         // form feed, CR, LF

// Where the end of a job is told ("printed to printer.txt: 3 pages", "sent
// to |lp: 3 pages"): on row 25 of the screen the person comes back to, or,
// for a screen that hands back a screen exactly as it was, on the terminal
// once the program has ended.
// How much was printed is the job's pages, or `amount` where it is given
// ("12 labels").
enum class JobNote { OnRow25, AfterTheRun };
void EndPrintJob(console::Console& con, JobNote note = JobNote::OnRow25, std::string_view amount = {});
// The line that says where a job went: "printed to WHERE: AMOUNT", or
// "sent to" for a command; without an amount, the destination alone.
std::string JobDoneText(std::string_view where, bool command, std::string_view amount);
// "3 pages", "1 page".
std::string PagesText(int pages);
// The notes kept for after the run, a line each, taken once.
std::vector<std::string> TakeNotesAfterTheRun(console::Console& con);

// After "printer error...": row 25 gives the system's reason until the
// question it belongs to is over.
void ShowPrinterReason(console::Console& con);
void ForgetPrinterReason(console::Console& con);

}  // namespace printing
