/*
 * Fills a store with five made-up users and half a year of exercise entries for each.
 * WriteDemoUsers goes through the days, lets Dice decide on the exercise and its values, adds each
 * entry to the user's totals and then writes master and history together. The rolls come from one
 * sequence per user, so an added, dropped or moved roll changes everything that follows for that
 * user. DemoUsersText lists the same users for display.
 */
#include "tools/demo_data.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "exercise/catalogue.h"
#include "exercise/entry_totals.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/transaction.h"
#include "records/user_update.h"

namespace tools {

namespace {

struct DemoUser {
  int id;
  std::string_view name, password, address, city, zip, sex;
  int weight, age;
  std::array<int, 4> codes;  // the exercises this user does, the first most often
};

constexpr std::array<DemoUser, 5> kUsers = {{
    {1, "ANNA KOWALSKI", "anna", "14 BIRCH LANE", "MAPLETON, OR", "97453", "F", 128, 34, {1, 3, 32, 2}},
    {2, "BEN OKAFOR", "ben", "220 HARBOR ROAD", "MAPLETON, OR", "97453", "M", 182, 41, {1, 15, 10, 14}},
    {3, "CLARA NGUYEN", "clara", "7 ORCHARD COURT", "FLORENCE, OR", "97439", "F", 115, 16, {12, 5, 7, 22}},
    {4, "DAVID MILLER", "david", "91 SUMMIT DRIVE", "FLORENCE, OR", "97439", "M", 205, 62, {13, 1, 28, 38}},
    {5, "EMMA SCHULZ", "emma", "3 RIVERBEND WAY", "MAPLETON, OR", "97453", "F", 150, 27, {21, 11, 3, 27}},
}};

// A small fixed generator, so that every demo folder is the same.
class Dice {
 public:
  // Unsigned arithmetic wraps by definition, so the same seed gives the same sequence on every
  // run.
  explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1) {}
  double Between(double low, double high) {
    state_ = state_ * 1103515245u + 12345u;
    // The low eight bits are dropped because they repeat after short periods in this kind of
    // generator. Both ends can occur: 0xFFFF gives exactly high.
    return low + (high - low) * static_cast<double>((state_ >> 8) & 0xFFFF) / 65535.0;
  }
  int Pick(int count) { return std::min(count - 1, static_cast<int>(Between(0, count))); }

 private:
  unsigned state_;
};

// Rounds to what a person would enter: 4.27 with one decimal becomes 4.3.
double Typed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// The second value a person would type for the code after so many minutes.
double SecondValue(int code, double minutes, Dice& dice) {
  const std::optional<exercise::EntryField> field = exercise::SecondField(code);
  // A code without a second field returns before any roll, so it does not use up the sequence.
  if (!field) return 0;
  switch (field->kind) {
    case exercise::FieldKind::Distance: {
      // Rounded to whole lengths of 25: 33 a minute for 30 minutes is 990, which becomes 1000.
      if (code == 3) return std::round(dice.Between(20, 45) * minutes / 25) * 25;  // yards
      const double mph = code == 2    ? dice.Between(10, 16)
                         : code == 22 ? dice.Between(6, 10)
                         : code == 21 ? dice.Between(4, 7)
                         : code == 14 ? dice.Between(3, 5)
                                      : dice.Between(3.5, 7.5);
      // Speed times hours: 6 mph for 45 minutes gives 4.5 miles.
      return Typed(mph * minutes / 60, 1);
    }
    case exercise::FieldKind::Load:
      return Typed(dice.Between(1, 6), 1);
    case exercise::FieldKind::Speed:
      return Typed(code == 28 ? dice.Between(3, 6) : dice.Between(15, 25), 1);
    case exercise::FieldKind::StepsPerMinute:
      return std::round(dice.Between(70, 130));
    case exercise::FieldKind::TotalSteps:
      return std::round(minutes * dice.Between(30, 50));
    case exercise::FieldKind::Holes:
      return dice.Between(0, 1) < 0.6 ? 9 : 18;
    case exercise::FieldKind::Arrows:
      return std::round(dice.Between(30, 60));
    case exercise::FieldKind::Games:
      return std::round(dice.Between(2, 5));
    default:
      return 0;
  }
}

// Only the personal data is set here. The monthly figures build up later, as WriteDemoUsers adds
// the entries.
records::MasterRecord NewUser(const DemoUser& u) {
  records::MasterRecord m;
  m.UserId = static_cast<std::int16_t>(u.id);
  m.PersonalPassword = u.password;
  m.UserName = u.name;
  m.Address = u.address;
  m.CityState = u.city;
  m.ZipLine = u.zip;
  m.Sex = u.sex;
  m.Weight = static_cast<std::int16_t>(u.weight);
  m.Age = static_cast<std::int16_t>(u.age);
  return m;
}

}  // namespace

int WriteDemoUsers(records::Store& store) {
  int logged = 0;
  constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (const DemoUser& u : kUsers) {
    records::MasterRecord master = NewUser(u);
    std::vector<records::HistoryEntry> entries;  // made in date order
    Dice dice(static_cast<unsigned>(u.id));
    for (int month = 7; month <= 12; ++month) {
      for (int day = 1; day <= kMonthDays[static_cast<std::size_t>(month - 1)]; ++day) {
        if (dice.Between(0, 1) > 0.4) continue;  // about three days a week
        const double pick = dice.Between(0, 1);
        // The four codes get about 45, 25, 20 and 10 percent of the entries, in the order they
        // stand in the table.
        const int code = u.codes[static_cast<std::size_t>(pick < 0.45 ? 0 : pick < 0.7 ? 1 : pick < 0.9 ? 2 : 3)];
        records::HistoryEntry e;
        char date[16];
        // Stored as YYMMDD, so 5 July is "260705". The remainders keep both numbers to two digits
        // and the text within its buffer.
        std::snprintf(date, sizeof date, "26%02d%02d", month % 100, day % 100);
        e.EntryDate = date;
        e.ExerciseCode = static_cast<std::int16_t>(code);
        const double minutes = code == 13 ? Typed(dice.Between(100, 240), 0) : Typed(dice.Between(20, 70), 0);
        e.EntryField1 = base::Real6::FromDouble(minutes);
        e.EntryField2 = base::Real6::FromDouble(SecondValue(code, minutes, dice));
        if (exercise::HasElevationField(code)) e.EntryField3 = base::Real6::FromDouble(Typed(dice.Between(0, 10), 0));
        // The entry must be worked out before it is added, since the totals are taken from the
        // finished entry.
        exercise::WorkOut(e, master.Weight);
        exercise::AddToTotals(master, e);
        entries.push_back(e);
        ++logged;
      }
    }
    // Master and history go into one transaction, so the totals cannot be stored without the
    // entries they sum up. Each user has a transaction of their own.
    records::Transaction tx(store);
    records::UserUpdate update(tx, u.id);
    update.ReplaceMaster(master);
    update.ReplaceHistory(entries);
    update.Commit();
  }
  return logged;
}

std::string DemoUsersText() {
  std::string text;
  for (const DemoUser& u : kUsers) {
    // Names are padded to 16 columns by an unsigned subtraction, so a name in the table must not
    // be longer than that.
    text += "  " + std::to_string(u.id) + "  " + std::string(u.name) + std::string(16 - u.name.size(), ' ') +
            "personal password " + std::string(u.password) + "\n";
  }
  return text;
}

}  // namespace tools
