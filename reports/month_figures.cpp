/*
 * Gathers one month's figures of the existing users in a single pass over the IDs, and lays out
 * the columns that printed lines share. The vector holds copies, so the master records need not be
 * kept while printing.
 */
#include "reports/month_figures.h"

#include "base/number_text.h"
#include "records/file_names.h"
#include "records/listed_users.h"
#include "records/master_file.h"
#include "records/user_snapshot.h"
#include "reports/report_page.h"

namespace reports {

void AppendNameAndId(std::string& line, const MonthFigures& u) {
  AppendPadded(line, u.name, 20);
  line += "     ";
  base::AppendIntText(line, u.user_id, 3);
  line += "      ";
}

void AppendPointsAndCalories(std::string& line, const MonthFigures& u) {
  base::AppendFixedText(line, u.points, 8, 1);
  line += "   ";
  base::AppendFixedText(line, u.calories, 8, 1);
}

std::vector<MonthFigures> ReadMonthFigures(records::Store& store, int month, const std::function<void(int)>& progress,
                                           const std::function<double(const records::MasterRecord&)>& value,
                                           records::MasterRecord::Part part) {
  const auto i = static_cast<std::size_t>(month - 1);
  std::vector<MonthFigures> users;
  records::SnapshotReader reader(store);
  records::ListedUsers listed;
  for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
    // Called before the skips, so the progress also counts IDs without a user.
    progress(id);
    if (!listed.MayHave(id)) continue;
    const std::optional<records::MasterRecord> read = reader.Master(id, part);
    // Told of each ID that was read, found or not, so it must come before the skip.
    listed.Found(read.has_value());
    if (!read) continue;  // no such user
    const records::MasterRecord& m = *read;
    // value sees just the part that was decoded; a caller whose function needs the totals must ask
    // for them.
    users.push_back({id, m.UserId, m.UserName.Str(), m.AerobicPoints[i].Value(), m.CaloriesBurned[i].Value(),
                     m.FitnessLevel[i], value ? value(m) : 0});
  }
  return users;
}

}  // namespace reports
