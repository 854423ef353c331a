#include "console/printer.h"

#include <string>

#include "platform/device.h"
#include "platform/printer_port.h"

namespace console {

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
  printer.Write(text);
  printer.Write("\r\n");
  platform::CurrentDevice().Poll();
}

void PrintPageEnd() { PrintText("\f\r\n"); }

void EndPrintJob() {
  // The job may now wait for a print command: its progress text is seen meanwhile.
  platform::CurrentDevice().Show();
  platform::CurrentPrinter().EndJob();
}

}  // namespace console
