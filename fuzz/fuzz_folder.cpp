#include "fuzz/fuzz_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io_error.h"

namespace fuzzing {

namespace {
[[noreturn]] void ThrowStop(int code) { throw Stopped{code}; }
}  // namespace

void EnterFuzzFolder(const char* name) {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string path = (base / (std::string(name) + "-XXXXXX")).string();
  if (::mkdtemp(path.data()) == nullptr || ::chdir(path.c_str()) != 0) std::abort();
  if (!std::filesystem::create_directory("folder") || ::chdir("folder") != 0) std::abort();
  platform::SetErrorStopEnd(ThrowStop);
}

void EmptyFolder() {
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
}

void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FolderBytes ReadFolder() {
  FolderBytes folder;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    std::ifstream in(e.path(), std::ios::binary);
    folder[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return folder;
}

}  // namespace fuzzing
