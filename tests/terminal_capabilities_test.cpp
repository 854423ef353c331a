// What terminfo says decides the colours, the erase in the background
// colour and whether the terminal can be used at all.
#include "platform/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/terminal.h"

namespace {

TEST(TerminalCapabilities, FromTheTerminfoEntry) {
  const platform::TerminalCapabilities xterm = platform::ReadCapabilities("xterm-256color");
  EXPECT_TRUE(xterm.known);
  EXPECT_EQ(xterm.colours, 256);
  EXPECT_TRUE(xterm.back_colour_erase);
  EXPECT_TRUE(xterm.erase_characters);
  EXPECT_TRUE(xterm.repeat);
  const platform::TerminalCapabilities tmux = platform::ReadCapabilities("tmux-256color");
  EXPECT_TRUE(tmux.known);
  // The three flags are joined with ||, so this fails if the entry sets even one of them.
  EXPECT_FALSE(tmux.back_colour_erase || tmux.erase_characters || tmux.repeat) << "tmux's entry has none of them";
  EXPECT_TRUE(xterm.addressable);

  const platform::TerminalCapabilities mono = platform::ReadCapabilities("xterm-mono");
  EXPECT_TRUE(mono.known);
  // A known entry need not mean colour: this one is found, yet offers fewer than 8.
  EXPECT_LT(mono.colours, 8);

  for (const char* unusable : {"dumb", ""}) {
    EXPECT_FALSE(platform::ReadCapabilities(unusable).addressable) << unusable;
  }
  EXPECT_FALSE(platform::ReadCapabilities("no-such-terminal-here").known) << "judged by its name instead";
  // Only an entry's plain name is looked up, never a path or a hidden name.
  for (const std::string& not_a_name :
       {std::string("../t/tmux-256color"), std::string("/lib/terminfo/x/xterm"), std::string(".xterm"),
        std::string("xterm 256color"), std::string("xterm-256color\n"), "xterm-256color" + std::string(60, 'x')}) {
    EXPECT_FALSE(platform::ReadCapabilities(not_a_name).known) << not_a_name;
  }
}

TEST(TerminalSettings, EscDelayInMilliseconds) {
  struct Case {
    const char* setting;
    int ms;
  };
  // Zero is a setting in its own right, not a request for the default of 50. The largest delay
  // taken is 10000: 10001 falls back to 50, as do a negative number, text after the digits and no
  // digits at all.
  for (const Case& c : {Case{"", 50}, Case{"25", 25}, Case{"0", 0}, Case{"10000", 10000}, Case{"10001", 50},
                        Case{"-5", 50}, Case{"20ms", 50}, Case{"x", 50}}) {
    EXPECT_EQ(platform::EscapeDelayFrom(c.setting), c.ms) << c.setting;
  }
}

}  // namespace

namespace {

// The repeat that terminfo offers is used unless DIARY_REPEAT=off.
TEST(TerminalSettings, RepeatFromTerminfoUnlessTurnedOff) {
  // The value is copied into a string because a later setenv may invalidate the pointer from
  // getenv. An empty optional means unset, which restore must tell from set but empty.
  const auto saved = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  };
  const std::optional<std::string> term = saved("TERM"), repeat = saved("DIARY_REPEAT");
  ::setenv("TERM", "xterm-256color", 1);
  ::unsetenv("DIARY_REPEAT");
  EXPECT_TRUE(platform::TerminalSettings::FromEnvironment().repeat);
  ::setenv("DIARY_REPEAT", "off", 1);
  EXPECT_FALSE(platform::TerminalSettings::FromEnvironment().repeat);
  ::setenv("TERM", "tmux-256color", 1);
  ::unsetenv("DIARY_REPEAT");
  // DIARY_REPEAT is unset again here, so the false comes from the tmux entry and not from the
  // override.
  EXPECT_FALSE(platform::TerminalSettings::FromEnvironment().repeat);
  // The environment belongs to the whole process, so both variables are put back for later tests.
  // The checks above are EXPECT and not ASSERT, so a failed one still reaches this point.
  restore("TERM", term);
  restore("DIARY_REPEAT", repeat);
}

}  // namespace
