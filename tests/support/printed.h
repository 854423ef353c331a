#pragma once
// Helpers for the tests of printed pages and stored entries.
#include <initializer_list>
#include <string>

#include "records/history_entry.h"

namespace testing_support {

// Lines as the printer receives them, each ended by CR LF.
std::string PrintedLines(std::initializer_list<std::string> lines);

// A history entry with its fields, points and calories.
records::HistoryEntry Made(const char* date, int code, double f1, double f2 = 0, double f3 = 0, double points = 0,
                           double calories = 0);

}  // namespace testing_support
