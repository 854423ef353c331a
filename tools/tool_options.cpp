/*
 * Reads the options the tools share, enters the data folder and writes CSV through one buffer.
 * TakeCommonOption returns true for an argument it took, and the caller must then look at o.done,
 * which asks it to end with o.exit_code. In Output the field methods put the comma and append to
 * the buffer, and WriteOut empties it into the file. A failed open or write is only remembered, so
 * Finish has to be called to report it; the destructor just closes the file.
 */
#include "tools/tool_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>

#include "base/product_name.h"
#include "exchange/csv.h"
#include "program/shared_folder_password.h"
#include "records/folder_calls.h"
#include "records/password_file.h"

namespace tools {

namespace {

// The limit of three characters keeps the result at 999 or less, so nothing can overflow. "007"
// gives 7; "0", "+7" and an empty text are refused.
std::optional<int> UserId(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int id = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  if (id < 1) return std::nullopt;
  return id;
}

}  // namespace

int Usage(std::string_view program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", std::string(program).c_str(), message.c_str());
  return 2;
}

int NotKnown(std::string_view program, std::string_view argument) {
  return Usage(program, "'" + std::string(argument) + "' is not known (see " + std::string(program) + " --help)");
}

bool TakeCommonOption(std::span<const std::string_view> args, std::size_t& i, CommonOptions& o, std::string_view help,
                      std::string_view program) {
  const std::string_view a = args[i];
  // Returns true after an error too: the argument was recognised, and done carries the rest.
  const auto stop = [&](int code) {
    o.done = true;
    o.exit_code = code;
    return true;
  };
  if (a == "--help") {
    std::fwrite(help.data(), 1, help.size(), stdout);
    return stop(0);
  }
  if (a == "--version") {
    std::printf("%s %s\n", std::string(program).c_str(), std::string(base::kVersion).c_str());
    return stop(0);
  }
  const bool with_value = a == "-C" || a == "-o" || a == "--user" || a == "--from-user" || a == "--to-user";
  if (!with_value) return false;
  // Tested before i moves, so i never passes the last argument.
  if (i + 1 >= args.size()) return stop(Usage(program, std::string(a) + " needs a value"));
  const std::string_view v = args[++i];
  if (a == "-C") {
    o.folder = std::string(v);
  } else if (a == "-o") {
    // EnterFolder changes the current directory later, which would otherwise shift a relative
    // path.
    o.output = std::filesystem::absolute(v).string();  // named from where the tool was started
  } else {
    const std::optional<int> id = UserId(v);
    if (!id) return stop(Usage(program, std::string(a) + " takes a user ID from 1 to 999"));
    // --user passes both tests and sets both ends, so "--user 7" means 7 to 7; the other two
    // options set one end each.
    if (a != "--to-user") o.from_user = *id;
    if (a != "--from-user") o.to_user = *id;
  }
  if (o.from_user > o.to_user && a == "--to-user") return stop(Usage(program, "--to-user is below --from-user"));
  return true;
}

bool EnterFolder(const CommonOptions& o, std::string_view program) {
  if (!o.folder.empty() && records::EnterFolderDirectory(o.folder) != 0) {
    std::fprintf(stderr, "%s: cannot enter %s: %s\n", std::string(program).c_str(), o.folder.c_str(),
                 std::strerror(errno));
    return false;
  }
  // Takes no path, so the folder must have been entered by now.
  if (!records::DiaryInFolder()) {
    std::fprintf(stderr, "%s: %s\n", std::string(program).c_str(), std::string(records::kNoDiaryHint).c_str());
    return false;
  }
  if (!program::SystemPasswordGiven(program)) return false;
  return true;
}

namespace {
constexpr std::size_t kWriteBytes = 256 * 1024;
}  // namespace

Output::Output(const std::string& path, std::string_view program)
    : file_(stdout), buffer_(kWriteBytes), name_(path), program_(program) {
  if (path.empty()) {
    name_ = "standard output";
    return;
  }
  // An existing file is emptied here already, before the first line is written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (file_ == nullptr) {
    failed_ = true;
    error_ = errno;
  }
}

Output::~Output() {
  if (file_ != nullptr && file_ != stdout) std::fclose(file_);
}

void Output::Line(const std::vector<std::string>& fields) {
  for (const std::string& f : fields) Field(f);
  EndLine();
}

// Once WriteOut has run the whole buffer is free; it grows only for a single piece larger than
// that. Growing moves the buffer, so a pointer from Room holds only until the next call of Room.
void Output::MakeRoom(std::size_t bytes) {
  WriteOut();
  if (bytes > buffer_.size()) buffer_.resize(bytes);
}

void Output::Separate() {
  if (line_started_) Put(",");
  line_started_ = true;
}

void Output::PutQuotedWhereNeeded(std::string_view text) {
  // Text that needs no quotes goes straight into the buffer, without a string in between.
  if (!exchange::NeedsQuotes(text)) return Put(text);
  std::string quoted;
  exchange::AppendCsvField(quoted, text);
  Put(quoted);
}

Output& Output::Field(std::string_view text) {
  Separate();
  PutQuotedWhereNeeded(text);
  return *this;
}

Output& Output::FieldAsItStands(std::string_view csv) {
  Separate();
  Put(csv);
  return *this;
}

Output& Output::Cp437Field(std::string_view cp437) {
  Separate();
  PutCp437(cp437);
  return *this;
}

void Output::PutCp437(std::string_view cp437) { PutQuotedWhereNeeded(exchange::Utf8FromCp437(cp437)); }

Output& Output::WholeField(long value) {
  Separate();
  // A 64-bit long takes at most 20 characters, its sign included.
  constexpr std::size_t kDigits = 24;
  char* at = Room(kDigits);
  used_ += static_cast<std::size_t>(std::to_chars(at, at + kDigits, value).ptr - at);
  return *this;
}

Output& Output::NumberField(double value) {
  Separate();
  char* at = Room(exchange::kExactNumberRoom);
  used_ += static_cast<std::size_t>(exchange::WriteExactNumber(at, value) - at);
  return *this;
}

Output& Output::DateField(std::string_view stored) {
  Separate();
  const std::size_t n = exchange::WriteIsoDate(Room(exchange::kIsoDateSize), stored);
  used_ += n;
  // With n at 0 used_ has not moved, so the stored text lands right behind the comma.
  if (n == 0) PutCp437(stored);
  return *this;
}

void Output::EndLine() {
  Put("\r\n");
  line_started_ = false;
}

// After a failure the bytes are dropped, but used_ still returns to 0, or Room would hand out
// space past the end. The test of failed_ comes first because file_ is null when the open failed.
void Output::WriteOut() {
  if (!failed_ && std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
    failed_ = true;
    error_ = errno;
  }
  used_ = 0;
}

// To be called once, after the last line. The close is checked as well, since some write errors
// show only then.
int Output::Finish() {
  WriteOut();
  if (!failed_ && std::fflush(file_) != 0) {
    failed_ = true;
    error_ = errno;
  }
  if (!failed_ && file_ != stdout) {
    failed_ = std::fclose(file_) != 0;
    error_ = errno;
    // Keeps the destructor from closing the file a second time.
    file_ = nullptr;
  }
  if (!failed_) return 0;
  std::fprintf(stderr, "%s: cannot write %s: %s\n", program_.c_str(), name_.c_str(), std::strerror(error_));
  return 1;
}

}  // namespace tools
