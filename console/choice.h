#pragma once
// Picking one word out of a row (or, with a leading "^", a column) of words.
#include <cstdint>
#include <string_view>

namespace console {

// options: words separated by spaces, each shown at its own offset in the
// text; an underscore in a word shows as a space.  Returns the index (from
// 1) of the highlighted word when the choice ended; LastKey holds the key.
int ReadChoice(int column, int row, std::string_view options, std::int16_t& index);

}  // namespace console
