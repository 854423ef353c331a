/*
 * Checks printing from the status byte down to the bytes that reach a file, device, FIFO or
 * command. A LinePrinter is made from a parsed setting, asked for its status, given bytes and told
 * where the job ends, and the tests then read back what arrived. Failures found by the status
 * check are a printer off line; failures after it end the program with a run-time error, so those
 * cases run in a child process through EXPECT_EXIT. Short time limits stand in for readers and
 * commands that stall.
 */
#include "printing/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/printer_port.h"
#include "support/fake_printer.h"

namespace {

namespace fs = std::filesystem;
using platform::LinePrinter;
using platform::PrinterDestination;
namespace bits = platform::printer_status;

using testing_support::FakePrinter;

TEST(PrinterStatus, OutcomesOfTheStatusByte) {
  struct Case {
    int status;
    int outcome;
  };
  // The cases fix an order of precedence. Bit 5 means out of paper whatever else is set, as in
  // 0xFF. Without it, a clear bit 4 is off line, even with bit 3 set (0x88); then a clear bit 7 is
  // busy (0x18); and only then does bit 3 make an I/O error (0x98). Bits 0 to 2 and 6 change
  // nothing: 0x91, 0x96 and 0xD0 are as ready as 0x90.
  const Case cases[] = {
      {0x90, printing::kPrinterReady},      {0xD0, printing::kPrinterReady},      {0x91, printing::kPrinterReady},
      {0x96, printing::kPrinterReady},      {0x80, printing::kPrinterOffLine},    {0x00, printing::kPrinterOffLine},
      {0x88, printing::kPrinterOffLine},    {0xB0, printing::kPrinterOutOfPaper}, {0xA0, printing::kPrinterOutOfPaper},
      {0x20, printing::kPrinterOutOfPaper}, {0xFF, printing::kPrinterOutOfPaper}, {0x10, printing::kPrinterBusy},
      {0x18, printing::kPrinterBusy},       {0x98, printing::kPrinterIoError},    {0xD8, printing::kPrinterIoError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printing::PrinterStatusOf(static_cast<std::uint8_t>(c.status)), c.outcome) << std::hex << c.status;
  }
}

class PrinterTest : public ::testing::Test {
 protected:
  console::Console con;  // the run's
  void SetUp() override {
    // The process number and the test's name keep tests that run at the same time out of each
    // other's folder.
    dir = fs::temp_directory_path() / ("printer-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The printer is set for the whole process, so it is taken away here before the next test can
    // print to it.
    platform::SetPrinter(nullptr);
    // This gives back the rights to the folder itself, not to those inside it; a test that locks a
    // subfolder has to unlock it.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(PrinterTest, LinesAndPagesGoOutExactly) {
  FakePrinter fake;
  fake.status = bits::kOutOfPaper;
  EXPECT_EQ(printing::PrinterStatus(), printing::kPrinterOutOfPaper);
  fake.status = bits::kReady;
  EXPECT_EQ(printing::PrinterStatus(), printing::kPrinterReady);
  printing::PrintLine("USER ID LIST");
  printing::PrintLine("\xC9\xCD\xBB");
  printing::PrintPageEnd();
  printing::EndPrintJob(con);
  // A line ends in CR LF and a page in a form feed with its own CR LF. The box characters go out
  // as their single bytes, without conversion.
  EXPECT_EQ(fake.printed, "USER ID LIST\r\n\xC9\xCD\xBB\r\n\f\r\n");
  EXPECT_EQ(fake.jobs, 1);
}

TEST(PrinterDestination, FromTheSetting) {
  EXPECT_EQ(PrinterDestination::Parse("").target, "printer.txt");
  EXPECT_EQ(PrinterDestination::Parse("").kind, PrinterDestination::Kind::Path);
  EXPECT_EQ(PrinterDestination::Parse("/dev/usb/lp0").target, "/dev/usb/lp0");
  const PrinterDestination command = PrinterDestination::Parse("|lp -d office");
  EXPECT_EQ(command.kind, PrinterDestination::Kind::Command);
  // The bar marks a command and is not part of the target; Name() puts it back.
  EXPECT_EQ(command.target, "lp -d office");
  EXPECT_EQ(command.Name(), "|lp -d office");
}

TEST_F(PrinterTest, FileIsAppendedJobAfterJob) {
  const fs::path file = dir / "out.txt";
  LinePrinter printer(PrinterDestination::Parse(file.string()));
  EXPECT_EQ(printer.StatusByte(), bits::kReady);
  printer.Write("line 1\r\n");
  printer.Write("\f\r\n");
  printer.EndJob();
  printer.Write("line 2\r\n");
  printer.EndJob();
  // The second job opens the file again and adds to it, so the first job's lines must still be
  // there.
  EXPECT_EQ(Contents(file), "line 1\r\n\f\r\nline 2\r\n");
  // The comparison is exact: a right for the group or for others would fail it.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write)
      << "printouts carry personal data";
}

TEST_F(PrinterTest, DeviceIsWrittenAndNeverCreated) {
  LinePrinter null_device(PrinterDestination::Parse("/dev/null"));
  EXPECT_EQ(null_device.StatusByte(), bits::kReady);
  null_device.Write("x\r\n");
  null_device.EndJob();
  LinePrinter missing(PrinterDestination::Parse("/dev/diary-no-such-printer"));
  // A missing file in an ordinary folder counts as ready and is created by the job, but a missing
  // name under /dev is off line.
  EXPECT_EQ(printing::PrinterStatusOf(missing.StatusByte()), printing::kPrinterOffLine);
  EXPECT_FALSE(fs::exists("/dev/diary-no-such-printer"));
}

TEST_F(PrinterTest, CommandGetsEachJobAsItsInput) {
  const fs::path file = dir / "piped.txt";
  // The command runs once for each job, so it has to append; with a single '>' the second job
  // would wipe out the first. The file is read right after EndJob, which therefore has to wait for
  // the command to finish.
  LinePrinter printer(PrinterDestination::Parse("|cat >> '" + file.string() + "'"));
  EXPECT_EQ(printer.StatusByte(), bits::kReady);
  printer.Write("page 1\r\n\f\r\n");
  printer.EndJob();
  printer.Write("page 2\r\n");
  printer.EndJob();
  EXPECT_EQ(Contents(file), "page 1\r\n\f\r\npage 2\r\n");
}

// A FIFO prints while a program reads it.  Without one the check says so
// (a printer error, never a wait), as does a job begun without a check; the
// check's open is the job's, so that a reader that ends at the end of its
// input (cat) is still there when the job comes.
TEST_F(PrinterTest, FifoPrintsWhileAProgramReadsIt) {
  const fs::path fifo = dir / "printer.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  LinePrinter printer(PrinterDestination::Parse(fifo.string()));
  EXPECT_EQ(printing::PrinterStatusOf(printer.StatusByte()), printing::kPrinterOffLine);
  // This is the system's text for ENXIO, the error of opening a FIFO for writing without waiting
  // while nobody reads it.
  EXPECT_EQ(printer.NotReadyReason(), fifo.string() + ": No such device or address");
  EXPECT_EXIT(
      {
        LinePrinter unchecked(PrinterDestination::Parse(fifo.string()));
        unchecked.Write("x\r\n");
        unchecked.EndJob();
      },
      ::testing::ExitedWithCode(160), "run-time error 160 \\(device write fault\\)");

  // Without O_NONBLOCK this open would wait for a writer, and the test would stand still.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(printer.StatusByte(), bits::kReady);
  char got[64] = {};
  // -1 means that the FIFO is empty but a writer has it open; 0 would be the end of input, which
  // would show that the check had closed it again.
  EXPECT_EQ(::read(reader, got, sizeof got), -1) << "the reader saw the end of its input at the check";
  printer.Write("line 1\r\n\f\r\n");
  EXPECT_EQ(printer.EndJob(), 1);
  const ssize_t n = ::read(reader, got, sizeof got);
  // A failed read returns -1, which as a size would be enormous; it is taken as an empty string
  // and fails the comparison.
  EXPECT_EQ(std::string(got, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "line 1\r\n\f\r\n");
  EXPECT_EQ(::read(reader, got, sizeof got), 0) << "the job's end is the end of the reader's input";
  ::close(reader);
}

// A reader that stops reading is a printer that stops: after the time
// limit without progress, a printer fault, never a hang.
TEST_F(PrinterTest, FifoWhoseReaderStopsIsAPrinterFault) {
  const fs::path fifo = dir / "stalled.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // The reader stays open but never reads. Exit code 1 in the child tells a failed status check
  // from the 160 of a stalled write.
  EXPECT_EXIT(
      {
        LinePrinter printer(PrinterDestination::Parse(fifo.string()), std::chrono::milliseconds(200));
        if (printer.StatusByte() != bits::kReady) std::exit(1);
        printer.Write(std::string(256 * 1024, 'x'));  // more than the pipe holds
        printer.EndJob();
      },
      ::testing::ExitedWithCode(160), "run-time error 160 \\(device write fault\\)");
  ::close(reader);
}

TEST_F(PrinterTest, UnusableDestinationsAreOffLine) {
  const std::string missing_folder = (dir / "no" / "such" / "folder" / "out.txt").string();
  const std::string not_writable = "/proc/diary-printer.txt";  // not even for root
  // A missing folder, a place that takes no files, an unknown command, a bar without a command and
  // a missing program all have to be noticed by the status check, before a job is written.
  for (const std::string& setting : {missing_folder, not_writable, std::string("|diary-no-such-command -x"),
                                     std::string("|"), std::string("|/nonexistent/lp")}) {
    LinePrinter printer(PrinterDestination::Parse(setting));
    EXPECT_EQ(printing::PrinterStatusOf(printer.StatusByte()), printing::kPrinterOffLine) << setting;
  }
  EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(PrinterTest, FolderWithoutWritePermissionIsOffLine) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  // The folder can be entered and listed, but no file can be created in it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  LinePrinter printer(PrinterDestination::Parse((locked / "out.txt").string()));
  EXPECT_EQ(printing::PrinterStatusOf(printer.StatusByte()), printing::kPrinterOffLine);
  fs::permissions(locked, fs::perms::owner_all);
}

TEST(PrinterDeathTest, WriteFailingAfterTheCheckStopsTheProgram) {
  // /dev/full can be opened, but every write to it fails for lack of space. Here that is a disk
  // error, 101, while a failing command is a printer fault, 160.
  EXPECT_EXIT(
      {
        LinePrinter full(PrinterDestination::Parse("/dev/full"));
        full.Write("x\r\n");
        full.EndJob();
      },
      ::testing::ExitedWithCode(101), "run-time error 101 \\(disk write error\\) on /dev/full");
  // The command takes all its input, so no write fails; only its exit status of 3 shows the fault,
  // and that is known only once the job has ended.
  EXPECT_EXIT(
      {
        LinePrinter failing(PrinterDestination::Parse("|cat > /dev/null; exit 3"));
        failing.Write("x\r\n");
        failing.EndJob();
      },
      ::testing::ExitedWithCode(160), "run-time error 160 \\(device write fault\\)");
}

TEST_F(PrinterTest, CommandThatNeverEndsIsEndedAtItsTimeLimit) {
  struct Case {
    const char* what;
    std::string command;
    std::size_t bytes;
  };
  // The shell writes its own process number and then becomes the sleep through exec, so the number
  // in the file is that of the program that has to be ended.
  const std::string pid_file = (dir / "command.pid").string();
  // Ten bytes fit into the pipe, so the limit runs out while waiting for the command to end;
  // 300000 do not, and the write itself stalls. An ignored SIGTERM stays ignored across exec, so
  // the third command takes a stronger signal to end.
  for (const Case& c : {Case{"takes its input, never ends", "echo $$ > '" + pid_file + "'; exec sleep 1000", 10},
                        Case{"never reads: the pipe fills", "echo $$ > '" + pid_file + "'; exec sleep 1000", 300000},
                        Case{"ignores SIGTERM", "trap '' TERM; echo $$ > '" + pid_file + "'; exec sleep 1000", 10}}) {
    // Otherwise a number left by the case before could be read when this command never started.
    fs::remove(pid_file);
    EXPECT_EXIT(
        {
          LinePrinter printer(PrinterDestination::Parse("|" + c.command), std::chrono::milliseconds(300));
          printer.Write(std::string(c.bytes, 'x'));
          printer.EndJob();
        },
        ::testing::ExitedWithCode(160), "run-time error 160 \\(device write fault\\)")
        << c.what;
    std::ifstream in(pid_file);
    pid_t pid = 0;
    ASSERT_TRUE(in >> pid) << c.what;
    // Signal 0 sends nothing and only asks whether the process exists. A process that has ended
    // but has not been waited for still exists, so the command must be collected as well as
    // killed.
    EXPECT_NE(::kill(pid, 0), 0) << c.what << ": the command was left running";
  }
}

// A program started elsewhere with -C FOLDER names a relative DIARY_PRINTER,
// and printer.txt, from where it was started; a command stays a command.
TEST(PrinterDestinationTest, RelativePathsFromTheStartDirectory) {
  platform::SetStartDirectory("/home/jo");
  struct Case {
    const char* setting;  // nullptr: unset
    const char* name;
  };
  // Only relative paths get the start directory in front, also behind "screen:"; absolute paths,
  // commands and a bare "screen" stay as they are.
  for (const Case& c : {Case{nullptr, "/home/jo/printer.txt"}, Case{"out.txt", "/home/jo/out.txt"},
                        Case{"/dev/usb/lp0", "/dev/usb/lp0"}, Case{"|lp -d office", "|lp -d office"},
                        Case{"screen:prints.txt", "screen:/home/jo/prints.txt"}, Case{"screen:|lp", "screen:|lp"},
                        Case{"screen", "screen"}}) {
    if (c.setting != nullptr) {
      ::setenv("DIARY_PRINTER", c.setting, 1);
    } else {
      ::unsetenv("DIARY_PRINTER");
    }
    EXPECT_EQ(PrinterDestination::FromEnvironment().Name(), c.name) << (c.setting ? c.setting : "unset");
  }
  ::unsetenv("DIARY_PRINTER");
  // The start directory holds for the whole process, so it is changed back for the tests that
  // follow.
  platform::SetStartDirectory("");
  EXPECT_EQ(PrinterDestination::FromEnvironment().Name(), "printer.txt");
}

}  // namespace
