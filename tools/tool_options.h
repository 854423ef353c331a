#pragma once
// Layer tools: the command-line tools; includes every layer but shell/ and labels/.
// What diary-export and diary-import share: the data folder, the output,
// the user range, and their messages.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/file_names.h"

namespace tools {

struct CommonOptions {
  std::string folder;  // empty: the current directory
  std::string output;  // empty: standard output
  int from_user = 1;
  int to_user = records::kLastUserId;
  bool done = false;  // --help or --version printed, or a usage error reported
  int exit_code = 0;
};

// Takes args[i] (and its value, moving i) when it is one of -C, -o, --user,
// --from-user, --to-user, --help, --version.
bool TakeCommonOption(std::span<const std::string_view> args, std::size_t& i, CommonOptions& o, std::string_view help,
                      std::string_view program);

// "program: message" on standard error; the exit code of a usage error.
int Usage(std::string_view program, const std::string& message);
// The usage error of an argument the program does not take.
int NotKnown(std::string_view program, std::string_view argument);

// Makes the data folder the current directory; false after a message, also
// when the folder holds no diary.
bool EnterFolder(const CommonOptions& o, std::string_view program);

// CSV lines to standard output or to a file made for its owner only.  A
// line is built field by field in one buffer, which is written out in
// large pieces.
class Output {
 public:
  Output(const std::string& path, std::string_view program);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  void Line(const std::vector<std::string>& fields);

  Output& Field(std::string_view text);
  // A field already in its CSV form (quoted where needed).
  Output& FieldAsItStands(std::string_view csv);
  // A code page 437 text, in UTF-8.
  Output& Cp437Field(std::string_view cp437);
  Output& WholeField(long value);
  // A stored real, exactly (see ExactNumber).
  Output& NumberField(double value);
  // A stored date as YYYY-MM-DD, or as it stands when it is no date.
  Output& DateField(std::string_view stored);
  void EndLine();
  // 0, or 1 after a message when writing failed.
  int Finish();
  // Whether the output could not even be opened (Finish then says why).
  bool Failed() const { return failed_; }

 private:
  // At least `bytes` free at the end of the buffer, which is written out
  // first when they are not.
  char* Room(std::size_t bytes) {
    if (used_ + bytes > buffer_.size()) MakeRoom(bytes);
    return buffer_.data() + used_;
  }
  void MakeRoom(std::size_t bytes);
  void Put(std::string_view bytes) {
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void PutQuotedWhereNeeded(std::string_view text);
  void Separate();
  void PutCp437(std::string_view cp437);
  void WriteOut();

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool line_started_ = false;
  std::string name_;
  std::string program_;
  bool failed_ = false;
  int error_ = 0;  // the system's reason of the first failure
};

}  // namespace tools
