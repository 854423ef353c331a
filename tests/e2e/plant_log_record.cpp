// For the journeys over planted files: plants one whole, checksummed
// record in a diary folder's redo log, in sequence after the records it
// holds, as nothing but the diary should write one; or forges the lock
// file's hint of where the next record goes, its check made right.
//
//   plant_log_record FOLDER FILE OFFSET BYTES LENGTH
//       a record of one write: BYTES bytes of 7 at OFFSET of FILE, then
//       the file's length set to LENGTH (numbers as C reads them: 0x...)
//   plant_log_record --forge-hint FOLDER
//       the hint's end a page past the log's true end
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/change_count.h"
#include "records/file_names.h"
#include "records/little_endian.h"
#include "records/redo_log.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "support/folder_bytes.h"

namespace {

int Plant(const records::LoggedWrite& w) {
  std::vector<std::uint8_t> log = testing_support::FileBytes(std::string(records::kRedoLogFileName));
  if (log.size() != records::kRedoLogBytes) {
    std::fprintf(stderr, "plant_log_record: no whole log\n");
    return 1;
  }
  const std::uint64_t salt = records::GetLittleEndian(log, 8, 8);
  const std::uint64_t first = records::GetLittleEndian(log, 16, 8);
  std::size_t end = 0;
  const std::size_t count = records::ReadLogRecords(log, records::kRedoLogHeaderBytes, salt, first, &end).size();
  const std::vector<std::uint8_t> record = records::EncodeLogRecord(first + count, std::vector{w}, salt);
  std::copy(record.begin(), record.end(), log.begin() + static_cast<std::ptrdiff_t>(end));
  testing_support::WriteFileBytes(std::string(records::kRedoLogFileName), log);
  std::printf("record %zu of the log planted at %zu\n", count + 1, end);
  return 0;
}

int ForgeHint() {
  records::Store store;
  records::Transaction lock(store);
  records::ChangeCount& count = lock.Count();
  std::optional<records::ChangeCount::LogHint> hint = count.Hint();
  if (!hint) {
    std::fprintf(stderr, "plant_log_record: no hint to forge\n");
    return 1;
  }
  hint->start += 4096;
  hint->end += 4096;
  count.SetHint(*hint);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--forge-hint") return ::chdir(args[1].c_str()) == 0 ? ForgeHint() : 2;
  if (args.size() != 5 || ::chdir(args[0].c_str()) != 0) {
    std::fprintf(stderr, "usage: plant_log_record FOLDER FILE OFFSET BYTES LENGTH | --forge-hint FOLDER\n");
    return 2;
  }
  const auto number = [](const std::string& text) { return std::strtoull(text.c_str(), nullptr, 0); };
  return Plant({args[1], number(args[2]), std::vector<std::uint8_t>(number(args[3]), 7), number(args[4])});
}
