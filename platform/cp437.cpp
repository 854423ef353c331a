#include "platform/cp437.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<char32_t, 32> kLow = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                           0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                           0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                           0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by code minus 128; the number beside a row is the code of its first entry. Code 130 is
// entry 2, 0x00E9.
constexpr std::array<char32_t, 128> kHigh = {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
                                             0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
                                             0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
                                             0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
                                             0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
                                             0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
                                             0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
                                             0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
                                             0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
                                             0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
                                             0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
                                             0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
                                             0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
                                             0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
                                             0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
                                             0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Stand-ins, one per character: 0..31 then 128..255.
constexpr std::string_view kAsciiLow = " oOv****#o#mfdd*><|!PS_|^v><L-^v";
// Runs in step with kHigh, sixteen characters a row: code 130 is entry 2 here too, "e".
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    ":%#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsmtFTOd8fen"
    "=+><||/=o..Vn2# ";
// Catches a character lost or added in an edit, but not two that changed places.
static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 128);

struct Utf8Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
};

// Handles code points below 0x10000, which covers both tables; there is no four-byte form. 0xE9
// takes two bytes, C3 A9, and 0x2588 takes three, E2 96 88.
constexpr Utf8Glyph Encode(char32_t cp) {
  Utf8Glyph g;
  if (cp < 0x80) {
    g.bytes[0] = static_cast<char>(cp);
    g.size = 1;
  } else if (cp < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
    g.size = 2;
  } else {
    g.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
    g.size = 3;
  }
  return g;
}

constexpr char32_t ToUnicode(std::uint8_t ch) {
  if (ch < 32) return kLow[ch];
  // Must come before the test for 128, which would pass 127 through as the ASCII control code DEL.
  if (ch == 127) return 0x2302;
  if (ch < 128) return ch;
  return kHigh[ch - 128u];
}

constexpr std::array<Utf8Glyph, 256> MakeGlyphs() {
  std::array<Utf8Glyph, 256> glyphs{};
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
  for (int i = 0; i < 256; ++i) glyphs[static_cast<std::size_t>(i)] = Encode(ToUnicode(static_cast<std::uint8_t>(i)));
  return glyphs;
}

constexpr std::array<Utf8Glyph, 256> kGlyphs = MakeGlyphs();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) { return ToUnicode(ch); }

// Searches the upper half only, so ASCII and the pictures of codes 0 to 31 also give 0, and a
// caller has to deal with those itself. 0x00E9 is found at entry 2 and gives 130. No hit can be 0,
// as hits start at 128.
std::uint8_t Cp437FromUnicode(char32_t cp) {
  for (std::size_t i = 0; i + 1 < kHigh.size(); ++i) {  // 255, the blank, is not typed
    if (kHigh[i] == cp) return static_cast<std::uint8_t>(128 + i);
  }
  return 0;
}

// The view points into the constant table, so it stays valid for the whole run.
std::string_view Cp437Utf8(std::uint8_t ch) {
  const Utf8Glyph& g = kGlyphs[ch];
  return {g.bytes.data(), g.size};
}

// Gives exactly one character for each code, so text keeps its columns.
char Cp437Ascii(std::uint8_t ch) {
  if (ch < 32) return kAsciiLow[ch];
  if (ch == 127) return '^';
  if (ch < 128) return static_cast<char>(ch);
  return kAsciiHigh[ch - 128u];
}

}  // namespace platform
