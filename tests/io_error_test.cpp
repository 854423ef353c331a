/*
 * Checks how a failed file operation ends a program: errno becomes a DOS error number, which is
 * reported in one line and used as the exit code.
 */
#include "platform/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// An empty file name leaves out the "on" part.
TEST(RunTimeIoError, ReportLineNamesNumberTextAndFile) {
  EXPECT_EQ(platform::ReportLine("diary", 2, "vexapw.dat"), "diary: run-time error 2 (file not found) on vexapw.dat");
  EXPECT_EQ(platform::ReportLine("labels", 160, ""), "labels: run-time error 160 (device write fault)");
}

// The direction matters: EIO is 100 when reading and 101 when writing.
TEST(RunTimeIoError, ErrnoToDosNumbers) {
  struct Case {
    int error;
    bool writing;
    int code;
  };
  const Case cases[] = {
      {ENOENT, false, 2},  {ENOTDIR, false, 3}, {EMFILE, false, 4}, {EACCES, true, 5},
      {EPERM, true, 5},    {EAGAIN, true, 5},   {EBADF, false, 6},  {EROFS, true, 150},
      {ENOSPC, true, 101}, {EIO, false, 100},   {EIO, true, 101},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DosErrorFromErrno(c.error, c.writing), c.code) << c.error;
}

// The exit happens in a child process; the parentheses are escaped because the text is a pattern.
TEST(RunTimeIoErrorDeathTest, ExitsWithTheNumber) {
  EXPECT_EXIT(platform::RunTimeIoError(101, "hist001.dat"), ::testing::ExitedWithCode(101),
              "run-time error 101 \\(disk write error\\) on hist001.dat");
}

}  // namespace
