#pragma once
// Layer exchange: the CSV of the tools; includes platform/ and base/ only.
// CSV as diary-export writes it and diary-import reads it: RFC 4180 fields
// (quoted where needed, CRLF line ends), UTF-8 text, ISO dates, numbers
// exact to the stored 6-byte reals.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exact_number.h"

namespace exchange {

// A field as it stands in a line: quoted when it holds a comma, a quote or
// a line break.
void AppendCsvField(std::string& line, std::string_view field);
bool NeedsQuotes(std::string_view field);
// The fields joined by commas, each quoted when it holds a comma, a quote
// or a line break, and CR LF.
std::string CsvLine(std::span<const std::string> fields);

struct CsvRecord {
  std::size_t line = 0;  // where the record starts, from 1
  std::vector<std::string> fields;
};
// The records of a CSV text; an unterminated quote is an error with its line.
std::optional<std::vector<CsvRecord>> ParseCsv(std::string_view text, std::string& error, char separator = ',');

// How a spreadsheet saved the file: a leading UTF-8 byte-order mark is
// skipped; a header row without a comma but with semicolons means ';'
// between fields and decimal commas in the numbers (as many locales write).
struct CsvDialect {
  std::size_t skip = 0;  // bytes of the byte-order mark
  char separator = ',';
  bool decimal_comma = false;
};
CsvDialect DetectDialect(std::string_view text);

// Records read one at a time from a source of bytes (a file, standard
// input, a text), so that nothing but the record at hand is kept.  Without
// a separator given, the dialect is found in the first bytes (see above).
class CsvReader {
 public:
  // Fills the buffer with up to size bytes; 0 at the end.
  using Source = std::function<std::size_t(char* buffer, std::size_t size)>;
  explicit CsvReader(Source source, std::optional<char> separator = std::nullopt);

  const CsvDialect& Dialect() const { return dialect_; }
  // The next record that is not blank; false at the end, or on an error
  // (an unterminated quote), with error set.
  bool Next(CsvRecord& record, std::string& error);

 private:
  bool Fill();
  bool AtEnd();
  char Get() { return buffer_[at_++]; }
  bool NextIs(char c);

  Source source_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool exhausted_ = false;
  std::size_t line_ = 1;
  CsvDialect dialect_;
};

// A code page 437 text as UTF-8.
std::string Utf8FromCp437(std::string_view text);

// A stored date YYMMDD as YYYY-MM-DD by the two-digit year rule (00-77 are
// 2000-2077, 78-99 are 1978-1999); empty when it is no date.
std::string IsoDate(std::string_view stored);
// The same written into out: kIsoDateSize bytes, or 0 when it is no date.
inline constexpr std::size_t kIsoDateSize = 10;
std::size_t WriteIsoDate(char* out, std::string_view stored);
// The stored form of an ISO date of 1978 to 2077; nothing when it is none.
std::optional<std::string> StoredDate(std::string_view iso);

// A decimal number, the whole text; nothing when it is none.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace exchange
