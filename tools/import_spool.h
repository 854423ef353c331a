#pragma once
// diary-import's checked entries kept aside until the store, so that the
// memory an import needs is bounded by its largest user, not by its file:
// standard input cannot be read twice, and a CSV need not be sorted by user.
// Each user's entries gather in a small block in memory; a full block goes
// to an unnamed temporary file (mode 0600: the rows are personal), which
// the system removes however the program ends.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exercise/data_updates.h"

namespace tools {

class ImportSpool final : public exercise::ImportSource {
 public:
  // Entries a block holds: about 2.5 KB a user in memory.
  static constexpr std::size_t kBlockEntries = 64;

  // A spool in `folder` (TMPDIR or /tmp when empty); nothing and the
  // reason when its file cannot be made.
  static std::unique_ptr<ImportSpool> Open(const std::string& folder, std::string& error);
  ~ImportSpool();
  ImportSpool(const ImportSpool&) = delete;
  ImportSpool& operator=(const ImportSpool&) = delete;

  // False, with the reason, when the file cannot take a full block.
  bool Add(int user_id, const records::HistoryEntry::Bytes& entry, std::string& error);

  std::vector<int> Users() const override;
  // The entries kept, of all users.
  std::size_t Rows() const;
  // A block that cannot be read back stops the program with its report.
  void EntriesOf(int user_id, std::vector<records::HistoryEntry::Bytes>& out) const override;

 private:
  ImportSpool(int fd, std::string name);
  // Full blocks go out together, a few hundred kilobytes a write.
  bool WriteOut(std::string& error);

  struct Kept {
    std::vector<std::uint64_t> blocks;  // where each full block is, in order
    std::vector<records::HistoryEntry::Bytes> last;
  };
  int fd_;
  std::string name_;               // for reports
  std::uint64_t end_ = 0;          // of what the file holds
  std::vector<std::uint8_t> out_;  // full blocks not written yet, from end_ on
  std::vector<Kept> users_;        // by user ID
};

}  // namespace tools
