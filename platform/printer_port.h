#pragma once
// The stand-in for the first parallel port (LPT1) and the BIOS printer
// status.  Where printing goes is the setting DIARY_PRINTER: a file (printed
// text is appended), a device such as /dev/usb/lp0, or "|" and a command
// that each print job is piped to.  Without it, printing is appended to
// printer.txt in the current directory.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace platform {

// Bits of the BIOS printer status byte.
namespace printer_status {
inline constexpr std::uint8_t kNotBusy = 0x80;
inline constexpr std::uint8_t kPaperOut = 0x20;
inline constexpr std::uint8_t kSelected = 0x10;
inline constexpr std::uint8_t kError = 0x08;
inline constexpr std::uint8_t kReady = kNotBusy | kSelected;
inline constexpr std::uint8_t kOffLine = kNotBusy;
inline constexpr std::uint8_t kOutOfPaper = kNotBusy | kPaperOut | kSelected;
inline constexpr std::uint8_t kBusy = kSelected;
}  // namespace printer_status

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::uint8_t StatusByte() = 0;
  // Sends bytes exactly as given; the first write of a job opens it.  A
  // failure stops the program with the run-time I/O error report.  Bytes
  // may wait in a buffer until the job ends.
  void Write(std::string_view bytes) {
    // Most writes are lines without a form feed: one memchr each.
    for (const char* at = bytes.data(); at != nullptr;) {
      at = static_cast<const char*>(std::memchr(at, '\f', static_cast<std::size_t>(bytes.data() + bytes.size() - at)));
      if (at != nullptr) {
        ++job_pages_;
        ++at;
      }
    }
    Send(bytes);
  }
  // Ends the job (the file is closed, the command gets its end of input)
  // and tells its pages: the form feeds written since it began.
  int EndJob() {
    Finish();
    return std::exchange(job_pages_, 0);
  }
  // Where printing goes as a person names it ("printer.txt", "|lp"), and
  // whether that is a command; empty when it is nothing to tell.
  virtual std::string Where() const { return {}; }
  virtual bool ToCommand() const { return false; }
  // Why the last StatusByte was not ready, in the system's words, with the
  // destination ("/nonexistent/x.txt: No such file or directory"); empty
  // when it was ready or nothing is known.
  virtual std::string NotReadyReason() const { return {}; }

 protected:
  virtual void Send(std::string_view bytes) = 0;
  virtual void Finish() = 0;

 private:
  int job_pages_ = 0;
};

PrinterPort& CurrentPrinter();

// The directory the program was started in, when it went into its data
// folder from there: a relative path of DIARY_PRINTER, and printer.txt, are
// named from it.  Empty (as at start): from the current directory.
void SetStartDirectory(std::string directory);
// nullptr puts back the printer of the DIARY_PRINTER setting.
void SetPrinter(PrinterPort* port);

inline constexpr std::string_view kDefaultPrinterFile = "printer.txt";

// "screen" or "screen:DEST": printing is shown on the screen, page by page,
// and from there may be sent to DEST (a file, a device or "|command").
inline constexpr std::string_view kScreenDestination = "screen";

struct PrinterDestination {
  enum class Kind { Path, Command, Screen };
  Kind kind = Kind::Path;
  std::string target;  // the path, the command without its "|", or the screen's DEST (may be empty)

  static PrinterDestination Parse(std::string_view setting);
  static PrinterDestination FromEnvironment();
  std::string Name() const {
    switch (kind) {
      case Kind::Command:
        return "|" + target;
      case Kind::Screen:
        return target.empty() ? std::string(kScreenDestination) : std::string(kScreenDestination) + ":" + target;
      case Kind::Path:
        break;
    }
    return target;
  }
};

// What a job printed to the screen holds: the bytes in a file of the
// program's own (unlinked: it goes with the program) and where each page
// starts, so that a report of any length is shown without being held in
// memory.
struct Printout {
  int fd = -1;
  std::uint64_t size = 0;
  std::vector<std::uint64_t> page_starts;  // the first at 0
};

// The printer of "screen": each job is kept as a Printout for the viewer
// (printing/printout_viewer.h) to show when the job ends.
class ScreenPrinter final : public PrinterPort {
 public:
  explicit ScreenPrinter(std::string send_to) : send_to_(std::move(send_to)) {}
  ~ScreenPrinter() override;
  ScreenPrinter(const ScreenPrinter&) = delete;
  ScreenPrinter& operator=(const ScreenPrinter&) = delete;

  std::uint8_t StatusByte() override;
  void Send(std::string_view bytes) override;
  void Finish() override;
  // The job just ended, once; nothing when there is none.
  std::optional<Printout> TakePrintout();
  // Where P in the viewer sends the printout; empty: nowhere.
  const std::string& SendTo() const { return send_to_; }

 private:
  std::string send_to_;
  Printout job_;
  bool ended_ = false;
};

// How long a print command may take its input and finish, together.
inline constexpr std::chrono::milliseconds kCommandTimeLimit{30000};

class LinePrinter final : public PrinterPort {
 public:
  // A command that is not done within time_limit of its start is ended
  // (SIGTERM, then SIGKILL) and counts as a printer fault; so does a FIFO
  // or device that takes nothing for time_limit.
  explicit LinePrinter(PrinterDestination destination, std::chrono::milliseconds time_limit = kCommandTimeLimit)
      : destination_(std::move(destination)), time_limit_(time_limit) {}
  ~LinePrinter() override;
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;

  std::uint8_t StatusByte() override;
  void Send(std::string_view bytes) override;
  void Finish() override;
  std::string Where() const override { return destination_.Name(); }
  bool ToCommand() const override { return destination_.kind == PrinterDestination::Kind::Command; }
  std::string NotReadyReason() const override { return not_ready_; }

 private:
  using Clock = std::chrono::steady_clock;

  void Open();
  void Drain();
  // Writes to a destination that may not take the bytes at once, waiting
  // for room until the command's deadline, or while the destination takes
  // some within each time_limit_ (progress_extends).
  void WriteWithin(std::string_view bytes, bool progress_extends);
  // Waits for the command until its deadline; its exit status, or nothing
  // when it was ended for taking too long.
  std::optional<int> AwaitCommand();
  void EndCommand();
  [[noreturn]] void Fail(int error);

  PrinterDestination destination_;
  std::string not_ready_;
  std::chrono::milliseconds time_limit_;
  Clock::time_point deadline_{};
  std::string pending_;
  int fd_ = -1;               // the job's; a file's or device's from the check that found it ready
  bool job_written_ = false;  // bytes of the job went out through fd_
  pid_t child_ = -1;
};

}  // namespace platform
