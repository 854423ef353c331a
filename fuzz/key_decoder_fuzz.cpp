// Arbitrary terminal input never crashes the key decoder, never makes it
// read outside its buffers, and never makes more events than bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the locale and where the waits run out.
  platform::KeyDecoder decoder((data[0] & 1) != 0);
  const unsigned expire_every = 1u + (data[0] >> 1);
  std::vector<platform::InputEvent> events;
  for (std::size_t i = 1; i < size; ++i) {
    decoder.Feed(data[i], events);
    if (i % expire_every == 0) decoder.Expire(events);
  }
  decoder.Expire(events);
  if (events.size() > size) std::abort();
  for (const platform::InputEvent& e : events) {
    if (e.kind != platform::InputEvent::Kind::Key && (e.column < 1 || e.row < 1)) std::abort();
  }
  return 0;
}
