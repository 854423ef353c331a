/*
 * Opens one user's history and master record together, leaving the master cleared whenever either
 * of the two is missing.
 */
#include "reports/user_files.h"

#include "records/master_file.h"

namespace reports {

bool UserFiles::Open(int user_id, records::SnapshotReader::History history, records::MasterRecord::Part part) {
  master_ = records::ClearedMasterRecord(" ");
  Close();
  files_ = reader_.Open(user_id, history, part);
  if (!files_.history || !files_.master) return false;
  master_ = *files_.master;
  return true;
}

void UserFiles::Close() { files_ = {}; }

}  // namespace reports
