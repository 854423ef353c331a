// The redo log's replay and a reader's overlay on one folder: two users'
// sound files and a log of fuzzed records, each checksummed and in
// sequence, so that mutations reach what is done with a whole record.
// The replay as the writer at the start of a diary does it, and the
// overlay as a reader that may not write lays it over what it reads, give
// the same view of every user's files, or stop with the same error; never
// a crash.
//
// Input: records, each a length byte pair (little-endian) and that many
// bytes: the record's writes as the log holds them (their number, then
// each write's name length, name, offset, byte count, bytes and length).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "fuzz/hostile_folder.h"
#include "records/crc32c.h"
#include "records/redo_log_file.h"
#include "records/user_snapshot.h"
#include "records/user_update.h"

namespace {

// What a reader has of a user: a checksum and a size of each file, not the
// bytes, as a record may make a history of up to a gigabyte.
struct FileView {
  bool there = false;
  std::uint32_t crc = 0;
  std::size_t size = 0;
  friend bool operator==(const FileView&, const FileView&) = default;
};
FileView ViewOf(const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) return {};
  return {true, records::Crc32c(*bytes), bytes->size()};
}

struct View {
  int stopped = 0;  // the error code a stop gave; 0 for none
  std::vector<FileView> files;
  friend bool operator==(const View&, const View&) = default;
};

// Users 1 and 2 as a reader sees them, and user 3, who has no files.
View Read(records::Store& store, View view) {
  try {
    records::SnapshotReader reader(store);
    for (int id = 1; id <= 3; ++id) {
      const records::UserSnapshot s = reader.Open(id);
      std::optional<std::vector<std::uint8_t>> master;
      if (s.master) {
        const records::MasterRecord::Bytes b = s.master->Encode();
        master.emplace(b.begin(), b.end());
      }
      view.files.push_back(ViewOf(master));
      view.files.push_back(ViewOf(s.history));
    }
  } catch (const fuzzing::Stopped& stop) {
    view.stopped = stop.code;
  }
  return view;
}

void WriteFolder(const std::uint8_t* data, std::size_t size) {
  fuzzing::EmptyFolder();
  fuzzing::WriteSoundFolder();
  for (std::size_t at = 0; at + 2 <= size;) {
    const std::size_t n = std::min<std::size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    fuzzing::PlantLogRecord(std::span(data + at + 2, n));
    at += 2 + n;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("log-replay-fuzz");
  fuzzing::MakeSoundFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader: the log laid over what it reads.
  WriteFolder(data, size);
  records::Store viewer;
  viewer.LayLogOverReads();
  const View reader = Read(viewer, View{});

  // The writer: the first start in the folder writes the log in.
  WriteFolder(data, size);
  View writer;
  records::Store store;
  try {
    store.Recover();
  } catch (const fuzzing::Stopped& stop) {
    writer.stopped = stop.code;
  }
  if (writer.stopped == 0) writer = Read(store, writer);
  if (!(reader == writer)) std::abort();
  return 0;
}
