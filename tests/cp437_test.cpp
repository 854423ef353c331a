#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, GlyphsTheScreensRelyOn) {
  struct Case {
    int ch;
    char32_t unicode;
  };
  const Case cases[] = {
      {15, 0x263C},  {16, 0x25BA},  {17, 0x25C4},  {24, 0x2191},  {25, 0x2193},  {65, 'A'},
      {176, 0x2591}, {177, 0x2592}, {178, 0x2593}, {179, 0x2502}, {186, 0x2551}, {187, 0x2557},
      {196, 0x2500}, {201, 0x2554}, {205, 0x2550}, {219, 0x2588}, {220, 0x2584}, {221, 0x258C},
      {222, 0x2590}, {223, 0x2580}, {250, 0x00B7}, {251, 0x221A}, {127, 0x2302}, {0, ' '},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Cp437ToUnicode(static_cast<std::uint8_t>(c.ch)), c.unicode) << c.ch;
  // U+00B7 lies past 0x7F and takes two UTF-8 bytes; U+2554 lies past 0x7FF and takes three.
  EXPECT_EQ(platform::Cp437Utf8(250), "\xc2\xb7");
  EXPECT_EQ(platform::Cp437Utf8(201), "\xe2\x95\x94");
}

TEST(Cp437, EveryCharacterHasItsOwnGlyphAndAPrintableStandIn) {
  std::set<char32_t> seen;
  // Code 0 is left out because it maps to a space, as 32 does, and would break the uniqueness
  // check.
  for (int ch = 1; ch < 256; ++ch) {
    const auto c = static_cast<std::uint8_t>(ch);
    EXPECT_TRUE(seen.insert(platform::Cp437ToUnicode(c)).second) << ch;
    const char a = platform::Cp437Ascii(c);
    EXPECT_TRUE(a >= 32 && a <= 126) << ch;
    EXPECT_FALSE(platform::Cp437Utf8(c).empty());
  }
  EXPECT_EQ(platform::Cp437Ascii('x'), 'x');
  EXPECT_EQ(platform::Cp437Ascii(201), '+');
  EXPECT_EQ(platform::Cp437Ascii(196), '-');
  EXPECT_EQ(platform::Cp437Ascii(186), '|');
}

}  // namespace
