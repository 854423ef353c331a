#pragma once
// What every printed report shares: the first header line, the page break,
// the box for a report with nothing to list, and the run's page and line
// counts.
#include <string>
#include <string_view>

#include "base/line_buffer.h"

namespace reports {

struct ReportRun {
  std::string date_text;  // the report date as printed, MM/DD/YY
  int page_number = 0;    // pages started in this run
  int line_count = 0;     // lines counted on the current page
};

// The date, the product name in columns 33-52 and "PAGE" with the number
// right-aligned in columns 78-80.
std::string PageHeaderLine(std::string_view date_text, int page_number);
// A new page number and its header line printed.
void PrintPageHeaderLine(ReportRun& run);
// Form feed and line end.
void PageBreak();
void NoDataBox();

// Texts padded with spaces to a width (or cut to it), and right-aligned.
std::string PaddedText(std::string_view text, std::size_t width);
std::string RightAligned(std::string_view text, std::size_t width);
// The same padding added to a line built in place.
void AppendPadded(std::string& line, std::string_view text, std::size_t width);
// A value of a printed field: with its decimals in its width when greater
// than 0, else the width in spaces.
void AppendField(std::string& line, double value, int width, int decimals);
void AppendField(base::LineBuffer& line, double value, int width, int decimals);

}  // namespace reports
