// The printout viewer's keys over random print jobs: whatever the job's
// bytes (lines of any length, form feeds anywhere, no line end at all) and
// whatever keys come (moves, searches, P to print on), the viewer never
// crashes, and Esc hands the screen back exactly as it was.
//
// Input: a count byte, that many keys (one byte each: below 128 a
// character, else an extended key's scan code + 128), then the job's bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "fuzz/fuzz_folder.h"
#include "platform/device.h"
#include "platform/printer_port.h"
#include "platform/video.h"
#include "printing/printer.h"
#include "support/queued_keys.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("viewer-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::EmptyFolder();
  const std::size_t keys_end = std::min<std::size_t>(size, 1 + data[0]);
  testing_support::QueuedKeys keys;
  for (std::size_t i = 1; i < keys_end; ++i) {
    const std::uint8_t b = data[i];
    keys.keys.push_back(b < 128 ? platform::BiosKey{b, 0} : platform::BiosKey{0, static_cast<std::uint8_t>(b - 128)});
  }
  // Esc leaves a search's field, and then the viewer.
  keys.keys.push_back({27, 1});
  keys.keys.push_back({27, 1});
  console::Console con;
  console::StartConsole(keys, true, con);
  platform::Video() = platform::VideoMemory{};
  const platform::VideoMemory before = platform::Video();
  platform::ScreenPrinter screen("printed.txt");
  platform::SetPrinter(&screen);
  try {
    printing::PrintText(std::string(data + keys_end, data + size));
    printing::EndPrintJob(con);
  } catch (const fuzzing::Stopped&) {
    std::abort();  // nothing in a job or in the keys is an error
  } catch (const testing_support::OutOfKeys&) {
    std::abort();  // Esc was not taken
  }
  platform::SetPrinter(nullptr);
  platform::SetDevice(nullptr);
  if (platform::Video().frame.cells != before.frame.cells) std::abort();  // the screen not handed back
  return 0;
}
