/*
 * Gives a fuzz target a scratch directory of its own with the working folder inside it, empties
 * that folder on request, and turns the program's error stop into a Stopped exception that the
 * target can catch.
 */
#include "fuzz/fuzz_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/io_error.h"

namespace fuzzing {

namespace {
[[noreturn]] void ThrowStop(int code) { throw Stopped{code}; }

std::string& OwnFolder() {
  static std::string folder;
  return folder;
}

// The folder goes when the search ends.
void RemoveOwnFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(OwnFolder(), ignored);
}
}  // namespace

void EnterFuzzFolder(const char* name) {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string path = (base / (std::string(name) + "-XXXXXX")).string();
  if (::mkdtemp(path.data()) == nullptr || ::chdir(path.c_str()) != 0) std::abort();
  // Kept as an absolute path, because the exit handler runs with the current directory inside the
  // tree it removes.
  OwnFolder() = path;
  std::atexit(RemoveOwnFolder);
  if (!std::filesystem::create_directory("folder") || ::chdir("folder") != 0) std::abort();
  platform::SetErrorStopEnd(ThrowStop);
}

void EmptyFolder() {
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
}

}  // namespace fuzzing
