#pragma once
// The run-time I/O error stop: every file or device operation that the
// system does not expect to fail ends the program through here.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// DOS error numbers, as the report and the exit code give them.
namespace dos_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kDiskRead = 100;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kWriteProtected = 150;
inline constexpr int kDeviceWriteFault = 160;
inline constexpr int kDeviceReadFault = 161;
}  // namespace dos_error

// The short text of a DOS error number.
std::string_view DosErrorText(int code);

// The DOS error number for an errno value of a failed read or write.
int DosErrorFromErrno(int error, bool writing);

// The line written to standard error, without the line end.
std::string ReportLine(std::string_view program, int code, std::string_view file);

// Restores the terminal, runs the clean-up set below, writes the report
// line (and a hint on a second line, when given) and exits with the code.
[[noreturn]] void RunTimeIoError(int code, std::string_view file, std::string_view hint = {});

// The same stop for a program that cannot go on for another reason (the
// person gave up waiting for a lock): the lines as given, then the code.
[[noreturn]] void StopRun(std::string_view lines, int code);

// An update of the data files that is under way sets this, so that a
// failure takes back what it had written; empty when there is none.
void SetErrorStopCleanup(std::function<void()> cleanup);

// How the stop ends once it has reported: std::exit by default.  A fuzz
// target ends it with an exception instead, so that one run's stop does not
// end the whole search.
void SetErrorStopEnd(void (*end)(int code));

// A line the report adds while it is set (an update decided but not yet
// carried out says so); empty for none.  The text must outlive the setting.
void SetErrorStopNote(std::string_view note);

}  // namespace platform
