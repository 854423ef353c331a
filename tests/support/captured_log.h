#pragma once
// A system log that keeps its lines, for tests of what the programs tell it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/auth_log.h"

namespace testing_support {

class CapturedLog final : public platform::AuthLog {
 public:
  struct Line {
    platform::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

  void Write(platform::LogLevel level, const std::string& text) override { lines.push_back({level, text}); }

  std::size_t Count(std::string_view part) const {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const Line& l) { return l.text.find(part) != std::string::npos; }));
  }
};

}  // namespace testing_support
