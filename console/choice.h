#pragma once
// Picking one word out of a row (or, with a leading "^", a column) of words.
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/field_options.h"

namespace console {

// options: words separated by spaces, each shown at its own offset in the
// text; an underscore in a word shows as a space.  index (from 1) follows
// the highlighted word; the key that ended the choice is returned (0 when
// fewer than two words leave nothing to choose).
FieldEnd ReadChoice(Console& con, int column, int row, std::string_view options, std::int16_t& index,
                    const KeySet& end_keys);

}  // namespace console
