#pragma once
// What the rankings and fitness levels reports print of each user, read
// from every master file once per run: a few dozen bytes a user instead of
// the whole record read again for each printed line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/master_record.h"
#include "records/store.h"

namespace reports {

struct MonthFigures {
  int file_id = 0;           // the ID of the file's name
  std::int16_t user_id = 0;  // as stored in the record
  std::string name;
  double points = 0;
  double calories = 0;
  std::int16_t level = 0;
  double value = 0;  // the ranking value, when asked for
};

// The columns both reports print for a user: the name in 20, five spaces,
// the ID in 3, six spaces; the month's points in 8, three spaces, its
// calories in 8.
void AppendNameAndId(std::string& line, const MonthFigures& u);
void AppendPointsAndCalories(std::string& line, const MonthFigures& u);

// The users with a master file, in ascending ID order, with the figures of
// month 1..12.  progress(id) is called before each ID is read; value(m)
// gives each user's ranking value, from the part of the record decoded.
std::vector<MonthFigures> ReadMonthFigures(
    records::Store& store, int month, const std::function<void(int)>& progress,
    const std::function<double(const records::MasterRecord&)>& value = {},
    records::MasterRecord::Part part = records::MasterRecord::Part::WithoutTotals);

}  // namespace reports
