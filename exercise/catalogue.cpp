/*
 * Answers questions about an exercise code from its row in kExercises, and holds the layout of the
 * logging screen's entry fields. The name and second-field lookups go through Entry, so a code
 * outside the table gives an empty name or no field instead of reading past its end. SecondField
 * turns the row's Second into a FieldKind and finds the screen row, decimals and range for it in
 * kFields.
 */
#include "exercise/catalogue.h"

#include <array>

#include "exercise/exercise_table.h"

namespace exercise {

namespace {

// The largest whole number that fits the eight characters of an entry field (kFieldWidth).
constexpr double kAny = 99999999;

// Time stays first, because EntryFieldOf falls back to it. Each row number matches the prompt of
// the same field in kEntryPrompts.
constexpr std::array<EntryField, 10> kFields = {{
    {FieldKind::Time, 9, 2, 0, kAny},
    {FieldKind::Distance, 10, 2, 0, kAny},
    {FieldKind::Load, 11, 2, 0, 10},
    {FieldKind::Speed, 12, 2, 0, kAny},
    {FieldKind::StepsPerMinute, 13, 0, 0, kAny},
    {FieldKind::TotalSteps, 14, 0, 0, kAny},
    {FieldKind::Elevation, 15, 2, 0, 30},
    {FieldKind::Holes, 16, 0, 0, kAny},
    {FieldKind::Arrows, 17, 0, 0, kAny},
    {FieldKind::Games, 18, 0, 0, kAny},
}};

constexpr FieldKind KindOf(Second s) {
  switch (s) {
    case Second::Distance:
      return FieldKind::Distance;
    case Second::Load:
      return FieldKind::Load;
    case Second::Speed:
      return FieldKind::Speed;
    case Second::StepsPerMinute:
      return FieldKind::StepsPerMinute;
    case Second::TotalSteps:
      return FieldKind::TotalSteps;
    case Second::Holes:
      return FieldKind::Holes;
    case Second::Arrows:
      return FieldKind::Arrows;
    case Second::Games:
      return FieldKind::Games;
    case Second::None:
      break;
  }
  // Reached only for None, which SecondField turns away before it calls.
  return FieldKind::Time;
}

constexpr int kTreadmill = 28;
constexpr std::size_t kLoggingNameWidth = 26;

const ExerciseRow* Entry(int code) { return records::ValidExerciseCode(code) ? &ExerciseOf(code) : nullptr; }

}  // namespace

// Row 19 has no field of its own; it carries on the text of row 18.
const PromptLine kEntryPrompts[11] = {
    {9, "TIME                           (MINUTES)"},
    {10, "DISTANCE                       (MILES, EXCEPT MUST BE YARDS FOR SWIMMING)"},
    {11, "LOAD                           (1..10, STAT CYCLING CALIBR, AIR-DYNE ERGOMETER)"},
    {12, "MPH                            (STATIONARY CYCLING SCREW DOWN, TREADMILL)"},
    {13, "STEPS/MIN                      (STATIONARY RUNNING, ROPE SKIPPING)"},
    {14, "TOTAL STEPS                    (STAIR CLIMBING- APPROX 7 INCH HEIGHT STEPS)"},
    {15, "ELEV FACTOR                    (1..30, TREADMILL)"},
    {16, "NO. OF HOLES                   (GOLF)"},
    {17, "ARROW/RND/TARGETS              (ARCHERY, RIFLE, SKEET/TRAP SHOOTING)"},
    {18, "GAME/SET/MATCHES               (BADMINTON, BOWLING, HNDBALL/RACQTBALL/SQUASH,"},
    {19, "                                TENNIS, HORSESHOE PITCHING)"},
};

const EntryField& EntryFieldOf(FieldKind kind) {
  for (const EntryField& f : kFields) {
    if (f.kind == kind) return f;
  }
  return kFields[0];
}

std::string_view CodeListItem(int code) {
  const ExerciseRow* e = Entry(code);
  return e != nullptr ? e->names.code_list : std::string_view{};
}

std::string LoggingName(int code) {
  const ExerciseRow* e = Entry(code);
  std::string name(e != nullptr ? e->names.logging : std::string_view{});
  // Pads and also cuts: a name over 26 characters would lose its end. An unknown code gives 26
  // spaces.
  name.resize(kLoggingNameWidth, ' ');
  return name;
}

std::optional<EntryField> SecondField(int code) {
  const ExerciseRow* e = Entry(code);
  if (e == nullptr || e->second == Second::None) return std::nullopt;
  return EntryFieldOf(KindOf(e->second));
}

bool HasElevationField(int code) { return code == kTreadmill; }

records::SecondTotal SecondTotalKind(int code) { return records::SecondTotalOf(code); }

}  // namespace exercise
