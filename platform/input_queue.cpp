/*
 * Holds keys and mouse reports in one queue; ReadKey and ReadMouse take only from its front, so a
 * key behind a mouse report stays hidden until that report is read.
 */
#include "platform/input_queue.h"

namespace platform {

void InputQueue::Push(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (e.kind != Kind::Key) {
    if (mode_ == MouseMode::Off) return;
    if (e.kind == Kind::MouseMove && mode_ != MouseMode::Motion) return;
    if (e.kind == Kind::MousePress && e.button == 1) return;
  }
  events_.push_back(e);
}

bool InputQueue::KeyWaiting() const { return !events_.empty() && events_.front().kind == InputEvent::Kind::Key; }

BiosKey InputQueue::ReadKey() {
  if (!KeyWaiting()) return {};
  const InputEvent e = events_.front();
  events_.pop_front();
  return {e.ch, e.scan};
}

MouseReading InputQueue::ReadMouse() {
  // Nothing is removed here, so a waiting key stays for ReadKey.
  if (events_.empty() || events_.front().kind == InputEvent::Kind::Key) return mouse_.Current();
  const InputEvent e = events_.front();
  events_.pop_front();
  return mouse_.Take(e);
}

}  // namespace platform
