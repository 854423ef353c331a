#pragma once
// Numbers of the data files as decimal text, for the CSV files.
#include <string>
#include <string_view>

namespace exchange {

// Room for every text ExactNumber writes.
inline constexpr std::size_t kExactNumberRoom = 400;

// The stored real nearest value as the decimal text with the fewest
// decimals (0 to 15, the value rounded to that many) that reads back as the
// same stored real; beyond 15 decimals, 17 significant digits.  Writes into
// out, which has kExactNumberRoom bytes, and returns the end.
char* WriteExactNumber(char* out, double value);
std::string ExactNumber(double value);

}  // namespace exchange
