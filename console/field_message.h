#pragma once
#include <cstdint>
#include <string_view>
#include "console/console.h"

namespace console {

// Beeps, shows the message centred on the row in the message colours, waits
// for a key (on a terminal of 24 rows with row 25 in view), puts the row
// back and returns the key.
std::uint8_t FieldMessage(Console& con, int row, std::string_view text);

}  // namespace console
