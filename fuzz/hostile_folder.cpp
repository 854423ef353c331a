/*
 * Builds a sound diary folder once with the program's own records, lock and log, keeps its bytes
 * in memory, and writes them back for the fuzzer's bytes to damage. MakeSoundFolder must come
 * first, since WriteSoundFolder reads what it left in Sound(). ChangeFolder then decodes
 * operations one after another, each acting on what the earlier ones left, and hands log
 * overwrites to PlantLogRecord. BaitUntouched tells afterwards whether a write left the folder
 * through a link.
 */
#include "fuzz/hostile_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "records/crc32c.h"
#include "records/folder_locks.h"
#include "records/history_entry.h"
#include "records/little_endian.h"
#include "records/logon_record.h"
#include "records/master_record.h"
#include "records/redo_log.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"

namespace fuzzing {

namespace {

// The order matters twice: an op byte picks a file by its index, and WriteUsers takes user 1's
// files from places 1 and 2 and user 2's from 7 and 8.
constexpr std::array<const char*, 10> kFiles = {"vexapw.dat",  "vexa001.dat", "hist001.dat", "vexa.cmt",
                                                "temp001.dat", "vexa001.new", "vexa.lck",    "vexa002.dat",
                                                "hist002.dat", "vexa.log"};
constexpr const char* kLog = "vexa.log";
enum Change { kOverwrite, kCut, kLinkOut, kLinkToOther, kDirectory, kRemove, kChanges };
constexpr const char* kBait = "../bait";
const std::vector<std::uint8_t> kBaitBytes(2111, 0x42);
// What the log holds: its header page and records; the rest is zeros.
constexpr std::size_t kLogHead = 8192;

std::vector<std::uint8_t> Bytes(const auto& record) { return {record.begin(), record.end()}; }

struct Made {
  testing_support::FolderState files;  // the data files
  std::vector<std::uint8_t> log_head, lock;
};
Made& Sound() {
  static Made made;
  return made;
}

void WriteUsers() {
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

}  // namespace

void MakeSoundFolder() {
  EmptyFolder();
  WriteUsers();
  // The log and the lock file with its hint as an update leaves them: one
  // record in the log, its master record written in place already.
  records::Store store;
  store.Log().Make();
  {
    // The append needs the transaction's change count. The logged bytes are those vexa001.dat
    // already holds, so writing them in again changes nothing.
    records::Transaction lock(store);
    const std::vector<std::uint8_t> master = testing_support::FileBytes("vexa001.dat");
    store.Log().Append(std::vector<records::LoggedWrite>{{"vexa001.dat", 0, master, master.size()}}, lock.Count(),
                       [] {});
  }
  Made& made = Sound();
  made.files = testing_support::State();
  made.log_head = testing_support::FileBytes(kLog);
  // Only the start of the log stays in memory; the header and the record must fit in it, as
  // WriteSoundFolder fills the rest with zeros.
  made.log_head.resize(kLogHead);
  made.lock = testing_support::FileBytes("vexa.lck");
  EmptyFolder();
}

void WriteSoundFolder() {
  testing_support::WriteFileBytes(kBait, kBaitBytes);
  const Made& made = Sound();
  for (const auto& [name, bytes] : made.files) testing_support::WriteFileBytes(name, bytes);
  testing_support::WriteFileBytes(kLog, made.log_head);
  std::filesystem::resize_file(kLog, records::kRedoLogBytes);
  testing_support::WriteFileBytes("vexa.lck", made.lock);
}

bool BaitUntouched() { return testing_support::FileBytes(kBait) == kBaitBytes; }

void PlantLogRecord(std::span<const std::uint8_t> writes) {
  // Without O_CREAT a missing log stays missing, O_NOFOLLOW refuses a link, and a directory cannot
  // be opened for writing, so in each of these cases nothing is planted.
  const int fd = ::open(kLog, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  std::vector<std::uint8_t> head(1 << 16);
  const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
  head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  if (head.size() >= records::kRedoLogHeaderBytes) {
    const std::uint64_t salt = records::GetLittleEndian(head, 8, 8);
    const std::uint64_t first = records::GetLittleEndian(head, 16, 8);
    std::size_t end = 0;
    // The new record goes where the whole ones end and takes the next number: with first 5 and one
    // record present it gets 6.
    const std::size_t count = records::ReadLogRecords(head, records::kRedoLogHeaderBytes, salt, first, &end).size();
    std::vector<std::uint8_t> record;
    // The length counts the number, the salt and the writes but neither itself nor the checksum:
    // 10 bytes of writes give 26, in a record of 34 bytes.
    records::PutLittleEndian(record, 16 + writes.size(), 4);
    records::PutLittleEndian(record, first + count, 8);
    records::PutLittleEndian(record, salt, 8);
    record.insert(record.end(), writes.begin(), writes.end());
    records::PutLittleEndian(record, records::Crc32c(record), 4);
    [[maybe_unused]] const ssize_t put = ::pwrite(fd, record.data(), record.size(), static_cast<off_t>(end));
  }
  ::close(fd);
}

std::size_t ChangeFolder(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size && data[at] != 0xFF) {
    const std::uint8_t op = data[at++];
    // The op byte holds both choices: 29 gives file 9, vexa.log, and change 2, kLinkOut; 60 wraps
    // round to file 0 and kOverwrite.
    const std::string name = kFiles[op % kFiles.size()];
    const int change = op / static_cast<int>(kFiles.size()) % kChanges;
    const std::size_t length = at < size ? data[at++] : 0;
    const bool plant = change == kOverwrite && name == kLog;
    std::error_code ignored;
    // A cut and a plant need the file as it stands. The other changes start from a free name, so
    // an overwrite makes a new file instead of writing through an earlier link.
    if (change != kCut && !plant) std::filesystem::remove_all(name, ignored);
    switch (change) {
      case kOverwrite: {
        const std::size_t n = std::min(length, size - at);
        const std::vector<std::uint8_t> bytes(data + at, data + at + n);
        if (plant) {
          PlantLogRecord(bytes);
        } else {
          testing_support::WriteFileBytes(name, bytes);
        }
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
        // The length byte picks the target here, 13 giving vexa.cmt; it may be the link itself or
        // a file already removed.
        std::filesystem::create_symlink(kFiles[length % kFiles.size()], name, ignored);
        break;
      case kDirectory:
        std::filesystem::create_directory(name, ignored);
        break;
      default:
        break;
    }
  }
  // Steps over the 0xFF that ended the changes; without one the whole input is used up.
  return at < size ? at + 1 : at;
}

}  // namespace fuzzing
