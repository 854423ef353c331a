#pragma once
// The files of one user while a report prints: the history file first,
// then the master file, each user skipped silently when one is missing.
#include <cstdint>
#include <optional>

#include "records/master_record.h"
#include "records/record_file.h"

namespace reports {

class UserFiles {
 public:
  // Closes the previous user's files; true when both files of the ID are
  // open and the master record is read.
  bool Open(int user_id);
  void Close();

  // After Open: whether the history file opened (the master file may not have).
  bool HasHistory() const { return history_.has_value(); }
  const records::RecordFile& History() const { return *history_; }
  const records::MasterRecord& Master() const { return master_; }

 private:
  std::optional<records::RecordFile> history_;
  std::optional<records::RecordFile> master_file_;
  records::MasterRecord master_;
};

}  // namespace reports
