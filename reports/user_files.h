#pragma once
// The files of one user while a report prints, as one update left them
// (records/user_snapshot.h); a user is skipped silently when one is missing.
#include <cstdint>
#include <optional>

#include <span>
#include "records/master_record.h"
#include "records/user_snapshot.h"

namespace reports {

class UserFiles {
 public:
  explicit UserFiles(records::Store& store) : reader_(store) {}

  // Closes the previous user's files; true when both files of the ID are
  // open and the master record is read.
  // With ThereOnly the history's records are not read (History() is empty);
  // with WithoutTotals the master record's totals are left 0.
  bool Open(int user_id, records::SnapshotReader::History history = records::SnapshotReader::History::Records,
            records::MasterRecord::Part part = records::MasterRecord::Part::Whole);
  void Close();

  // After Open: whether the history file opened (the master file may not have).
  bool HasHistory() const { return files_.history.has_value(); }
  std::span<const std::uint8_t> History() const { return *files_.history; }
  const records::MasterRecord& Master() const { return master_; }

 private:
  records::SnapshotReader reader_;
  records::UserSnapshot files_;
  records::MasterRecord master_;
};

}  // namespace reports
