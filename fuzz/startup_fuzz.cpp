// The whole start of the diary on a hostile folder, then random keys
// through its screens: the password file, the users' files, the commit
// record, temporaries and the lock file overwritten, cut short, made
// symbolic links or directories, together.  Whatever the folder holds, the
// diary works or stops with its report; it never crashes, and it never
// writes through a link: the file the links point to stays as it was.
//
// Input: changes of the folder, each an op byte (file and kind) and a
// length byte (then that many bytes for an overwrite), up to a 0xFF byte;
// after it the keys, one byte each (below 128 a character, else an
// extended key's scan code + 128).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/text_writer.h"
#include "console/window_error.h"
#include "console/windows.h"
#include "fuzz/fuzz_folder.h"
#include "platform/device.h"
#include "platform/video.h"
#include "records/history_entry.h"
#include "records/logon_record.h"
#include "records/master_record.h"
#include "records/user_update.h"
#include "shell/program.h"
#include "support/queued_keys.h"

namespace {

using testing_support::OutOfKeys;
using testing_support::QueuedKeys;

constexpr std::array<const char*, 9> kFiles = {"vexapw.dat",  "vexa001.dat", "hist001.dat", "vexa.cmt",   "temp001.dat",
                                               "vexa001.new", "vexa.lck",    "vexa002.dat", "hist002.dat"};
enum Change { kOverwrite, kCut, kLinkOut, kLinkToOther, kDirectory, kRemove, kChanges };
constexpr const char* kBait = "../bait";
const std::vector<std::uint8_t> kBaitBytes(2111, 0x42);

std::vector<std::uint8_t> Bytes(const auto& record) { return {record.begin(), record.end()}; }

void WriteFolder() {
  records::LogonRecord logon;
  logon.SystemPassword = "BOSS";
  logon.RequirePasswords = "N";
  std::vector<std::uint8_t> password(24, 0);
  const auto record = logon.Encode();
  password.insert(password.end(), record.begin(), record.end());
  testing_support::WriteFileBytes("vexapw.dat", password);
  for (int id = 1; id <= 2; ++id) {
    records::MasterRecord m;
    m.UserId = static_cast<std::int16_t>(id);
    m.UserName = "MEMBER";
    m.Weight = 150;
    testing_support::WriteFileBytes(std::string(kFiles[id == 1 ? 1 : 7]), Bytes(m.Encode()));
    std::vector<std::uint8_t> history = Bytes(records::HistoryEntry::Header().Encode());
    for (int i = 1; i <= 3; ++i) {
      records::HistoryEntry e;
      e.EntryDate = "26010" + std::to_string(i);
      e.ExerciseCode = static_cast<std::int16_t>(i);
      e.EntryField1 = base::Real6::FromDouble(30);
      const auto b = e.Encode();
      history.insert(history.end(), b.begin(), b.end());
    }
    testing_support::WriteFileBytes(std::string(kFiles[id == 1 ? 2 : 8]), history);
  }
}

// The folder's changes; where the keys begin.
std::size_t ChangeFolder(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size && data[at] != 0xFF) {
    const std::uint8_t op = data[at++];
    const std::string name = kFiles[op % kFiles.size()];
    const int change = op / static_cast<int>(kFiles.size()) % kChanges;
    const std::size_t length = at < size ? data[at++] : 0;
    std::error_code ignored;
    if (change != kCut) std::filesystem::remove_all(name, ignored);
    switch (change) {
      case kOverwrite: {
        const std::size_t n = std::min(length, size - at);
        testing_support::WriteFileBytes(name, std::vector<std::uint8_t>(data + at, data + at + n));
        at += n;
        break;
      }
      case kCut: {
        // Never through a link made before: the bait must stay as it is.
        const int fd = ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) break;
        [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(length));
        ::close(fd);
        break;
      }
      case kLinkOut:
        std::filesystem::create_symlink(kBait, name, ignored);
        break;
      case kLinkToOther:
        std::filesystem::create_symlink(kFiles[length % kFiles.size()], name, ignored);
        break;
      case kDirectory:
        std::filesystem::create_directory(name, ignored);
        break;
      default:
        break;
    }
  }
  return at < size ? at + 1 : at;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("startup-fuzz");
  ::setenv("DIARY_PRINTER", "printer.txt", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  records::Store store;
  fuzzing::EmptyFolder();
  testing_support::WriteFileBytes(kBait, kBaitBytes);
  WriteFolder();
  const std::size_t keys_at = ChangeFolder(data, size);
  QueuedKeys keys;
  for (std::size_t i = keys_at; i < size && keys.keys.size() < 400; ++i) {
    const std::uint8_t b = data[i];
    keys.keys.push_back(b < 128 ? platform::BiosKey{b, 0} : platform::BiosKey{0, static_cast<std::uint8_t>(b - 128)});
  }
  // A fresh console and screen for every input: nothing of one run reaches the next.
  console::Console con;
  console::StartConsole(keys, true, con);
  platform::Video() = platform::VideoMemory{};
  try {
    store.Recover();
    shell::RunDiary(con, store);
  } catch (const fuzzing::Stopped&) {
  } catch (const OutOfKeys&) {
  }
  platform::SetDevice(nullptr);
  if (testing_support::FileBytes(kBait) != kBaitBytes) std::abort();  // written through a link
  return 0;
}
