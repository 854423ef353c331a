/*
 * Ends the program with a DOS error number and a report on standard error. RunTimeIoError builds
 * the report lines and hands them to StopRun, which restores the terminal, runs the clean-up,
 * writes the text and ends the run. The clean-up, the note and the end function are process-wide
 * settings without a lock, used only when the stop happens.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/terminal_modes.h"

namespace platform {

namespace {

struct ErrorText {
  int code;
  std::string_view text;
};

constexpr ErrorText kTexts[] = {{2, "file not found"},
                                {3, "path not found"},
                                {4, "too many open files"},
                                {5, "file access denied"},
                                {6, "invalid file handle"},
                                {12, "invalid file access code"},
                                {15, "invalid drive number"},
                                {16, "cannot remove current directory"},
                                {17, "cannot rename across drives"},
                                {100, "disk read error"},
                                {101, "disk write error"},
                                {102, "file not assigned"},
                                {103, "file not open"},
                                {104, "file not open for input"},
                                {105, "file not open for output"},
                                {150, "disk is write-protected"},
                                {152, "drive not ready"},
                                {156, "disk seek error"},
                                {159, "printer out of paper"},
                                {160, "device write fault"},
                                {161, "device read fault"},
                                {162, "hardware failure"}};

std::function<void()> error_stop_cleanup;
std::string_view error_stop_note;
void (*error_stop_end)(int code) = nullptr;

}  // namespace

void SetErrorStopCleanup(std::function<void()> cleanup) { error_stop_cleanup = std::move(cleanup); }

void SetErrorStopNote(std::string_view note) { error_stop_note = note; }

void SetErrorStopEnd(void (*end)(int code)) { error_stop_end = end; }

std::string_view DosErrorText(int code) {
  for (const ErrorText& t : kTexts) {
    if (t.code == code) return t.text;
  }
  // A number without an entry still gets a text, so the brackets in ReportLine are not left empty.
  return "I/O error";
}

// The direction matters only for values not listed: EIO gives 101 when writing and 100 when
// reading, while ENOSPC gives 101 either way.
int DosErrorFromErrno(int error, bool writing) {
  switch (error) {
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
      return dos_error::kAccessDenied;
    case EBADF:
      return dos_error::kInvalidHandle;
    case EROFS:
      return dos_error::kWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos_error::kDiskWrite;
    default:
      return writing ? dos_error::kDiskWrite : dos_error::kDiskRead;
  }
}

// For program p, code 2 and file A.DAT the line is "p: run-time error 2 (file not found) on
// A.DAT"; an empty file name leaves out the last part.
std::string ReportLine(std::string_view program, int code, std::string_view file) {
  std::string line(program);
  line += ": run-time error ";
  line += std::to_string(code);
  line += " (";
  line += DosErrorText(code);
  line += ")";
  if (!file.empty()) {
    line += " on ";
    line += file;
  }
  return line;
}

void RunTimeIoError(int code, std::string_view file, std::string_view hint) {
  std::string lines = ReportLine(program_invocation_short_name, code, file) + "\n";
  if (!hint.empty()) lines += std::string(program_invocation_short_name) + ": " + std::string(hint) + "\n";
  StopRun(lines, code);
}

void StopRun(std::string_view lines, int code) {
  // Comes first, so that whatever the clean-up prints, and the report, appear on the restored
  // terminal.
  RestoreTerminal();
  if (error_stop_cleanup) {
    // Taken out first: a failure inside it must not come back here.
    const std::function<void()> cleanup = std::move(error_stop_cleanup);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly; a
    // StopRun from inside the clean-up then skips this block.
    error_stop_cleanup = nullptr;
    cleanup();
  }
  std::string text(lines);
  // Read after the clean-up, so a note the clean-up has cleared is not printed.
  if (!error_stop_note.empty())
    text += std::string(program_invocation_short_name) + ": " + std::string(error_stop_note) + "\n";
  std::fputs(text.c_str(), stderr);
  if (error_stop_end != nullptr) error_stop_end(code);
  // Also reached when the end function returns, since StopRun itself must not.
  std::exit(code);
}

}  // namespace platform
