#pragma once
// The printed pages of the Presidential Sports Award report: the listing
// header, the entry and totals lines, and the three result pages.
#include <string>
#include <string_view>
#include <vector>

#include "base/line_buffer.h"
#include "records/history_entry.h"
#include "records/master_record.h"
#include "reports/award_rules.h"
#include "reports/report_page.h"

namespace reports {

// What every page of a run shows besides the page number.
struct AwardRun {
  ReportRun run;
  int category = 1;
  std::string start_text, end_text;  // MM/DD/YY
};

// The category's name as the pages print it: cut to 17 characters.
std::string_view AwardName(int category);

void AwardPageHeader(AwardRun& a);
// The entry with its fields as logged, and the credit rule's comment, made
// in the report's line buffer.
std::string_view AwardEntryLine(const records::HistoryEntry& logged, std::string_view comment, base::LineBuffer& line);
// The same always written piece by piece: the plain form the line must equal.
std::string_view AwardEntryLineByPieces(const records::HistoryEntry& logged, std::string_view comment,
                                        base::LineBuffer& line);
// unit: the second-field unit of the last listed entry.
void AwardTotalsLine(const AwardRun& a, const AwardState& s, std::string_view unit, const records::MasterRecord& m);
// The second-field unit of an entry's code, 5 characters.
std::string_view AwardUnit(int code);

void CongratulationPage(AwardRun& a, const records::MasterRecord& m);
void NotYetPage(AwardRun& a, const std::vector<std::string>& message, const records::MasterRecord& m);
void CrossTrainingPage(AwardRun& a, const records::MasterRecord& m);

}  // namespace reports
