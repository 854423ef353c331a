/*
 * Checks the decoder that turns a terminal's bytes into key and mouse events. Most of it is one
 * table of byte strings with the events they must give, each run through a fresh decoder that is
 * fed everything and then told that no more will come. The remaining tests feed a decoder piece by
 * piece, because what it holds between reads, and how long the caller should wait for the rest,
 * decides whether an Esc is a key or the start of a sequence.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::InputEvent;
using platform::KeyDecoder;
using Kind = InputEvent::Kind;

// A key that gives a character: ch carries the code and scan is left alone.
InputEvent K(int ch) {
  InputEvent e;
  e.ch = static_cast<std::uint8_t>(ch);
  return e;
}
// A key without a character, known by its PC scan code alone, such as 72 for Up or 59 for F1.
InputEvent X(int scan) {
  InputEvent e;
  e.scan = static_cast<std::uint8_t>(scan);
  return e;
}
// For a wheel event the button field holds the direction, 0 for up and 1 for down. Column and row
// count from 1, as the terminal sends them.
InputEvent Mouse(Kind kind, int button, int column, int row) {
  InputEvent e;
  e.kind = kind;
  e.button = static_cast<std::uint8_t>(button);
  e.column = column;
  e.row = row;
  return e;
}

std::vector<InputEvent> Decode(const std::string& bytes, bool utf8 = true) {
  KeyDecoder d(utf8);
  std::vector<InputEvent> out;
  d.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out);
  // Settles whatever is still waiting: a lone Esc comes out as key 27, while an unfinished
  // sequence is dropped without an event.
  d.Expire(out);
  return out;
}

// Events are compared as text, so a mismatch prints both lists in readable form and a missing or
// extra event shows up as well.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string s;
  for (const InputEvent& e : events) {
    s += "[" + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.ch) + "/" + std::to_string(e.scan) +
         " b" + std::to_string(e.button) + " " + std::to_string(e.column) + "," + std::to_string(e.row) + "]";
  }
  return s;
}

struct DecodeCase {
  const char* what;
  // A std::string because a byte may be zero: Ctrl-@ is built with a length, where a plain literal
  // would end before its first byte.
  std::string bytes;
  // Empty when the bytes must be swallowed, as for a button release or a report from the terminal.
  std::vector<InputEvent> expected;
};

// Mouse reports add flags to the button number: 16 for Ctrl, 32 for motion, 64 for the wheel. So
// 35 is a motion with no button held and 65 is the wheel turned down. The older X10 form sends
// each number as a byte with 32 added: a space is button 0, "!" is column or row 1, and "#" is 3,
// a release.
const std::vector<DecodeCase>& Cases() {
  // The number after the semicolon is 1 plus the modifiers, Shift 1, Alt 2 and Ctrl 4, so 5 is
  // Ctrl and 3 is Alt. In "[99;5u" the 99 is the letter c, and Ctrl makes it code 3. Some literals
  // are split after a hex escape because the escape takes in every hex digit that follows: "\x1b"
  // joined to "d" would be read as one number too large for a char.
  static const std::vector<DecodeCase> cases = {
      {"letter", "a", {K('a')}},
      {"CR is Enter", "\r", {K(13)}},
      {"LF is Enter", "\n", {K(13)}},
      {"DEL is Backspace", "\x7f", {K(8)}},
      {"BS is Backspace", "\x08", {K(8)}},
      {"Tab", "\t", {K(9)}},
      {"Ctrl-A", "\x01", {K(1)}},
      {"Ctrl-@", std::string(1, '\0'), {X(3)}},
      {"lone Esc after the wait", "\x1b", {K(27)}},
      {"two Esc", "\x1b\x1b", {K(27), K(27)}},
      {"Up CSI", "\x1b[A", {X(72)}},
      {"Up SS3", "\x1bOA", {X(72)}},
      {"Down", "\x1b[B", {X(80)}},
      {"Right", "\x1b[C", {X(77)}},
      {"Left", "\x1b[D", {X(75)}},
      {"Home CSI H", "\x1b[H", {X(71)}},
      {"End CSI F", "\x1b[F", {X(79)}},
      {"Home SS3", "\x1bOH", {X(71)}},
      {"End SS3", "\x1bOF", {X(79)}},
      {"Home VT220", "\x1b[1~", {X(71)}},
      {"End VT220", "\x1b[4~", {X(79)}},
      {"Home rxvt", "\x1b[7~", {X(71)}},
      {"End rxvt", "\x1b[8~", {X(79)}},
      {"Ins", "\x1b[2~", {X(82)}},
      {"Del", "\x1b[3~", {X(83)}},
      {"PgUp", "\x1b[5~", {X(73)}},
      {"PgDn", "\x1b[6~", {X(81)}},
      {"F1 SS3", "\x1bOP", {X(59)}},
      {"F4 SS3", "\x1bOS", {X(62)}},
      {"F1 VT220", "\x1b[11~", {X(59)}},
      {"F5 VT220", "\x1b[15~", {X(63)}},
      {"F6", "\x1b[17~", {X(64)}},
      {"F10", "\x1b[21~", {X(68)}},
      {"F11", "\x1b[23~", {X(133)}},
      {"F12", "\x1b[24~", {X(134)}},
      {"F1 Linux console", "\x1b[[A", {X(59)}},
      {"F5 Linux console", "\x1b[[E", {X(63)}},
      {"Shift-Tab", "\x1b[Z", {X(15)}},
      {"Ctrl-Left", "\x1b[1;5D", {X(115)}},
      {"Ctrl-Right", "\x1b[1;5C", {X(116)}},
      {"Shift-Up is Up", "\x1b[1;2A", {X(72)}},
      {"Alt-Up", "\x1b[1;3A", {X(152)}},
      {"Ctrl-Del", "\x1b[3;5~", {X(147)}},
      {"Ctrl-PgUp", "\x1b[5;5~", {X(132)}},
      {"Shift-F1 xterm", "\x1b[1;2P", {X(84)}},
      {"Shift-F5 xterm", "\x1b[15;2~", {X(88)}},
      {"Ctrl-F10", "\x1b[21;5~", {X(103)}},
      {"Alt-F12", "\x1b[24;3~", {X(140)}},
      {"Ctrl-Home SS3 modifier", "\x1bO5H", {X(119)}},
      {"Shift-Ins rxvt", "\x1b[2$", {X(82)}},
      {"Ctrl-F1 rxvt", "\x1b[11^", {X(94)}},
      {"Shift-F3 rxvt", "\x1b[25~", {X(86)}},
      {"Shift-Up rxvt", "\x1b[a", {X(72)}},
      {"Ctrl-Up rxvt", "\x1bOa", {X(141)}},
      {"keypad Enter", "\x1bOM", {K(13)}},
      {"keypad 7", "\x1bOw", {K('7')}},
      {"Alt-d",
       "\x1b"
       "d",
       {X(32)}},
      {"Alt-D",
       "\x1b"
       "D",
       {X(32)}},
      {"Alt-1",
       "\x1b"
       "1",
       {X(120)}},
      {"Alt-0",
       "\x1b"
       "0",
       {X(129)}},
      {"Alt with a sign swallowed", "\x1b!", {}},
      {"Esc then a sequence", "\x1b\x1b[A", {K(27), X(72)}},
      {"CSI u Alt-d", "\x1b[100;3u", {X(32)}},
      {"CSI u Ctrl-c", "\x1b[99;5u", {K(3)}},
      {"CSI u Enter", "\x1b[13u", {K(13)}},
      {"modifyOtherKeys Ctrl-c", "\x1b[27;5;99~", {K(3)}},
      {"modifyOtherKeys Shift-Tab", "\x1b[27;2;9~", {X(15)}},
      {"SGR left press", "\x1b[<0;10;5M", {Mouse(Kind::MousePress, 0, 10, 5)}},
      {"SGR release swallowed", "\x1b[<0;10;5m", {}},
      {"SGR right press", "\x1b[<2;1;1M", {Mouse(Kind::MousePress, 2, 1, 1)}},
      {"SGR press with Ctrl", "\x1b[<16;3;3M", {Mouse(Kind::MousePress, 0, 3, 3)}},
      {"SGR wheel up", "\x1b[<64;3;4M", {Mouse(Kind::MouseWheel, 0, 3, 4)}},
      {"SGR wheel down", "\x1b[<65;3;4M", {Mouse(Kind::MouseWheel, 1, 3, 4)}},
      {"SGR wheel sideways swallowed", "\x1b[<66;3;4M", {}},
      {"SGR motion", "\x1b[<35;7;8M", {Mouse(Kind::MouseMove, 0, 7, 8)}},
      {"SGR large coordinates", "\x1b[<0;300;200M", {Mouse(Kind::MousePress, 0, 300, 200)}},
      {"X10 press", "\x1b[M !!", {Mouse(Kind::MousePress, 0, 1, 1)}},
      {"X10 release swallowed", "\x1b[M#!!", {}},
      {"device attributes report", "\x1b[?1;2c", {}},
      {"bracketed paste marker", "\x1b[200~", {}},
      {"focus in", "\x1b[I", {}},
      {"keypad 5", "\x1b[E", {}},
      {"OSC colour report BEL",
       "\x1b]11;rgb:0000/0000/0000\x07"
       "a",
       {K('a')}},
      {"OSC title ST", "\x1b]0;x\x1b\\b", {K('b')}},
      {"DCS report", "\x1bP1$r0m\x1b\\a", {K('a')}},
      {"DCS XTGETTCAP", "\x1bP1+r544e=787465726d\x1b\\c", {K('c')}},
      {"APC string", "\x1b_Gi=1;OK\x1b\\d", {K('d')}},
      {"PM string", "\x1b^private\x1b\\e", {K('e')}},
      {"SOS string", "\x1bXstart\x1b\\f", {K('f')}},
      {"sequence cut by a control", "\x1b[1;5\x01", {K(1)}},
      {"over-long sequence swallowed", "\x1b[" + std::string(100, '1') + "A" + "b", {K('b')}},
      {"unfinished sequence dropped", "\x1b[1;", {}},
      // A character of the code page arrives as its byte; any other is refused.
      {"UTF-8 e acute", "\xc3\xa9", {K(130)}},
      {"UTF-8 u umlaut", "\xc3\xbc", {K(129)}},
      {"UTF-8 n tilde", "\xc3\xb1", {K(164)}},
      {"UTF-8 c cedilla", "\xc3\xa7", {K(135)}},
      {"UTF-8 a ring", "\xc3\xa5", {K(134)}},
      {"UTF-8 sharp s", "\xc3\x9f", {K(225)}},
      {"UTF-8 pound", "\xc2\xa3", {K(156)}},
      {"UTF-8 three bytes, double line", "\xe2\x95\x90", {K(205)}},
      {"UTF-8 euro: not in the code page", "\xe2\x82\xac", {K(255)}},
      {"UTF-8 no-break space: the code page's 255 is never typed", "\xc2\xa0", {K(255)}},
      {"UTF-8 four bytes", "\xf0\x9f\x98\x80", {K(255)}},
      {"CSI u e acute", "\x1b[233u", {K(130)}},
      {"stray continuation dropped",
       "\xa9"
       "a",
       {K('a')}},
      {"cut UTF-8 then ASCII",
       "\xe2\x82"
       "a",
       {K('a')}},
      {"keys in a row", "ab\x1b[Ac", {K('a'), K('b'), X(72), K('c')}},
  };
  return cases;
}

TEST(KeyDecoder, DecodesEachForm) {
  for (const DecodeCase& c : Cases()) {
    const std::vector<InputEvent> got = Decode(c.bytes);
    EXPECT_EQ(Describe(got), Describe(c.expected)) << c.what;
  }
}

// Without UTF-8 a byte above 127 is a character with 128 added by Alt: 0xe4 is 0x64, the letter d,
// and 0xb1 is 0x31, the digit 1.
TEST(KeyDecoder, MetaBitIsAltWhenNotUtf8) {
  EXPECT_EQ(Describe(Decode("\xe4", false)), Describe({X(32)}));   // meta-d
  EXPECT_EQ(Describe(Decode("\xb1", false)), Describe({X(120)}));  // meta-1
  // Less 128 this is ")", which has no Alt key code, so the byte is refused as 255 and not
  // dropped.
  EXPECT_EQ(Describe(Decode("\xa9", false)), Describe({K(255)}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder d(true);
  std::vector<InputEvent> out;
  for (const std::string part : {"\x1b", "[", "1;", "5", "D"}) {
    d.Feed(reinterpret_cast<const std::uint8_t*>(part.data()), part.size(), out);
    // Only the final letter completes the sequence. An event before it would mean that the Esc or
    // a digit had leaked out as a key of its own.
    if (part != "D") {
      EXPECT_TRUE(out.empty()) << part;
    }
  }
  EXPECT_EQ(Describe(out), Describe({X(115)}));
  // Nothing is held any more, so the caller can go back to waiting without a time limit.
  EXPECT_EQ(d.Pending(), KeyDecoder::Wait::None);
}

TEST(KeyDecoder, CharacterSplitAcrossReadsArrivesWhole) {
  KeyDecoder d(true);
  std::vector<InputEvent> out;
  d.Feed(0xc3, out);
  EXPECT_TRUE(out.empty());
  // A character's first byte can't be a key by itself, so the decoder can afford the long wait for
  // the rest.
  EXPECT_EQ(d.Pending(), KeyDecoder::Wait::Long);
  d.Feed(0xa9, out);
  EXPECT_EQ(Describe(out), Describe({K(130)}));
}

// Esc alone is a real key and the user feels any delay, so its wait is kept to 50 ms at most. Once
// "[" follows it is clearly a sequence, and slow input gets more time.
TEST(KeyDecoder, LoneEscWaitsShortSequencesWaitLong) {
  KeyDecoder d(true);
  std::vector<InputEvent> out;
  d.Feed(0x1b, out);
  EXPECT_EQ(d.Pending(), KeyDecoder::Wait::Short);
  d.Feed('[', out);
  EXPECT_EQ(d.Pending(), KeyDecoder::Wait::Long);
  d.Expire(out);
  EXPECT_TRUE(out.empty());
  d.Feed('A', out);
  // After the expiry the decoder starts afresh, so this is the letter A and not the end of the Up
  // sequence.
  EXPECT_EQ(Describe(out), Describe({K('A')}));
  EXPECT_LE(KeyDecoder::kShortWaitMs, 50);
}

}  // namespace
