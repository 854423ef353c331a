// Arbitrary bytes never crash the three record decoders, and what they read
// encodes to bytes that read back to the same bytes: compared whole, so
// that the search is not slowed by a comparison of every field.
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
  const typename Record::Bytes encoded = Record::Decode(bytes).Encode();
  if (Record::Decode(encoded).Encode() != encoded) std::abort();
}

}  // namespace

// Byte 0 picks the record, so that each run decodes one: the master
// record's 2111 bytes need not slow down the search in the small ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pick = data[0] % 3;
  ++data;
  --size;
  if (pick == 0) Check<records::LogonRecord>(data, size);
  if (pick == 1) Check<records::MasterRecord>(data, size);
  if (pick == 2) {
    Check<records::HistoryEntry>(data, size);
    records::HistoryEntry::Bytes bytes{};
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
    const int month = records::HistoryEntry::Decode(bytes).Month();
    if (month < 0 || month > 12) std::abort();
  }
  return 0;
}
