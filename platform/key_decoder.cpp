/*
 * Decodes terminal input one byte at a time with a state machine and appends finished keys and
 * mouse reports to the caller's vector. Feed picks the handler by state: Ground takes plain bytes,
 * EscapeByte the byte after Esc, and SequenceByte collects parameters until a final byte sends
 * them to FinishCsi or FinishSs3. State survives between calls, so a sequence may arrive in
 * pieces. The caller is expected to ask Pending how long to wait and to call Expire when nothing
 * more comes, or a lone Esc is never delivered.
 */
#include "platform/key_decoder.h"

#include "platform/cp437.h"

namespace platform {

namespace {

using Kind = InputEvent::Kind;

// PC scan codes of the extended keys, plain and with Shift, Ctrl and Alt.
struct ScanSet {
  std::uint8_t plain, shift, ctrl, alt;
};

// These values index kNamedScans, so both must keep the same order. F2 to F12 have no names and
// are written kF1 + 1 to kF1 + 11.
enum Named : std::uint8_t { kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF1 };

constexpr ScanSet kNamedScans[] = {{72, 72, 141, 152},   {80, 80, 145, 160},  {77, 77, 116, 157}, {75, 75, 115, 155},
                                   {71, 71, 119, 151},   {79, 79, 117, 159},  {73, 73, 132, 153}, {81, 81, 118, 161},
                                   {82, 82, 146, 162},   {83, 83, 147, 163},  {59, 84, 94, 104},  {60, 85, 95, 105},
                                   {61, 86, 96, 106},    {62, 87, 97, 107},   {63, 88, 98, 108},  {64, 89, 99, 109},
                                   {65, 90, 100, 110},   {66, 91, 101, 111},  {67, 92, 102, 112}, {68, 93, 103, 113},
                                   {133, 135, 137, 139}, {134, 136, 138, 140}};
constexpr int kNamedCount = static_cast<int>(sizeof kNamedScans / sizeof kNamedScans[0]);

// Scan codes of Alt with a letter, a to z.
constexpr std::uint8_t kAltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Numbers of the "CSI n ~" keys (VT220, rxvt, Linux console, screen); 0 = none.
// 25..34 are rxvt's Shift-F3..F10.
struct TildeKey {
  std::uint8_t number;
  std::uint8_t named;
  bool shifted;
};
constexpr TildeKey kTildeKeys[] = {
    {1, kHome, false},    {2, kIns, false},     {3, kDel, false},     {4, kEnd, false},      {5, kPgUp, false},
    {6, kPgDn, false},    {7, kHome, false},    {8, kEnd, false},     {11, kF1, false},      {12, kF1 + 1, false},
    {13, kF1 + 2, false}, {14, kF1 + 3, false}, {15, kF1 + 4, false}, {17, kF1 + 5, false},  {18, kF1 + 6, false},
    {19, kF1 + 7, false}, {20, kF1 + 8, false}, {21, kF1 + 9, false}, {23, kF1 + 10, false}, {24, kF1 + 11, false},
    {25, kF1 + 2, true},  {26, kF1 + 3, true},  {28, kF1 + 4, true},  {29, kF1 + 5, true},   {31, kF1 + 6, true},
    {32, kF1 + 7, true},  {33, kF1 + 8, true},  {34, kF1 + 9, true}};

// Modifier bits of the xterm parameter (value - 1).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

InputEvent KeyEvent(std::uint8_t ch, std::uint8_t scan = 0) {
  InputEvent e;
  e.ch = ch;
  e.scan = scan;
  return e;
}

// One scan code stands for the whole combination, so Ctrl wins over Alt and Alt over Shift:
// Ctrl-Shift-Up gives 141, the same as Ctrl-Up.
void EmitNamed(int named, int modifiers, std::vector<InputEvent>& out) {
  if (named < 0 || named >= kNamedCount) return;
  const ScanSet& s = kNamedScans[named];
  std::uint8_t scan = s.plain;
  if (modifiers & kCtrl) {
    scan = s.ctrl;
  } else if (modifiers & (kAlt | kMeta)) {
    scan = s.alt;
  } else if (modifiers & kShift) {
    scan = s.shift;
  }
  out.push_back(KeyEvent(0, scan));
}

// Alt (or meta) with a character: letters, digits, '-' and '=' have scan codes.
bool EmitAlt(std::uint8_t ch, std::vector<InputEvent>& out) {
  if (ch >= 'a' && ch <= 'z') {
    out.push_back(KeyEvent(0, kAltLetter[ch - 'a']));
  } else if (ch >= 'A' && ch <= 'Z') {
    out.push_back(KeyEvent(0, kAltLetter[ch - 'A']));
  } else if (ch >= '1' && ch <= '9') {
    // Alt-1 to Alt-9 give 120 to 128; Alt-0 follows with 129, as on the keyboard's row.
    out.push_back(KeyEvent(0, static_cast<std::uint8_t>(120 + (ch - '1'))));
  } else if (ch == '0') {
    out.push_back(KeyEvent(0, 129));
  } else if (ch == '-') {
    out.push_back(KeyEvent(0, 130));
  } else if (ch == '=') {
    out.push_back(KeyEvent(0, 131));
  } else {
    // Nothing was added; the caller decides whether the key is dropped or replaced.
    return false;
  }
  return true;
}

// A plain byte, as the BIOS would deliver it.
void EmitPlain(std::uint8_t b, std::vector<InputEvent>& out) {
  if (b == '\r' || b == '\n') {
    out.push_back(KeyEvent(13));
  } else if (b == 0x7F || b == 0x08) {
    out.push_back(KeyEvent(8));
  } else if (b == 0) {
    out.push_back(KeyEvent(0, 3));  // Ctrl-@
  } else {
    out.push_back(KeyEvent(b));
  }
}

// A typed non-ASCII character, as the code page's byte where it has one.
InputEvent ForeignKeyEvent(char32_t cp) {
  // Zero means the code page has no such character, so the key still arrives, as
  // kForeignCharacter.
  const std::uint8_t ch = Cp437FromUnicode(cp);
  return KeyEvent(ch != 0 ? ch : kForeignCharacter);
}

// The keys that CSI and SS3 sequences share by their final byte: the
// arrows, Home, End and F1..F4 with the sequence's modifiers, and rxvt's
// lower-case arrows with lower_modifier.  False for any other final byte.
struct FinalKey {
  char final;
  int named;
  bool lower;
};
constexpr FinalKey kFinalKeys[] = {
    {'A', kUp, false},  {'B', kDown, false}, {'C', kRight, false},  {'D', kLeft, false},   {'H', kHome, false},
    {'F', kEnd, false}, {'P', kF1, false},   {'Q', kF1 + 1, false}, {'R', kF1 + 2, false}, {'S', kF1 + 3, false},
    {'a', kUp, true},   {'b', kDown, true},  {'c', kRight, true},   {'d', kLeft, true},
};

bool EmitFinalKey(std::uint8_t f, int modifiers, int lower_modifier, std::vector<InputEvent>& out) {
  for (const FinalKey& k : kFinalKeys) {
    if (k.final != static_cast<char>(f)) continue;
    EmitNamed(k.named, k.lower ? lower_modifier : modifiers, out);
    return true;
  }
  return false;
}

// A character with xterm modifiers (modifyOtherKeys and CSI u forms).
void EmitCharacter(int code, int modifiers, std::vector<InputEvent>& out) {
  if (code < 0) return;
  if (code >= 128) {
    // Modifiers are ignored from here up, as the Alt and Ctrl codes below cover only ASCII.
    out.push_back(ForeignKeyEvent(static_cast<char32_t>(code)));
    return;
  }
  const auto ch = static_cast<std::uint8_t>(code);
  if (code == 9 && (modifiers & kShift)) {
    out.push_back(KeyEvent(0, 15));
  } else if ((modifiers & kCtrl) && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
    // Keeps the low five bits, which makes upper and lower case alike: Ctrl-C is 99 & 31 = 3. Ctrl
    // is tested before Alt, so Ctrl-Alt-C gives 3 too.
    out.push_back(KeyEvent(static_cast<std::uint8_t>(ch & 0x1F)));
  } else if (modifiers & (kAlt | kMeta)) {
    EmitAlt(ch, out);
  } else if (!(modifiers & kCtrl)) {
    // Ctrl with a character other than a letter, and without Alt, produces no key.
    EmitPlain(ch, out);
  }
}

// Splits "a;b;c" into numbers; a sub-parameter after ':' is ignored, a missing
// value is -1.
struct Params {
  int value[4] = {-1, -1, -1, -1};
  int count = 0;
};

// "5;;7" gives 5, -1, 7 and a count of 3. Fields past the fourth are skipped and the count stops
// at 4, so it can serve as an index limit for value.
Params ParseParams(const std::uint8_t* p, std::size_t n) {
  Params r;
  if (n == 0) return r;
  int field = 0;
  bool sub = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = p[i];
    if (b == ';') {
      ++field;
      sub = false;
    } else if (b == ':') {
      sub = true;
    } else if (b >= '0' && b <= '9' && !sub && field < 4) {
      int& v = r.value[field];
      if (v < 0) v = 0;
      // Digits stop counting once the value has six, so a long run of them cannot overflow the
      // int.
      if (v < 100000) v = v * 10 + (b - '0');
    }
  }
  r.count = field + 1 > 4 ? 4 : field + 1;
  return r;
}

// The parameter is one more than the bits: 6 becomes 5, Shift and Ctrl. Missing (-1) and 1 both
// mean no modifier.
int ModifiersOf(int value) { return value >= 2 ? value - 1 : 0; }

// Bit 64 marks the wheel and bit 32 movement; the low two bits give the button. The wheel is
// tested first. Cells count from 1, so the check on column and row also drops missing values,
// which are -1.
void EmitMouse(int b, int column, int row, bool release, std::vector<InputEvent>& out) {
  if (column < 1 || row < 1) return;
  InputEvent e;
  e.column = column;
  e.row = row;
  if (b & 64) {
    // Only 64 (up) and 65 (down) pass; 66 and 67 are other wheel directions that InputEvent has no
    // value for.
    if (release || (b & 3) > 1) return;
    e.kind = Kind::MouseWheel;
    e.button = static_cast<std::uint8_t>(b & 3);
  } else if (b & 32) {
    e.kind = Kind::MouseMove;
  } else {
    // A low value of 3 is how the older mouse form reports a release, and releases make no event.
    if (release || (b & 3) == 3) return;
    e.kind = Kind::MousePress;
    e.button = static_cast<std::uint8_t>(b & 3);
  }
  out.push_back(e);
}

}  // namespace

KeyDecoder::Wait KeyDecoder::Pending() const {
  switch (state_) {
    case State::Ground:
      return Wait::None;
    case State::Escape:
      return Wait::Short;
    default:
      // Includes StringEscape, where the Esc belongs to a string and is not a possible key press.
      return Wait::Long;
  }
}

void KeyDecoder::Expire(std::vector<InputEvent>& out) {
  // Only the Escape state yields a key; an Esc inside a string is dropped with the string.
  if (state_ == State::Escape) out.push_back(KeyEvent(27));
  state_ = State::Ground;
}

void KeyDecoder::StartSequence(State state) {
  state_ = state;
  length_ = 0;
  overflow_ = false;
}

void KeyDecoder::Feed(std::uint8_t b, std::vector<InputEvent>& out) {
  switch (state_) {
    case State::Ground:
      Ground(b, out);
      break;
    case State::Escape:
      EscapeByte(b, out);
      break;
    case State::String:
      // String bytes are discarded without being stored, so its length has no limit.
      if (b == 0x07) state_ = State::Ground;
      if (b == 0x1B) state_ = State::StringEscape;
      break;
    case State::StringEscape:
      // ESC \ ends the string; any other ESC starts something new.
      state_ = State::Escape;
      if (b == '\\') {
        state_ = State::Ground;
      } else {
        // Treated as the byte after a fresh Esc, so "[" here opens a new CSI sequence.
        EscapeByte(b, out);
      }
      break;
    case State::Utf8:
      if ((b & 0xC0) != 0x80) {
        state_ = State::Ground;
        // The unfinished character is dropped, but this byte is decoded anew, so a key typed after
        // it is not lost.
        Ground(b, out);
      } else {
        // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 << 6 | 29 hex gives E9
        // hex.
        utf8_code_ = (utf8_code_ << 6) | (b & 0x3Fu);
        if (--utf8_remaining_ == 0) {
          state_ = State::Ground;
          out.push_back(ForeignKeyEvent(utf8_code_));
        }
      }
      break;
    default:
      SequenceByte(b, out);
      break;
  }
}

void KeyDecoder::Ground(std::uint8_t b, std::vector<InputEvent>& out) {
  if (b == 0x1B) {
    state_ = State::Escape;
  } else if (b < 0x80) {
    EmitPlain(b, out);
  } else if (!utf8_) {
    // Without UTF-8, E1 hex less its top bit is "a", so it becomes Alt-A, scan code 30.
    if (!EmitAlt(b & 0x7F, out)) out.push_back(KeyEvent(kForeignCharacter));
  } else if (b >= 0xC2 && b <= 0xF4) {
    // The lead byte tells how many continuation bytes follow, and the mask keeps only its data
    // bits.
    utf8_remaining_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    utf8_code_ = b & (b < 0xE0 ? 0x1Fu : b < 0xF0 ? 0x0Fu : 0x07u);
    state_ = State::Utf8;
  }
  // Stray continuation bytes and invalid leads are dropped.
}

void KeyDecoder::EscapeByte(std::uint8_t b, std::vector<InputEvent>& out) {
  // Set first, so that branches which finish a key need not do it; the others choose their own
  // state afterwards.
  state_ = State::Ground;
  if (b == '[') {
    StartSequence(State::Csi);
  } else if (b == 'O') {
    StartSequence(State::Ss3);
  } else if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_') {
    state_ = State::String;  // OSC, DCS, SOS, PM, APC: a report of the terminal, never a key
  } else if (b == 0x1B) {
    // The first Esc is now known to be a key while the second may still begin a sequence: Esc Esc
    // [ A gives Esc, then Up.
    out.push_back(KeyEvent(27));
    state_ = State::Escape;
  } else if (b >= 0x80) {
    // The Esc is dropped and the byte decoded as if typed alone.
    Ground(b, out);
  } else {
    EmitAlt(b, out);  // Alt with anything else has no code
  }
}

void KeyDecoder::SequenceByte(std::uint8_t b, std::vector<InputEvent>& out) {
  if (state_ == State::LinuxFunction) {
    state_ = State::Ground;
    // Linux console form: Esc [ [ A to E are F1 to F5.
    if (b >= 'A' && b <= 'E') EmitNamed(kF1 + (b - 'A'), 0, out);
    return;
  }
  if (state_ == State::X10Mouse) {
    // Must come before the tests below, as these three bytes are raw values, each offset by 32,
    // and may look like final bytes. 32, 43, 37 is button 0 at column 11, row 5.
    params_[length_++] = b;
    if (length_ == 3) {
      state_ = State::Ground;
      EmitMouse(params_[0] - 32, params_[1] - 32, params_[2] - 32, false, out);
    }
    return;
  }
  const bool parameter = b >= 0x30 && b <= 0x3F;
  const bool intermediate = b >= 0x20 && b <= 0x2F && b != '$';  // rxvt ends Shift keys with '$'
  const bool final_byte = (b >= 0x40 && b <= 0x7E) || b == '$';
  if (parameter || intermediate) {
    if (length_ < params_.size()) {
      params_[length_++] = b;
    } else {
      // Later bytes are still consumed up to the final one, so that they are not taken as typed
      // characters.
      overflow_ = true;
    }
    return;
  }
  if (final_byte) {
    const State was = state_;
    // Must precede FinishCsi, which may itself move on to LinuxFunction or X10Mouse.
    state_ = State::Ground;
    if (overflow_) return;
    if (was == State::Csi) {
      FinishCsi(b, out);
    } else {
      FinishSs3(b, out);
    }
    return;
  }
  // A control or non-ASCII byte breaks the sequence: drop what came so far.
  state_ = State::Ground;
  Ground(b, out);
}

void KeyDecoder::FinishCsi(std::uint8_t f, std::vector<InputEvent>& out) {
  if (length_ == 0 && f == '[') {
    state_ = State::LinuxFunction;
    return;
  }
  if (length_ == 0 && f == 'M') {
    StartSequence(State::X10Mouse);
    return;
  }
  // The form with "<" sends decimal numbers and ends in "M" for a press or "m" for a release:
  // "<0;11;5M" is the left button at column 11, row 5.
  if (length_ > 0 && params_[0] == '<') {
    if (f != 'M' && f != 'm') return;
    const Params p = ParseParams(params_.data() + 1, length_ - 1);
    if (p.count == 3 && p.value[0] >= 0) EmitMouse(p.value[0], p.value[1], p.value[2], f == 'm', out);
    return;
  }
  for (std::size_t i = 0; i < length_; ++i) {
    if (params_[i] > ';' || params_[i] < '0') return;  // private markers and intermediates: reports
  }
  const Params p = ParseParams(params_.data(), length_);
  // The second parameter holds the modifiers: "1;5A" gives 4, Ctrl, so the arrow becomes 141.
  const int modifiers = ModifiersOf(p.value[1]);
  // rxvt's a..d are the arrows with Shift.
  if (EmitFinalKey(f, modifiers, kShift, out)) return;
  switch (f) {
    case 'Z':
      return out.push_back(KeyEvent(0, 15));
    case 'u':
      return EmitCharacter(p.value[0], ModifiersOf(p.value[1]), out);
    case '~':
    case '$':
    case '^':
    case '@': {
      // Here the character comes third: "27;5;97~" is Ctrl-A, code 1. 27 has no entry in
      // kTildeKeys, so no named key is hidden.
      if (p.value[0] == 27 && p.count >= 3) return EmitCharacter(p.value[2], modifiers, out);
      int mods = modifiers;
      if (f == '$') mods |= kShift;
      if (f == '^') mods |= kCtrl;
      if (f == '@') mods |= kCtrl | kShift;
      for (const TildeKey& k : kTildeKeys) {
        // Modifiers from the parameter, the final byte and the table add up: "23$" is Shift-F11,
        // scan code 135, and "25~" is Shift-F3, 86.
        if (k.number == p.value[0]) return EmitNamed(k.named, mods | (k.shifted ? kShift : 0), out);
      }
      return;
    }
    default:
      return;  // focus reports, keypad 5 and the like
  }
}

void KeyDecoder::FinishSs3(std::uint8_t f, std::vector<InputEvent>& out) {
  const Params p = ParseParams(params_.data(), length_);
  // The last parameter is used, so "5P" and "1;5P" both give Ctrl-F1; with no parameters, -1
  // avoids indexing before the array.
  const int modifiers = ModifiersOf(p.count > 0 ? p.value[p.count - 1] : -1);
  // rxvt's a..d are the arrows with Ctrl here.
  if (EmitFinalKey(f, modifiers, kCtrl, out)) return;
  switch (f) {
    case 'M':
      return out.push_back(KeyEvent(13));
    case 'X':
      return out.push_back(KeyEvent('='));
    default:
      break;
  }
  // Application keypad: j..y are * + , - . / 0..9.
  constexpr char kKeypad[] = "*+,-./0123456789";
  // The range check keeps the index within the 16 characters: "p" is index 6, the digit 0.
  if (f >= 'j' && f <= 'y') out.push_back(KeyEvent(static_cast<std::uint8_t>(kKeypad[f - 'j'])));
}

}  // namespace platform
