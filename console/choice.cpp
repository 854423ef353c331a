/*
 * Lays the words of an option string out on the screen, then loops on key presses, moving a
 * highlight between them until a key ends the choice. The caller's index is the only record of the
 * highlight and changes with each move, so leaving with Esc keeps the word last highlighted, not
 * the value passed in.
 */
#include "console/choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/field_look.h"
#include "console/key_reader.h"
#include "console/screen.h"

namespace console {

namespace {

struct Word {
  int column;
  int row;
  std::string text;
};

// Horizontally, extra spaces count towards a word's column: from column 10, "Yes  No" puts Yes at
// 10 and No at 15. In a vertical list spaces only separate, and each word takes the next row.
std::vector<Word> LayOut(int column, int row, std::string_view options) {
  const bool vertical = !options.empty() && options[0] == '^';
  if (vertical) options.remove_prefix(1);
  std::vector<Word> words;
  for (std::size_t i = 0; i < options.size();) {
    if (options[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(options.find(' ', i), options.size());
    std::string text(options.substr(i, end - i));
    for (char& c : text) c = c == '_' ? ' ' : c;
    if (vertical) {
      words.push_back({column, row + static_cast<int>(words.size()), std::move(text)});
    } else {
      words.push_back({column + static_cast<int>(i), row, std::move(text)});
    }
    i = end;
  }
  return words;
}

void Draw(Console& con, const Word& w, bool highlighted) {
  if (highlighted) {
    WriteAt(w.column, w.row, ChoiceHighlightForeground(con), ChoiceHighlightBackground(con), w.text);
  } else {
    WriteAt(w.column, w.row, ChoiceForeground(con), ChoiceBackground(con), w.text);
  }
}

}  // namespace

FieldEnd ReadChoice(Console& con, int column, int row, std::string_view options, std::int16_t& index,
                    const KeySet& end_keys) {
  const bool vertical = !options.empty() && options[0] == '^';
  const std::vector<Word> words = LayOut(column, row, options);
  const int count = static_cast<int>(words.size());
  if (count < 2) return {};
  if (index < 1 || index > count) index = 1;

  const platform::CursorState saved_cursor = SavedCursor();
  CursorNormal(con);
  for (const Word& w : words) Draw(con, w, false);
  const auto move_to = [&](int next) {
    // Must come before index changes, while it still names the old word.
    Draw(con, words[static_cast<std::size_t>(index - 1)], false);
    index = static_cast<std::int16_t>(next);
    const Word& w = words[static_cast<std::size_t>(index - 1)];
    Draw(con, w, true);
    MoveCursor(w.column, w.row);
  };
  move_to(index);

  std::uint8_t k = 0;
  for (;;) {
    const KeyPress press = ReadKeyPress(con);
    k = press.Key();
    // A click on a word takes that word.
    if (k == key::kLeftButton) {
      for (int i = 1; i <= count; ++i) {
        const Word& w = words[static_cast<std::size_t>(i - 1)];
        const int width = static_cast<int>(w.text.size());
        if (press.click_row == w.row && press.click_column >= w.column && press.click_column < w.column + width) {
          move_to(i);
        }
      }
    }
    // Tested after a click has moved the highlight, so a button that ends the choice returns with
    // the clicked word in index; and before the movement keys, so a key in both roles ends the
    // choice.
    if (end_keys.test(k)) break;
    // Keys wrap round: with 3 words, Right on 3 goes to 1 and Left on 1 goes to 3. Mouse movements
    // stop at either end.
    const int next = index == count ? 1 : index + 1;
    const int previous = index == 1 ? count : index - 1;
    if (k == key::kTab || k == key::kSpace || k == key::kRight) {
      move_to(next);
    } else if (k == key::kShiftTab || k == key::kLeft) {
      move_to(previous);
    } else if (k == key::kEsc || k == key::kUp || k == key::kDown) {
      break;
    } else if ((vertical && k == key::kMouseDown) || (!vertical && k == key::kMouseRight)) {
      if (index < count) move_to(index + 1);
    } else if ((vertical && k == key::kMouseUp) || (!vertical && k == key::kMouseLeft)) {
      if (index > 1) move_to(index - 1);
    }
  }
  RestoreCursor(saved_cursor);
  return {k};
}

}  // namespace console
