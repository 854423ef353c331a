/*
 * Stores bytes in a newly created file under the first name that can be created, trying a bounded
 * series of names, and reports an I/O error when none works.
 */
#include "records/kept_aside.h"

#include <optional>

#include "platform/io_error.h"
#include "records/record_file.h"

namespace records {

namespace {

constexpr int kMostNames = 999;

std::string KeptName(const std::string& file_name, int n) {
  const std::string stem = file_name.substr(0, file_name.rfind('.'));
  return stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".damaged";
}

}  // namespace

std::string KeepAside(const std::string& file_name, std::span<const std::uint8_t> bytes) {
  for (int n = 1; n <= kMostNames; ++n) {
    std::optional<RecordFile> kept = RecordFile::CreateNew(KeptName(file_name, n), 1);
    if (!kept) continue;
    kept->Write(0, bytes);
    kept->Flush();
    kept->Close();
    // Flushing a file does not by itself make its directory entry durable, so the directory is
    // synced too before the name is returned.
    SyncDirectoryOf(kept->Name());
    return kept->Name();
  }
  platform::RunTimeIoError(platform::dos_error::kAccessDenied, KeptName(file_name, kMostNames),
                           "every name for what is kept aside is taken: move the .damaged files out of the folder");
}

}  // namespace records
