/*
 * Holds the program's single screen, built on the first call.
 */
#include "platform/video.h"

namespace platform {

VideoMemory& Video() {
  static VideoMemory video;
  return video;
}

}  // namespace platform
