/*
 * Reads and writes whole files and takes snapshots of the current directory as maps from name to
 * bytes, which compare with ==. State and WholeFolder share one walk and differ only in whether
 * the redo log is included.
 */
#include "support/folder_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {
constexpr const char* kUpdateLock = "vexa.lck";
constexpr const char* kRedoLog = "vexa.log";

FolderState Files(bool with_log) {
  FolderState state;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (name == kUpdateLock) continue;  // a lock, no data: made by the first update and kept
    if (name == kRedoLog && !with_log) continue;
    // symlink_status does not follow links, so a link, like a subdirectory, is entered by name
    // with no bytes.
    state[name] = std::filesystem::is_regular_file(e.symlink_status()) ? FileBytes(name) : std::vector<std::uint8_t>{};
  }
  return state;
}
}  // namespace

std::vector<std::uint8_t> FileBytes(const std::string& name) {
  // In one read where the size is known: the redo log alone has 4 MiB.
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  // A file that cannot be opened also ends here and gives no bytes, just as an empty file does.
  if (size < 0) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FolderState State() { return Files(false); }

FolderState WholeFolder() { return Files(true); }

}  // namespace testing_support
