#include "exercise/catalogue.h"

#include <array>

namespace exercise {

namespace {

constexpr double kAny = 99999999;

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

enum Second : std::uint8_t {
  kNone,
  kDistance,
  kLoad,
  kSpeed,
  kStepsPerMinute,
  kTotalSteps,
  kHoles,
  kArrows,
  kGames,
};

constexpr FieldKind KindOf(Second s) {
  switch (s) {
    case kDistance:
      return FieldKind::Distance;
    case kLoad:
      return FieldKind::Load;
    case kSpeed:
      return FieldKind::Speed;
    case kStepsPerMinute:
      return FieldKind::StepsPerMinute;
    case kTotalSteps:
      return FieldKind::TotalSteps;
    case kHoles:
      return FieldKind::Holes;
    case kArrows:
      return FieldKind::Arrows;
    case kGames:
      return FieldKind::Games;
    case kNone:
      break;
  }
  return FieldKind::Time;
}

struct CodeEntry {
  std::string_view list_item;
  std::string_view logging_name;
  Second second;
};

constexpr std::array<CodeEntry, kCodes> kCatalogue = {{
    {" 1 walk/jog/run", "walking/jogging/running", kDistance},
    {" 2 bicycling- outdoors", "cycling- outdoors", kDistance},
    {" 3 swimming", "swimming", kDistance},
    {" 4 hockey/lacrosse", "hockey/lacrosse", kNone},
    {" 5 soccer", "soccer", kNone},
    {" 6 hndball/squash/racqtbl", "handball/squash/racqtball", kGames},
    {" 7 basketball", "basketball", kNone},
    {" 8 stationary running", "stationary running", kStepsPerMinute},
    {" 9 stat cycl- scr down", "stat cycling- screw down", kSpeed},
    {"10 stat cyclng- calibrtd", "stat cycling- calibrated", kLoad},
    {"11 stair climbing", "stair climbing", kTotalSteps},
    {"12 rope skipping", "rope skipping", kStepsPerMinute},
    {"13 golf", "golf", kHoles},
    {"14 rowing", "rowing", kDistance},
    {"15 tennis- singles", "tennis- singles", kGames},
    {"16 tennis- doubles", "tennis- doubles", kGames},
    {"17 badminton- singles", "badminton- singles", kGames},
    {"18 badminton- doubles", "badminton- doubles", kGames},
    {"19 snow skiing", "snow skiing- downhill", kNone},
    {"20 water skiing", "water skiing", kNone},
    {"21 cross country skiing", "cross country skiing", kDistance},
    {"22 skating- ice/roller", "skating- ice/roller", kDistance},
    {"23 volleyball", "volleyball", kNone},
    {"24 fencing", "fencing", kNone},
    {"25 football/rugby", "football/rugby", kNone},
    {"26 wrestling", "wrestling", kNone},
    {"27 calisthenics", "calisthenics", kNone},
    {"28 treadmill", "treadmill", kSpeed},
    {"29 circuit wgt- training", "circuit weight training", kNone},
    {"30 circuit wgt- super", "circuit wgt train- super", kNone},
    {"31 minitrampoline", "minitrampoline", kNone},
    {"32 aerobic/dance/water ex", "aerobics/dance/water exerc", kNone},
    {"33 airdyne ergmtr arms", "airdyne ergometer arms", kLoad},
    {"34 airdyne arms/legs", "airdyne ergometr arms/legs", kLoad},
    {"35 archery", "archery", kArrows},
    {"36 bckpack/climb/orient", "back pckng/climb/orienteer", kNone},
    {"37 baseball/softball", "baseball/softball", kNone},
    {"38 bowling", "bowling", kGames},
    {"39 canoe-kayak", "canoe-kayak", kDistance},
    {"40 snowshoeing", "snowshoeing", kNone},
    {"41 horseback riding", "horseback riding", kNone},
    {"42 gymnst/cheerl/baton", "gymnastics/cheerld/baton", kNone},
    {"43 martial arts", "martial arts", kNone},
    {"44 track & fld/disc sport", "track & field/disc sports", kNone},
    {"45 pistol/rifle", "pistol/rifle", kArrows},
    {"46 sailing", "sailing", kNone},
    {"47 scuba-skin diving", "scuba-skin diving", kNone},
    {"48 skeet-trap shooting", "skeet-trap shooting", kArrows},
    {"49 table tennis", "table tennis", kNone},
    {"50 horseshoe pitching", "horseshoe pitching", kGames},
}};

constexpr int kTreadmill = 28;
constexpr std::size_t kLoggingNameWidth = 26;

const CodeEntry* Entry(int code) {
  return records::ValidExerciseCode(code) ? &kCatalogue[static_cast<std::size_t>(code - 1)] : nullptr;
}

}  // namespace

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
  const CodeEntry* e = Entry(code);
  return e != nullptr ? e->list_item : std::string_view{};
}

std::string LoggingName(int code) {
  const CodeEntry* e = Entry(code);
  std::string name(e != nullptr ? e->logging_name : std::string_view{});
  name.resize(kLoggingNameWidth, ' ');
  return name;
}

std::optional<EntryField> SecondField(int code) {
  const CodeEntry* e = Entry(code);
  if (e == nullptr || e->second == kNone) return std::nullopt;
  return EntryFieldOf(KindOf(e->second));
}

bool HasElevationField(int code) { return code == kTreadmill; }

records::SecondTotal SecondTotalKind(int code) { return records::SecondTotalOf(code); }

}  // namespace exercise
