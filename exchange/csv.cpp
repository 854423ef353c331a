/*
 * Builds CSV lines from fields and splits CSV bytes back into records, with conversions for the
 * text, dates and numbers in the cells. Reading runs through CsvReader: a source fills one buffer,
 * the constructor settles the dialect from the first fill, and each call of Next then takes
 * characters one by one until a record is complete. ParseCsv puts the same reader over a text in
 * memory. The date and number parsers return nothing for input they refuse.
 */
#include "exchange/csv.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/dates.h"
#include "base/real6.h"
#include "platform/cp437.h"

namespace exchange {

bool NeedsQuotes(std::string_view field) {
  // A plain loop: find_first_of looks each character up in the set with a call.
  for (const char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

void AppendCsvField(std::string& line, std::string_view field) {
  if (!NeedsQuotes(field)) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    // A quote inside the field is doubled, so a"b is written as "a""b".
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

std::string CsvLine(std::span<const std::string> fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    AppendCsvField(line, fields[i]);
  }
  return line + "\r\n";
}

CsvDialect DetectDialect(std::string_view text) {
  CsvDialect d;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) d.skip = kByteOrderMark.size();
  // Without a line feed, find gives npos and substr cuts the length to what is there, so the whole
  // text counts as the header.
  const std::string_view header = text.substr(d.skip, text.find('\n', d.skip) - d.skip);
  if (header.find(',') == std::string_view::npos && header.find(';') != std::string_view::npos) {
    d.separator = ';';
    d.decimal_comma = true;
  }
  return d;
}

namespace {
constexpr std::size_t kReadBytes = 64 * 1024;
}  // namespace

CsvReader::CsvReader(Source source, std::optional<char> separator) : source_(std::move(source)), buffer_(kReadBytes) {
  // The buffer must be filled before the dialect is looked for; a separator passed in skips that
  // search, the byte-order mark included.
  Fill();
  if (separator) {
    dialect_.separator = *separator;
  } else {
    dialect_ = DetectDialect(std::string_view(buffer_.data(), end_));
    at_ = dialect_.skip;
  }
}

bool CsvReader::Fill() {
  if (exhausted_) return false;
  // What is left is moved to the front; the rest of the buffer is filled.
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(at_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
            buffer_.begin());
  end_ -= at_;
  at_ = 0;
  // Both callers come with at_ equal to end_, so the whole buffer is free here. With a full buffer
  // the source would be asked for 0 bytes, and its 0 would pass for the end.
  const std::size_t n = source_(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) exhausted_ = true;
  end_ += n;
  return n > 0;
}

// Get does not check the bounds, so this test, which also refills the buffer, has to come before
// it.
bool CsvReader::AtEnd() { return at_ == end_ && !Fill(); }

bool CsvReader::NextIs(char c) { return !AtEnd() && buffer_[at_] == c; }

// False means the end or an error, and error is left untouched at a plain end, so the caller
// clears it first and looks at it afterwards.
bool CsvReader::Next(CsvRecord& record, std::string& error) {
  const char separator = dialect_.separator;
  while (!AtEnd()) {
    record.line = line_;
    record.fields.clear();
    std::string field;
    bool quoted = false;
    const std::size_t quote_line = line_;
    for (;;) {
      // The last record may end without a line break; its open field is still stored.
      if (AtEnd()) {
        if (quoted) {
          error = "line " + std::to_string(quote_line) + ": a quoted field is not closed";
          return false;
        }
        record.fields.push_back(std::move(field));
        break;
      }
      const char c = Get();
      if (quoted) {
        // The look ahead may refill the buffer, which is harmless because c is already a copy.
        if (c == '"' && NextIs('"')) {
          field += '"';
          Get();
        } else if (c == '"') {
          quoted = false;
        } else {
          if (c == '\n') ++line_;
          field += c;
        }
      } else if (c == '"' && field.empty()) {
        // A quote opens a quoted field only while the field is empty; in ab"c it is an ordinary
        // character.
        quoted = true;
      } else if (c == separator) {
        record.fields.push_back(std::move(field));
        field.clear();
      } else if (c == '\r' && NextIs('\n')) {
        // A CR with no LF after it does not come here and stays in the field.
        continue;  // the LF ends the record
      } else if (c == '\n') {
        ++line_;
        record.fields.push_back(std::move(field));
        break;
      } else {
        field += c;
      }
    }
    // A line holding just "" counts as blank too, while a lone separator gives two empty fields
    // and is returned.
    const bool blank = record.fields.size() == 1 && record.fields[0].empty();
    if (!blank) return true;
  }
  return false;
}

std::optional<std::vector<CsvRecord>> ParseCsv(std::string_view text, std::string& error, char separator) {
  CsvReader reader(
      [text](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min(size, text.size());
        std::copy_n(text.data(), n, buffer);
        // The lambda's own view shrinks with each read, so an empty view yields the 0 that ends
        // the reading.
        text.remove_prefix(n);
        return n;
      },
      separator);
  std::vector<CsvRecord> records;
  CsvRecord record;
  error.clear();
  while (reader.Next(record, error)) records.push_back(record);
  if (!error.empty()) return std::nullopt;
  return records;
}

std::string Utf8FromCp437(std::string_view text) {
  std::string out;
  // Where char is signed, bytes from 128 up would be negative without the cast.
  for (char c : text) out += platform::Cp437Utf8(static_cast<std::uint8_t>(c));
  return out;
}

std::size_t WriteIsoDate(char* out, std::string_view stored) {
  const std::optional<base::DateParts> parts = base::StoredDateParts(stored);
  if (!parts) return 0;
  // Valid parts have a year of the 1900s or 2000s: the century, then the stored digits.
  const char iso[kIsoDateSize] = {parts->year < 2000 ? '1' : '2',
                                  parts->year < 2000 ? '9' : '0',
                                  stored[0],
                                  stored[1],
                                  '-',
                                  stored[2],
                                  stored[3],
                                  '-',
                                  stored[4],
                                  stored[5]};
  std::memcpy(out, iso, sizeof iso);
  return sizeof iso;
}

std::string IsoDate(std::string_view stored) {
  char iso[kIsoDateSize];
  return std::string(iso, WriteIsoDate(iso, stored));
}

std::optional<std::string> StoredDate(std::string_view iso) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
  std::string stored{iso[2], iso[3], iso[5], iso[6], iso[8], iso[9]};
  const std::optional<base::DateParts> parts = base::StoredDateParts(stored);
  // The four digits must be the century the two-digit rule gives.
  if (!parts || iso[0] != (parts->year < 2000 ? '1' : '2') || iso[1] != (parts->year < 2000 ? '9' : '0')) {
    return std::nullopt;
  }
  return stored;
}

std::optional<double> ParseNumber(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  if (text.empty() || text.size() > kLongest) return std::nullopt;
  char s[kLongest + 1];
  text.copy(s, text.size());
  // strtod needs a terminator, which a string_view does not promise.
  s[text.size()] = '\0';
  char* end = nullptr;
  // strtod sets errno on a range error but does not reset it on success.
  errno = 0;
  const double value = std::strtod(s, &end);
  // The whole text must be used up, and the letters shut out the hexadecimal, infinity and NaN
  // forms that strtod accepts.
  if (end != s + text.size() || errno == ERANGE || text.find_first_of("xXnNiIpP") != std::string_view::npos) {
    return std::nullopt;
  }
  return value;
}

}  // namespace exchange
