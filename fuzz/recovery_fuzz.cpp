// Whatever a commit record and the files beside it hold, recovery never
// crashes, never grows a history by more than the one record an append
// adds, and either carries the record out, leaving nothing of the update
// behind, or refuses it and changes nothing.
//
// Byte 0 of the input says what stands beside the record: bit 0 a
// tempNNN.dat, bit 1 a vexaNNN.new, bit 2 user 8's files too, bit 3 the
// record's checksum made right, so that mutations reach its actions.  The
// rest is the record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "records/crc32c.h"
#include "records/history_entry.h"
#include "records/master_record.h"
#include "records/user_update.h"

namespace {

std::vector<std::uint8_t> History(int entries) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i <= entries; ++i) {
    records::HistoryEntry e = i == 0 ? records::HistoryEntry::Header() : records::HistoryEntry{};
    if (i > 0) {
      e.EntryDate = "2601" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      e.ExerciseCode = 1;
    }
    const auto b = e.Encode();
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

std::vector<std::uint8_t> Master(int id) {
  records::MasterRecord m;
  m.UserId = static_cast<std::int16_t>(id);
  const auto b = m.Encode();
  return {b.begin(), b.end()};
}

void PutChecksum(std::vector<std::uint8_t>& record) {
  if (record.size() < 4) return;
  const std::uint32_t h = records::Crc32c(std::span(record).first(record.size() - 4));  // as the record's own
  for (int i = 0; i < 4; ++i)
    record[record.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("recovery-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  records::Store store;
  if (size == 0) return 0;
  const std::uint8_t beside = data[0];
  std::vector<std::uint8_t> record(data + 1, data + size);
  if (beside & 8) PutChecksum(record);
  fuzzing::EmptyFolder();
  testing_support::WriteFileBytes("vexa007.dat", Master(7));
  testing_support::WriteFileBytes("hist007.dat", History(3));
  if (beside & 1) testing_support::WriteFileBytes("temp007.dat", History(4));
  if (beside & 2) testing_support::WriteFileBytes("vexa007.new", Master(7));
  if (beside & 4) {
    testing_support::WriteFileBytes("vexa008.dat", Master(8));
    testing_support::WriteFileBytes("hist008.dat", History(0));
  }
  testing_support::WriteFileBytes("vexa.cmt", record);
  const testing_support::FolderState before = testing_support::State();
  try {
    store.Recover();
  } catch (const fuzzing::Stopped&) {
    if (testing_support::State() != before) std::abort();  // refused, yet changed
    return 0;
  }
  for (const auto& [name, bytes] : testing_support::State()) {
    if (name == "vexa.cmt" || name.starts_with("temp") || name.ends_with(".new")) std::abort();  // left behind
    const auto old = before.find(name);
    const std::size_t grown =
        old == before.end() ? bytes.size() : bytes.size() - std::min(bytes.size(), old->second.size());
    if (name.starts_with("hist") && grown > records::HistoryEntry::kSize) std::abort();
    if (name.starts_with("vexa") && bytes.size() != records::MasterRecord::kSize) std::abort();
  }
  return 0;
}
