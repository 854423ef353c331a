/*
 * Runs the one form of the program: it asks for a range of user IDs, offers test labels, asks for
 * a last OK and then prints. LabelsScreen holds the range and the yes/no answer in local variables
 * that the form's steps share, and each step names the one to follow. The last step hands the
 * range to PrintLabels, which reads the master records and sends the whole range as one print job.
 * Test labels and real ones go through the same PrintLabel, so both have the same layout.
 */
#include "labels/labels_screen.h"

#include <array>
#include <string_view>

#include "base/number_text.h"
#include "base/product_name.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "platform/device.h"
#include "printing/printer.h"
#include "records/file_names.h"
#include "records/listed_users.h"
#include "records/master_file.h"
#include "records/user_snapshot.h"

namespace labels {

namespace {

// The test label: shaped like an address, plainly a sample.
constexpr std::array<std::string_view, 4> kTestLabel = {"JANE Q. SAMPLE", "123 ANY STREET", "ANYTOWN, ST",
                                                        "00000-0000"};

// Four text lines and two blank ones make the six lines of a label. An empty field still prints
// its line, so the labels after it stay in register.
void PrintLabel(std::string_view name, std::string_view address, std::string_view city, std::string_view zip) {
  for (std::string_view line : {name, address, city, zip}) printing::PrintLine(line);
  printing::PrintLine();
  printing::PrintLine();
}

// Colour 143 is for the message alone; 15 is set again before the reason is shown.
void PrinterError(console::Console& con) {
  console::SetTextColour(con, 143);
  console::WriteTextAt(con, 30, 24, "printer error...");
  console::SetTextColour(con, 15);
  console::HighIntensity(con);
  printing::ShowPrinterReason(con);
}

// The fields of labels end on Enter alone (and on Up and Down, as every field).
const console::FieldOptions kFields{};

// A yes/no question at 26, 24 starting at yes; the key that ended it.
std::uint8_t Ask(console::Console& con, bool& yes) {
  // Set anew at each question, so a No to the test label does not become the default of the OK
  // question.
  yes = true;
  return console::ReadYesNo(con, 26, 24, yes, kFields).key;
}

}  // namespace

// A range with from above to prints nothing, yet still ends the job, with "0 labels".
void PrintLabels(console::Console& con, records::Store& store, int from, int to) {
  int labels = 0;
  records::SnapshotReader reader(store);
  records::ListedUsers listed;
  for (int id = from; id <= to; ++id) {
    if (listed.MayHave(id)) {
      const std::optional<records::MasterRecord> m = reader.Master(id, records::MasterRecord::Part::WithoutTotals);
      // Told of a miss as well as a hit, before the next ID is asked about.
      listed.Found(m.has_value());
      if (m) {
        PrintLabel(m->UserName.View(), m->Address.View(), m->CityState.View(), m->ZipLine.View());
        ++labels;
      }
    }
    // Skipped IDs are counted on the screen too, so a long gap still shows progress. Column 48 is
    // the first one after "printing labels...", 18 characters from column 30.
    console::WriteTextAt(con, 48, 24, base::IntText(id, 3));
    platform::CurrentDevice().Poll();
  }
  // The program ends with the run: where the labels went is told after it.
  printing::EndPrintJob(con, printing::JobNote::AfterTheRun,
                        std::to_string(labels) + (labels == 1 ? " label" : " labels"));
}

// Column, then row. "USER IDS FROM" and "TO" both end in column 13, which leaves room for the
// three-digit fields at column 15.
constexpr std::array<console::ScreenText, 4> kScreenTexts = {{
    {30, 1, base::kProductName},
    {22, 2, "PRINT MAILING LABELS (3-1/2\" x 15/16\")"},
    {1, 12, "USER IDS FROM       ('ENTER' DEFAULTS TO ALL IDS)"},
    {12, 13, "TO"},
}};

void LabelsScreen(console::Console& con, records::Store& store) {
  console::SetScreenBackground(con);
  console::LowIntensity(con);
  console::ClearScreen(con);
  console::WriteTexts(con, kScreenTexts);
  console::HighIntensity(con);

  // Only Esc leaves; Up at the range goes on as Enter does.
  const auto unless_esc = [](std::uint8_t key) {
    return key == console::key::kEsc ? console::StepEnd::Leave : console::StepEnd::Next;
  };
  // These values are also the positions in steps below, so a new step must go in the same place in
  // both.
  enum Step { kFrom, kTo, kShowRange, kAskTest, kClearLine, kConfirm, kPrint };
  std::int16_t from = 0;
  std::int16_t to = 0;
  bool yes = true;
  const console::FormStep steps[] = {
      console::Field(
          [&] { return unless_esc(console::ReadInteger(con, 15, 12, 3, from, 0, records::kLastUserId, kFields).key); },
          kFrom, kTo,
          [&] {
            // An ID typed here leads on to the second field. Zero, the value from starts with,
            // means all users and skips that field.
            if (from != 0) {
              console::WriteTextAt(con, 15, 12, base::IntText(from, 3));
              return kTo;
            }
            from = records::kFirstUserId;
            to = records::kLastUserId;
            return kShowRange;
          }),
      console::Field(
          [&] { return unless_esc(console::ReadInteger(con, 15, 13, 3, to, 0, records::kLastUserId, kFields).key); },
          kTo, kShowRange,
          [&] {
            if (to == 0) to = records::kLastUserId;
            // A range that runs backwards is asked for again: from 20 with to 7 returns to the
            // second field, while from 20 with to 0 runs to the last ID.
            return to < from ? kTo : kShowRange;
          }),
      console::Action([&] {
        console::WriteTextAt(con, 15, 12, base::IntText(from, 3));
        console::WriteTextAt(con, 15, 13, base::IntText(to, 3));
        return kAskTest;
      }),
      console::Field(
          [&] {
            console::WriteTextAt(con, 1, 24, "Print Test Label (Y/N) ?");
            return unless_esc(Ask(con, yes));
          },
          kAskTest, kAskTest,
          [&] {
            // No is the only answer that goes on to the OK question. After a test label or a
            // printer error the question returns, so labels can be lined up by printing several.
            if (!yes) return kClearLine;
            if (printing::PrinterStatus() != printing::kPrinterReady) {
              PrinterError(con);
              return kAskTest;
            }
            printing::ForgetPrinterReason(con);
            PrintLabel(kTestLabel[0], kTestLabel[1], kTestLabel[2], kTestLabel[3]);
            printing::EndPrintJob(con, printing::JobNote::OnRow25, "a test label");
            return kAskTest;
          }),
      console::Action([&] {
        // Without this the start of the longer test question would stay to the left of "OK (Y) ?",
        // which begins in column 17.
        console::MoveCursor(1, 24);
        console::ClearToLineEnd(con);
        return kConfirm;
      }),
      console::Field(
          [&] {
            console::WriteTextAt(con, 17, 24, "OK (Y) ?");
            const std::uint8_t ended = Ask(con, yes);
            // Up is sorted out first, because unless_esc would take it as Next and so as consent
            // to print.
            return ended == console::key::kUp ? console::StepEnd::Back : unless_esc(ended);
          },
          kConfirm, kPrint,
          [&]() -> int {
            if (!yes) return console::kLeaveForm;
            // The run starts only from a ready printer; otherwise the question comes back and can
            // be answered again.
            if (printing::PrinterStatus() == printing::kPrinterReady) return kPrint;
            PrinterError(con);
            return kConfirm;
          }),
      console::Action([&] {
        printing::ForgetPrinterReason(con);
        // Clearing from column 26 keeps the question and removes a "printer error..." left at
        // column 30.
        console::MoveCursor(26, 24);
        console::ClearToLineEnd(con);
        console::WriteTextAt(con, 26, 24, "Y");
        console::WriteTextAt(con, 30, 24, "printing labels...");
        PrintLabels(con, store, from, to);
        return console::kLeaveForm;
      }),
  };
  console::RunForm(steps, kFrom);
  // Needed here as well, since Esc or No after a printer error leaves the form without passing the
  // calls in the steps.
  printing::ForgetPrinterReason(con);
  console::ClearScreen(con);
}

}  // namespace labels
