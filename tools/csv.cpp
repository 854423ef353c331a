/*
 * Reads and writes CSV text and converts dates and numbers between their stored and their written
 * forms. CsvReader draws bytes from a source through one buffer: Fill refills it, AtEnd and NextIs
 * look ahead across its edge, and Next builds records from single characters. ParseCsv runs the
 * same reader over text in memory. StoredDate and ExactNumber convert their result back and
 * compare, so that a value is not silently changed on the way.
 */
#include "tools/csv.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "console/dates.h"
#include "platform/cp437.h"
#include "records/real6.h"

namespace tools {

// A field is quoted only if it holds a comma, a quote, CR or LF, and quotes inside are doubled:
// a"b becomes "a""b".
std::string CsvLine(std::span<const std::string> fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (char c : f) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

// A semicolon counts only if the header has no comma: "id;name" gives semicolons and decimal
// commas, "a;b,c" stays with the comma. Without a line feed the whole text is the header.
CsvDialect DetectDialect(std::string_view text) {
  CsvDialect d;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) d.skip = kByteOrderMark.size();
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

// The first Fill must come before the detection, which sees only what that read delivers. A given
// separator turns detection off, and with it the skipping of a byte order mark.
CsvReader::CsvReader(Source source, std::optional<char> separator) : source_(std::move(source)), buffer_(kReadBytes) {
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
  const std::size_t n = source_(buffer_.data() + end_, buffer_.size() - end_);
  // A read of zero bytes is final: the source is not called again.
  if (n == 0) exhausted_ = true;
  end_ += n;
  return n > 0;
}

bool CsvReader::AtEnd() { return at_ == end_ && !Fill(); }

// AtEnd goes first because it may refill the buffer and move at_. This lets a doubled quote or a
// CR LF be split between two reads.
bool CsvReader::NextIs(char c) { return !AtEnd() && buffer_[at_] == c; }

// False means either the end of the input or an unclosed quote. Only the second sets error, and
// nothing here clears it, so the caller empties it beforehand.
bool CsvReader::Next(CsvRecord& record, std::string& error) {
  const char separator = dialect_.separator;
  while (!AtEnd()) {
    record.line = line_;
    record.fields.clear();
    std::string field;
    bool quoted = false;
    const std::size_t quote_line = line_;
    for (;;) {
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
        // A quote opens a quoted field only at its start; in 5" it is an ordinary character.
        quoted = true;
      } else if (c == separator) {
        record.fields.push_back(std::move(field));
        field.clear();
      } else if (c == '\r' && NextIs('\n')) {
        continue;  // the LF ends the record
      } else if (c == '\n') {
        ++line_;
        record.fields.push_back(std::move(field));
        break;
      } else {
        field += c;
      }
    }
    // An empty line gives one empty field and is skipped, though it still counts in the line
    // numbers.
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
        text.remove_prefix(n);
        return n;
      },
      separator);
  std::vector<CsvRecord> records;
  CsvRecord record;
  error.clear();
  while (reader.Next(record, error)) records.push_back(record);
  // One bad record discards those already read.
  if (!error.empty()) return std::nullopt;
  return records;
}

std::string Utf8FromCp437(std::string_view text) {
  std::string out;
  for (char c : text) out += platform::Cp437Utf8(static_cast<std::uint8_t>(c));
  return out;
}

std::string IsoDate(std::string_view stored) {
  const std::optional<console::DateParts> parts = console::StoredDateParts(stored);
  if (!parts) return {};
  const console::DateParts& d = *parts;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return text;
}

// "2026-01-05" is checked as the typed "010526" and returned as "260105".
std::optional<std::string> StoredDate(std::string_view iso) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
  const std::string year(iso.substr(0, 4));
  const std::string typed = std::string(iso.substr(5, 2)) + std::string(iso.substr(8, 2)) + year.substr(2, 2);
  if (!console::TypedDateValid(typed)) return std::nullopt;
  // The four digits must be the century the two-digit rule gives.
  if (IsoDate(typed.substr(4, 2) + typed.substr(0, 4)).substr(0, 4) != year) return std::nullopt;
  return typed.substr(4, 2) + typed.substr(0, 4);
}

// Finds the shortest text that gives the same stored bytes. For 3.5 no decimals give "4", which is
// stored differently, and one decimal gives "3.5", which matches.
std::string ExactNumber(double value) {
  const records::Real6 stored = records::Real6::FromDouble(value);
  const auto bytes = stored.ToBytes();
  char text[400];
  for (int decimals = 0; decimals <= 15; ++decimals) {
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) break;
    double back = 0;
    std::from_chars(text, end, back);
    if (records::Real6::FromDouble(back).ToBytes() == bytes) return std::string(text, end);
  }
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::optional<double> ParseNumber(std::string_view text) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(s.c_str(), &end);
  // strtod also takes hexadecimal, infinity and NaN, which the letters rule out. An exponent is
  // allowed, so "1e3" is 1000.
  if (end != s.c_str() + s.size() || errno == ERANGE || s.find_first_of("xXnNiIpP") != std::string::npos) {
    return std::nullopt;
  }
  return value;
}

}  // namespace tools
