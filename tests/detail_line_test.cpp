/*
 * Holds DetailLine to the same text as DetailLineByPieces, which serves as the reference, over
 * many generated entries and then over figures chosen at the column limits.
 */
#include "reports/detail_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using base::Real6;
using records::HistoryEntry;

TEST(DetailLine, ColumnsEqualThePiecesForEveryKindOfEntry) {
  base::LineBuffer buffer;  // the report's line
  // The fixed seed makes a failing entry come up again on the next run.
  std::mt19937_64 random(80);
  constexpr double kMagnitudes[] = {0, 0.04, 0.05, 1, 45, 999.94, 999.96, 9999.9, 99999.96, 1e6, 1e9, 1e20};
  const auto value = [&] {
    // The factor runs from 0 to 1.998, so values scatter on both sides of each nonzero magnitude.
    double v = kMagnitudes[random() % std::size(kMagnitudes)] * static_cast<double>(random() % 1000) / 500.0;
    if (random() % 5 == 0) v = -v;
    return Real6::FromDouble(v);
  };
  for (int i = 0; i < 200000; ++i) {
    HistoryEntry e;
    std::string date;
    for (std::size_t n = random() % 8; n > 0; --n) date += "0123456789 /a"[random() % 13];
    e.EntryDate = date;
    // Codes run from -6 to 105; the inner cast to int keeps the subtraction signed.
    e.ExerciseCode = static_cast<std::int16_t>(static_cast<int>(random() % 112) - 6);
    e.EntryField1 = value();
    e.EntryField2 = value();
    e.EntryField3 = value();
    e.EntryPoints = value();
    e.EntryCalories = value();
    // Both calls get the same buffer, so each result is copied into a string before the next call
    // can overwrite it.
    const std::string by_pieces(reports::DetailLineByPieces(e, buffer));
    const std::string line(reports::DetailLine(e, buffer));
    ASSERT_EQ(line, by_pieces) << "code " << e.ExerciseCode << " date '" << date << "'";
  }
}

TEST(DetailLine, FiguresAtTheEdgesOfTheirColumns) {
  base::LineBuffer buffer;  // the report's line
  // Fits exactly, or is one character too wide after rounding, in each column.
  constexpr double kEdges[] = {9999.9,  9999.95, 99999.9,  999999.9, 9999999.9, 99999999.9, 999.9, -999.9,
                               -999.95, -9999.9, -99999.9, 0.05,     -0.05,     -0.04,      1e15,  -1e15};
  for (const double v : kEdges) {
    for (int field = 0; field < 5; ++field) {
      // A fresh entry each time leaves the edge value in one field alone, so a mismatch points to
      // that field.
      HistoryEntry e;
      e.EntryDate = "260101";
      e.ExerciseCode = 28;  // elevation: every column in use
      Real6* const fields[] = {&e.EntryField1, &e.EntryField2, &e.EntryField3, &e.EntryPoints, &e.EntryCalories};
      *fields[field] = Real6::FromDouble(v);
      const std::string by_pieces(reports::DetailLineByPieces(e, buffer));
      EXPECT_EQ(reports::DetailLine(e, buffer), by_pieces) << v << " in field " << field;
    }
  }
}

}  // namespace
