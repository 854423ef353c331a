// Whatever bytes a CSV file to import holds, the parser never crashes, and
// every field it returns written out again parses back to the same fields.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto records = exchange::ParseCsv(text, error);
  if (!records) return 0;
  for (const exchange::CsvRecord& r : *records) {
    const std::string line = exchange::CsvLine(r.fields);
    const auto again = exchange::ParseCsv(line, error);
    const bool blank = r.fields.size() == 1 && r.fields[0].empty();
    if (!blank && (!again || again->size() != 1 || (*again)[0].fields != r.fields)) std::abort();
    for (const std::string& f : r.fields) {
      if (const auto date = exchange::StoredDate(f); date && exchange::IsoDate(*date) != f) std::abort();
      (void)exchange::ParseNumber(f);
    }
  }
  return 0;
}
