#pragma once
// Layer exercise: the exercise rules and every change of the data; includes records/, platform/, base/ only.
// The fifty exercise codes: their names, the entry fields each one takes and
// the monthly totals they feed.
#include <optional>
#include <string>
#include <string_view>

#include "records/master_record.h"

namespace exercise {

inline constexpr int kCodes = 50;

// The entry fields of the logging screen, each on its own row.
enum class FieldKind { Time, Distance, Load, Speed, StepsPerMinute, TotalSteps, Elevation, Holes, Arrows, Games };

struct EntryField {
  FieldKind kind;
  int row;
  int decimals;  // shown after the field is read
  double low;
  double high;
};

inline constexpr int kFieldColumn = 19;
inline constexpr int kFieldWidth = 8;

// The field of each kind.
const EntryField& EntryFieldOf(FieldKind kind);

// Prompt texts written at column 1 of rows 9 to 19.
struct PromptLine {
  int row;
  std::string_view text;
};
extern const PromptLine kEntryPrompts[11];

// The code list item, the logging name (26 characters, padded), and the
// second entry field of a code (none for codes that take only the time).
std::string_view CodeListItem(int code);
std::string LoggingName(int code);
std::optional<EntryField> SecondField(int code);
bool HasElevationField(int code);
records::SecondTotal SecondTotalKind(int code);

}  // namespace exercise
