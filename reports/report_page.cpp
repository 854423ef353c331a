/*
 * Holds the text layout and page pieces that the reports build their lines from. Padding and blank
 * fields keep the columns in place when a text is short or a value is not above 0. The page number
 * is advanced here, while the line count is left to the caller.
 */
#include "reports/report_page.h"

#include "base/number_text.h"
#include "base/product_name.h"
#include "printing/printer.h"

namespace reports {

std::string PaddedText(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  // Unlike PaddedText, this does not cut: a longer text is returned whole and pushes what follows
  // to the right.
  return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ') + std::string(text);
}

void AppendPadded(std::string& line, std::string_view text, std::size_t width) {
  // Cut first, because otherwise the unsigned subtraction below would wrap around for a longer
  // text.
  text = text.substr(0, width);
  line += text;
  line.append(width - text.size(), ' ');
}

void AppendField(base::LineBuffer& line, double value, int width, int decimals) {
  if (value > 0) {
    line.Fixed(value, width, decimals);
  } else {
    line.Spaces(static_cast<std::size_t>(width));
  }
}

void AppendField(std::string& line, double value, int width, int decimals) {
  if (value > 0) {
    base::AppendFixedText(line, value, width, decimals);
  } else {
    line.append(static_cast<std::size_t>(width), ' ');
  }
}

std::string PageHeaderLine(std::string_view date_text, int page_number) {
  return PaddedText(date_text, 8) + std::string(24, ' ') + std::string(base::kProductName) + std::string(20, ' ') +
         "PAGE " + base::IntText(page_number, 3);
}

void PrintPageHeaderLine(ReportRun& run) {
  // Counted before printing, so a new run, which starts at 0, prints page 1.
  ++run.page_number;
  printing::PrintLine(PageHeaderLine(run.date_text, run.page_number));
}

void PageBreak() { printing::PrintPageEnd(); }

void NoDataBox() {
  // The 39 stars match the width of the middle line: two stars, 17 letters and spaces, and 10
  // spaces on either side.
  const std::string edge = std::string(20, ' ') + std::string(39, '*');
  printing::PrintLine(edge);
  printing::PrintLine("                    *          No Available Data          *");
  printing::PrintLine(edge);
}

}  // namespace reports
