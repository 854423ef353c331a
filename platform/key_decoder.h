#pragma once
// Turns the bytes a terminal sends into the PC keyboard's (character, scan
// code) pairs and mouse reports.  Covers the xterm, VT220, rxvt, Linux
// console, screen and tmux forms.  Sequences it does not know are swallowed
// whole so that they never show up as typed characters.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct InputEvent {
  enum class Kind : std::uint8_t { Key, MousePress, MouseWheel, MouseMove };
  Kind kind = Kind::Key;
  std::uint8_t ch = 0;      // Key: character, 0 for an extended key
  std::uint8_t scan = 0;    // Key: scan code of an extended key
  std::uint8_t button = 0;  // MousePress: 0 left, 1 middle, 2 right; MouseWheel: 0 up, 1 down
  int column = 0;           // mouse: terminal cell, from 1
  int row = 0;
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// A typed character that code page 437 has arrives as its byte (128..254);
// any other non-ASCII character as this one, which no field accepts.
inline constexpr std::uint8_t kForeignCharacter = 255;

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8; otherwise a byte with bit 7 set is Alt (meta).
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  void Feed(std::uint8_t byte, std::vector<InputEvent>& out);
  void Feed(const std::uint8_t* data, std::size_t size, std::vector<InputEvent>& out) {
    for (std::size_t i = 0; i < size; ++i) Feed(data[i], out);
  }

  // How long to wait for the rest of what has begun: a lone Esc is told from
  // a sequence by a short wait; a sequence under way gets a longer one.
  enum class Wait { None, Short, Long };
  Wait Pending() const;
  static constexpr int kShortWaitMs = 50;
  static constexpr int kLongWaitMs = 400;

  // Nothing more arrived in time: a lone Esc is the Esc key, anything
  // unfinished is dropped.
  void Expire(std::vector<InputEvent>& out);

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, X10Mouse, String, StringEscape, Utf8 };

  void Ground(std::uint8_t byte, std::vector<InputEvent>& out);
  void EscapeByte(std::uint8_t byte, std::vector<InputEvent>& out);
  void SequenceByte(std::uint8_t byte, std::vector<InputEvent>& out);
  void FinishCsi(std::uint8_t final_byte, std::vector<InputEvent>& out);
  void FinishSs3(std::uint8_t final_byte, std::vector<InputEvent>& out);
  void StartSequence(State state);

  State state_ = State::Ground;
  bool utf8_;
  std::array<std::uint8_t, 32> params_{};
  std::size_t length_ = 0;
  bool overflow_ = false;
  int utf8_remaining_ = 0;
  char32_t utf8_code_ = 0;
};

}  // namespace platform
