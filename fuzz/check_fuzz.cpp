// diary-check on a hostile folder (fuzz/hostile_folder.h): whatever the
// folder holds, the check ends with its findings, never stops or crashes;
// and it changes nothing: every file of the
// folder, the lock file and the log among them, and the file beside it
// that a link may point to, is byte for byte as before.
//
// Input: the folder's changes (fuzz/hostile_folder.h).
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "fuzz/hostile_folder.h"
#include "tools/folder_check.h"

namespace {

// Every entry of the folder: its kind and bytes, or where a link points.
using Entries = std::map<std::string, std::vector<std::uint8_t>>;
Entries Everything() {
  Entries entries;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    std::vector<std::uint8_t>& bytes = entries[name];
    const std::filesystem::file_status status = e.symlink_status();
    bytes.push_back(static_cast<std::uint8_t>(status.type()));
    if (std::filesystem::is_symlink(status)) {
      const std::string to = std::filesystem::read_symlink(e.path()).string();
      bytes.insert(bytes.end(), to.begin(), to.end());
    } else if (std::filesystem::is_regular_file(status)) {
      const std::vector<std::uint8_t> content = testing_support::FileBytes(name);
      bytes.insert(bytes.end(), content.begin(), content.end());
    }
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("check-fuzz");
  fuzzing::MakeSoundFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EmptyFolder();
  fuzzing::WriteSoundFolder();
  fuzzing::ChangeFolder(data, size);
  const Entries before = Everything();
  records::Store store;
  try {
    // The users the folder may hold, and one beyond.
    tools::CheckFolder(store, 1, 3, [](const tools::Finding& f) { tools::FindingLine(f); });
  } catch (const fuzzing::Stopped&) {
    std::abort();  // damage is reported, never a stop
  }
  if (Everything() != before || !fuzzing::BaitUntouched()) std::abort();  // the check changed the folder
  return 0;
}
