#pragma once
// Numeric fields: the value is checked against its range, with a message
// and another try when it does not fit.
#include <cstdint>
#include <string_view>

#include "base/real6.h"
#include "console/console.h"
#include "console/field_options.h"

namespace console {

inline constexpr std::string_view kInvalidNumberMessage = "Invalid number - press any key to resume";

// A high of 0 means 32767; a low not below high means -32768.
FieldEnd ReadInteger(Console& con, int column, int row, int width, std::int16_t& value, int low, int high,
                     const FieldOptions& options);
// A high of 0 means 99999999; a low not below high means -99999999.  The
// accepted value is rounded to the 6-byte real.
FieldEnd ReadReal(Console& con, int column, int row, int width, base::Real6& value, double low, double high,
                  const FieldOptions& options);
// A high of 0 means 255; a low not below high means 0.
FieldEnd ReadSmallNumber(Console& con, int column, int row, int width, std::uint8_t& value, int low, int high,
                         const FieldOptions& options);

}  // namespace console
