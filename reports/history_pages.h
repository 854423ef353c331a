#pragma once
// The printed pages of the aerobic history report: the detail of a month
// or of the whole year, and the summary of a month.
#include <cstdint>
#include <string>

#include <span>
#include "console/console.h"
#include "records/master_record.h"
#include "records/store.h"
#include "reports/report_page.h"

namespace reports {

enum class HistoryKind : std::int16_t { Detail = 1, Summary = 2 };

// The four header lines; LineCount 4.
void HistoryPageHeader(ReportRun& run, HistoryKind kind);
// The three lines closing a month of the detail, from the stored totals.
void MonthSubtotal(ReportRun& run, int month, const records::MasterRecord& m);

// One user's detail for a month 1..12 or 13 for the year.  previous_month
// follows the entries and carries on from one user to the next.
void PrintHistoryDetail(ReportRun& run, int user_id, std::int16_t selected, std::int16_t& previous_month,
                        std::span<const std::uint8_t> history, const records::MasterRecord& m);
// One user's summary of a month 1..12: two pages.
void PrintHistorySummary(ReportRun& run, int user_id, std::int16_t month, const records::MasterRecord& m);

// The whole run over the IDs from..to, one print job, with each ID shown as
// progress at 36, 24.
void PrintHistoryReport(console::Console& con, records::Store& store, HistoryKind kind, std::int16_t month, int from,
                        int to, const std::string& date_text);

}  // namespace reports
