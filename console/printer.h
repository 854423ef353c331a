#pragma once
// Printing as the reports do it: the status check before a report, then
// text lines ended by CR LF and pages ended by a form feed and a line end.
#include <cstdint>
#include <string_view>

namespace console {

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

void PrintText(std::string_view text);  // exactly these bytes
void PrintLine(std::string_view text = {});  // text, CR, LF
void PrintPageEnd();                    // form feed, CR, LF
void EndPrintJob();

}  // namespace console
