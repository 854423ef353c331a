// Arbitrary bytes never crash the three record decoders, and what they read
// encodes to a record that reads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "records/history_entry.h"
#include "records/logon_record.h"
#include "records/master_record.h"

namespace {

template <typename Record>
void Check(const std::uint8_t* data, std::size_t size) {
  typename Record::Bytes bytes{};
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  const Record record = Record::Decode(bytes);
  if (!(Record::Decode(record.Encode()) == record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check<records::LogonRecord>(data, size);
  Check<records::MasterRecord>(data, size);
  Check<records::HistoryEntry>(data, size);
  records::HistoryEntry::Bytes bytes{};
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  const int month = records::HistoryEntry::Decode(bytes).Month();
  if (month < 0 || month > 12) std::abort();
  return 0;
}
