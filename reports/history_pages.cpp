/*
 * Prints the history report for a range of user IDs, either the entries with month subtotals or a
 * two-page summary for each user. The outer loop opens a user's files and hands the history bytes
 * and the master record to one of the two page printers. They share one ReportRun: its page number
 * tells whether an earlier page still has to be ended, and its line count, restarted by each
 * heading, decides the page breaks of the detail. The last page is ended after the loop.
 */
#include "reports/history_pages.h"

#include <string>
#include <vector>

#include "base/line_buffer.h"
#include "base/number_text.h"
#include "console/text_writer.h"
#include "platform/device.h"
#include "printing/printer.h"
#include "records/history_entry.h"
#include "records/listed_users.h"
#include "reports/detail_line.h"
#include "reports/entry_reader.h"
#include "reports/history_names.h"
#include "reports/report_steps.h"
#include "reports/user_files.h"

namespace reports {

namespace {

// Compared only before the next entry is read, so a page can run past it. Starting at 59, one pass
// may add a subtotal of 3 lines, the entry and a closing subtotal of 3, which makes 66.
constexpr int kDetailPageLimit = 59;
constexpr int kHeaderLines = 4;

const std::string kEqualsLine(80, '=');
const std::string kSummaryRule = std::string(7, ' ') + std::string(64, '=');

// The summary's lines, each built in one buffer.
std::string_view SummaryTotalsLine(std::int16_t month, const records::MasterRecord& m, base::LineBuffer& line) {
  line.Clear().Spaces(14).Padded(kUpperMonthNames[static_cast<std::size_t>(month - 1)], 9);
  line.Put(" TOTALS FOR user ").Int(m.UserId, 3).Put(' ').Padded(m.UserName.View(), 20);
  return line.View();
}

// The code must be 1 to 50 and month is an index from 0, not a month number. A second total of
// width 0 ends the line after the minutes.
std::string_view SummaryCodeLine(int code, std::size_t month, const records::MasterRecord& m, base::LineBuffer& line) {
  const auto c = static_cast<std::size_t>(code - 1);
  const SummaryName& name = kSummaryNames[c];
  line.Clear().Spaces(7).Int(code, 2).Put(' ').Padded(name.name, 25).Int(m.Totals.Minutes[c][month], 6);
  if (name.width == 0) return line.Put(" mins").View();
  const double second = records::SecondTotalOf(code) == records::SecondTotal::RealMiles
                            ? m.Totals.Miles[c][month].Value()
                            : m.Totals.Second[c][month];
  // Two blanks fewer before a width of 8 make it end in the same column as a width of 6: 7 + 8 and
  // 9 + 6 are both 15.
  line.Put(name.width == 8 ? " mins  " : " mins    ");
  return line.Fixed(second, name.width, name.decimals).Put(' ').Put(name.unit).View();
}

// The levels are written without a width, so what follows them lines up only while they have one
// digit.
std::string_view SummaryMonthLine(std::size_t j, const records::MasterRecord& m, base::LineBuffer& line) {
  line.Clear().Padded(kMonthAbbreviations[j], 8).Fixed(m.PrevAerobicPoints[j].Value(), 6, 1).Spaces(3);
  line.Fixed(m.AerobicPoints[j].Value(), 6, 1).Spaces(11).Fixed(m.CaloriesBurned[j].Value(), 7, 1).Spaces(14);
  return line.Int(m.PrevFitnessLevel[j]).Spaces(5).Int(m.FitnessLevel[j]).Put(kLevelLegend[j]).View();
}

}  // namespace

void HistoryPageHeader(ReportRun& run, HistoryKind kind) {
  PrintPageHeaderLine(run);
  if (kind == HistoryKind::Detail) {
    printing::PrintLine("                               AEROBIC HISTORY DETAIL");
    printing::PrintLine(std::string("DATE   CD EXERCISE            FIELD1       FIELD2       FIELD3   ") +
                        "    PTS    CALS");
  } else {
    printing::PrintLine("                               AEROBIC HISTORY SUMMARY");
    printing::PrintLine("DATE   CD EXERCISE");
  }
  printing::PrintLine(std::string(80, '-'));
  run.line_count = kHeaderLines;
}

// The figures are the master record's for the whole month, not a sum of the entries listed. With a
// one-digit level the text before the points is 66 characters long, so points and calories stand
// under those of the detail lines.
void MonthSubtotal(ReportRun& run, int month, const records::MasterRecord& m) {
  if (month < 1 || month > 12) return;  // no month to take the totals of
  const auto i = static_cast<std::size_t>(month - 1);
  run.line_count += 3;
  base::LineBuffer line;
  line.Padded(kMonthNames[i], 14).Put("user  ").Int(m.UserId, 3).Put(' ').RightAligned(m.UserName.View(), 20);
  line.Put("       fit level ").Int(m.FitnessLevel[i]).Put("    ");
  line.Fixed(m.AerobicPoints[i].Value(), 6, 1).Fixed(m.CaloriesBurned[i].Value(), 8, 1);
  printing::PrintLine(kEqualsLine);
  printing::PrintLine(line.View());
  printing::PrintLine(kEqualsLine);
}

// Record 0 is never listed; entries start at record 1. The heading is printed before the months
// are looked at, so a user with entries but none in the selected month still gets a page with
// headings only.
void PrintHistoryDetail(ReportRun& run, int user_id, std::int16_t selected, std::int16_t& previous_month,
                        std::span<const std::uint8_t> history, const records::MasterRecord& m) {
  EntryReader entries(history);
  base::LineBuffer line;  // one for every entry's line
  const std::size_t n = entries.Count();
  if (n <= 1) return;  // no entry: nothing at all
  if (run.page_number != 0 && user_id > 1) PageBreak();
  HistoryPageHeader(run, HistoryKind::Detail);
  std::size_t next = 1;
  // A month's subtotal follows its entries, also when a page break fell
  // between them and the next month's first entry.
  bool entries_since_subtotal = false;
  const auto subtotal = [&](std::int16_t of_month) {
    MonthSubtotal(run, of_month, m);
    entries_since_subtotal = false;
  };
  while (next < n) {
    if (run.line_count > kDetailPageLimit) {
      PageBreak();
      HistoryPageHeader(run, HistoryKind::Detail);
    }
    records::HistoryEntry e;
    std::int16_t month = 0;
    // The search also stops at the last record, which may be of another month, so the match is
    // tested again below. With March selected and entries of February, March and April, the first
    // pass skips to March; the second ends on April, which is not listed but brings out March's
    // subtotal.
    do {  // a single month skips the entries of other months
      e = entries.At(next++);
      month = static_cast<std::int16_t>(e.Month());
    } while (selected != kWholeYear && month != selected && next < n);
    const bool listed = selected == kWholeYear || month == selected;
    // This has to come before the entry is printed and before previous_month is replaced, or the
    // subtotal would land under the wrong month.
    if (month != previous_month && entries_since_subtotal) subtotal(previous_month);
    if (listed) {
      printing::PrintLine(DetailLine(e, line));
      ++run.line_count;
      entries_since_subtotal = true;
    }
    previous_month = month;
    // No later entry will close the last month, so it is closed here. When the last entry opens a
    // new month, the old month's subtotal has already been printed above it.
    if (next >= n && listed) subtotal(month);
  }
}

// The month must be 1 to 12, since it indexes both the totals and the month names. The first page
// comes to 59 lines: 4 of heading, 50 codes, 3 of totals and 2 empty ones. No line count is
// checked, so an added line lengthens the page.
void PrintHistorySummary(ReportRun& run, int user_id, std::int16_t month, const records::MasterRecord& m) {
  const auto i = static_cast<std::size_t>(month - 1);
  if (run.page_number != 0 && user_id > 1) PageBreak();
  HistoryPageHeader(run, HistoryKind::Summary);
  printing::PrintLine();
  base::LineBuffer line;
  for (int code = 1; code <= records::kExerciseCodes; ++code) printing::PrintLine(SummaryCodeLine(code, i, m, line));
  const auto totals = [&] {
    printing::PrintLine(kSummaryRule);
    printing::PrintLine(SummaryTotalsLine(month, m, line));
    printing::PrintLine(kSummaryRule);
  };
  printing::PrintLine();
  totals();
  PageBreak();
  HistoryPageHeader(run, HistoryKind::Summary);
  printing::PrintLine();
  printing::PrintLine("       PREV YR   CURR YR          CURR YR        PREV YR   CURR YR");
  printing::PrintLine("          AEROBIC PTS            CALORIES         FITNESS LEVELS");
  for (std::size_t j = 0; j < 12; ++j) printing::PrintLine(SummaryMonthLine(j, m, line));
  printing::PrintLine();
  totals();
}

void PrintHistoryReport(console::Console& con, records::Store& store, HistoryKind kind, std::int16_t month, int from,
                        int to, const std::string& date_text) {
  ReportRun run{date_text};
  UserFiles files(store);
  std::int16_t previous_month = month == kWholeYear ? 1 : month;
  records::ListedUsers listed;
  for (int id = from; id <= to; ++id) {
    console::WriteTextAt(con, 36, 24, base::IntText(id));
    platform::CurrentDevice().Poll();
    if (!listed.MayHave(id)) continue;
    // The summary prints from the master record alone, the detail from
    // the entries and the month's figures.
    const bool detail = kind == HistoryKind::Detail;
    // The detail gets a master record without its totals, so code on that path must not use them;
    // the subtotals need only the month's points, calories and level.
    const bool open =
        files.Open(id, detail ? records::SnapshotReader::History::Records : records::SnapshotReader::History::ThereOnly,
                   detail ? records::MasterRecord::Part::WithoutTotals : records::MasterRecord::Part::Whole);
    // Told before the skip below, so that a user whose files did not open but who has a history
    // still counts as found.
    listed.Found(open || files.HasHistory());
    if (!open) continue;
    if (detail) {
      PrintHistoryDetail(run, id, month, previous_month, files.History(), files.Master());
    } else {
      PrintHistorySummary(run, id, month, files.Master());
    }
  }
  files.Close();
  // A page number of 0 means that no user printed anything, and then there is no page to end.
  if (run.page_number != 0) PageBreak();
  printing::EndPrintJob(con);
}

}  // namespace reports
