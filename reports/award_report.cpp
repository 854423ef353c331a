/*
 * Runs the award report from its entry screen to the printed pages. The form asks for a sport, a
 * range of IDs where the logon allows it, a start date and a report date, and hands them to
 * PrintAwardReport, which opens the files of one ID after another. Each user's matching entries
 * are listed while they are credited to a fresh AwardState, which then gives the totals and, with
 * the category, the result page. The page number carries over between users and tells whether
 * anything has been printed yet.
 */
#include "reports/award_report.h"

#include <array>
#include <string>

#include "base/dates.h"
#include "base/product_name.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "printing/printer.h"
#include "records/listed_users.h"
#include "reports/award_pages.h"
#include "reports/entry_reader.h"
#include "reports/report_steps.h"
#include "reports/user_files.h"

namespace reports {

namespace {

// Compared before an entry is printed: a page starts at 5 lines and takes entries while the count
// is at most 56, so it holds 52 entries and ends at 57.
constexpr int kPageLimit = 56;
constexpr ConfirmPlace kConfirmPlace{1, 1, "OK (Y) ?", 10, 14};

constexpr std::array<console::ScreenText, 7> kScreenTexts = {{
    {30, 1, base::kProductName},
    {27, 2, "PRESIDENTIAL SPORTS AWARDS"},
    {1, 3, "HIT 'ESC' KEY TO EXIT"},
    {1, 18, "USER IDS FROM      ('ENTER' DEFAULTS TO ALL IDS)"},
    {12, 19, "TO"},
    {1, 21, "START DATE           (MMDDYY)    END DATE           (4 MONTHS FROM START DATE)"},
    {1, 22, "REPORT DATE          (MMDDYY)"},
}};

// Leaves category unchanged when the user leaves the list. The picked index is stored as it is,
// since both it and the category numbers count from 1.
bool ChooseCategory(console::Console& con, int& category) {
  std::array<std::string, kAwardCategories> names;
  for (int c = 1; c <= kAwardCategories; ++c) names[static_cast<std::size_t>(c - 1)] = AwardCategoryOf(c).name;
  console::CursorHidden();
  const console::PickResult picked =
      console::PickList(con, names, kAwardCategories, {1, 5, 10, 20, console::kAcceptKeys});
  if (console::LeavesScreen(picked.key)) return false;
  console::CursorNormal(con);
  category = picked.index;
  return true;
}

// One user's listing, totals and result page.
void PrintUser(AwardRun& a, base::DayNumber start, base::DayNumber end, const UserFiles& files) {
  const records::MasterRecord& m = files.Master();
  // Page number 0 means that nothing is printed yet, so the first user gets no break before the
  // header.
  if (a.run.page_number != 0) PageBreak();
  AwardPageHeader(a);
  AwardState state;
  std::string_view unit = AwardUnit(0);
  EntryReader entries(files.History());
  base::LineBuffer line;  // one for every entry's line
  EntryDays days;
  for (std::size_t record = 1; record < entries.Count(); ++record) {
    if (a.run.line_count > kPageLimit) {
      PageBreak();
      AwardPageHeader(a);
    }
    records::HistoryEntry entry = entries.At(record);
    // Selection comes before the state is touched, so an entry of another sport or outside the
    // period changes neither the totals nor the day's caps.
    if (!SelectEntry(a.category, entry, start, end, days)) continue;
    // CreditEntry lowers the entry's fields to what counts, so the copy keeps the logged values:
    // an entry of 30 minutes credited with 15 is still listed as 30.
    const records::HistoryEntry logged = entry;
    const std::string_view comment = CreditEntry(a.category, entry, state);
    printing::PrintLine(AwardEntryLine(logged, comment, line));
    ++a.run.line_count;
    unit = AwardUnit(logged.ExerciseCode);
  }
  // A result page follows even when nothing is listed. Zero totals meet no requirement, so outside
  // cross training it is the not-yet page.
  if (state.nothing_listed) {
    NoDataBox();
  } else {
    AwardTotalsLine(a, state, unit, m);
  }
  // Tested first because the cross training requirement decides nothing: AwardMet would be false
  // and the shortfall message empty.
  if (a.category == kCrossTraining) {
    CrossTrainingPage(a, m);
  } else if (AwardMet(a.category, state)) {
    CongratulationPage(a, m);
  } else {
    NotYetPage(a, ShortfallMessage(a.category, state), m);
  }
}

}  // namespace

void PrintAwardReport(console::Console& con, records::Store& store, int category, int from, int to,
                      const std::string& start_text, const std::string& date_text) {
  AwardRun a;
  a.run.date_text = date_text;
  a.category = category;
  a.start_text = start_text;
  // Worked out by the same call that fills in the end date on the screen, so the two agree.
  a.end_text = base::DateAddDays(start_text, base::kMonthDayYear, kAwardPeriodDays);
  const base::DayNumber start = base::DateToDayNumber(a.start_text, base::kMonthDayYear);
  const base::DayNumber end = base::DateToDayNumber(a.end_text, base::kMonthDayYear);
  UserFiles files(store);
  records::ListedUsers listed;
  // Both ends are included. With from above to no user is printed, but the print job is still
  // ended.
  for (int id = from; id <= to; ++id) {
    if (!listed.MayHave(id)) continue;
    const bool open =
        files.Open(id, records::SnapshotReader::History::Records, records::MasterRecord::Part::WithoutTotals);
    listed.Found(open || files.HasHistory());
    if (open) {
      PrintUser(a, start, end, files);
    } else if (files.HasHistory() && a.run.page_number != 0) {
      PageBreak();  // a history file without its master file
    }
  }
  files.Close();
  printing::EndPrintJob(con);
}

void AwardReport(console::Console& con, const records::Session& session) {
  console::SetScreenBackground(con);
  const ReportLogon logon = CheckLogon(session);

  // The enumerators are the indexes of steps below, so both must keep the same order. kRangeTo is
  // where going back from the start date leads with full access.
  enum Step { kStart, kCategory, kRange, kRangeTo, kStartDate, kReportDate, kConfirm };
  int category = 1;
  ReportFields f;
  std::string start, start_text;
  const auto range = [&](bool at_to) {
    // at_to is copied because this parameter is gone by the time the form runs the step; con and f
    // outlive the form and can be references.
    return [&, at_to] {
      const StepEnd end = ReadUserRange(con, 15, 18, f.from, f.to, at_to);
      // Going back leads to the category list, which is shown without a cursor.
      if (end == StepEnd::Back) console::CursorHidden();
      return end;
    };
  };
  const console::FormStep steps[] = {
      console::Action([&] {
        f = {};
        start.clear();
        console::DrawScreenTexts(con, kScreenTexts);
        // Without full access the range is fixed to the user's own ID, and the range steps are
        // passed over in both directions.
        if (!logon.full_access) {
          f.from = f.to = logon.user_id;
          ShowFixedRange(con, 15, 18, logon.user_id);
        }
        return kCategory;
      }),
      console::Action([&] {
        return !ChooseCategory(con, category) ? console::kLeaveForm : logon.full_access ? kRange : kStartDate;
      }),
      console::Field(range(false), kCategory, kStartDate),
      console::Field(range(true), kCategory, kStartDate),
      console::Field([&] { return ReadReportDate(con, 13, 21, start, start_text); },
                     logon.full_access ? kRangeTo : kCategory, kReportDate,
                     [&] {
                       console::WriteTextAt(con, 44, 21,
                                            base::DateAddDays(start_text, base::kMonthDayYear, kAwardPeriodDays));
                       return kReportDate;
                     }),
      console::Field([&] { return ReadReportDate(con, 13, 22, f.date, f.date_text); }, kStartDate, kConfirm),
      console::Action([&] {
        return ConfirmAndPrint(con, kConfirmPlace, console::kLeaveForm, kReportDate, kStart, [&] {
          PrintAwardReport(con, session.store, category, f.from, f.to, start_text, f.date_text);
        });
      }),
  };
  console::RunForm(steps, kStart);
  console::ClearScreen(con);
}

}  // namespace reports
