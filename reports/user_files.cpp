#include "reports/user_files.h"

#include "records/history_file.h"
#include "records/master_file.h"

namespace reports {

bool UserFiles::Open(int user_id) {
  master_ = records::ClearedMasterRecord(" ");
  Close();
  history_ = records::OpenHistoryFileForReading(user_id);
  if (!history_) return false;
  master_file_ = records::OpenMasterFileForReading(user_id);
  if (!master_file_) return false;
  master_ = records::ReadMasterRecord(*master_file_);
  return true;
}

void UserFiles::Close() {
  history_.reset();
  master_file_.reset();
}

}  // namespace reports
