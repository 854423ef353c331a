// The whole start of the diary on a hostile folder (fuzz/hostile_folder.h:
// the password file, the users' files, the commit record, temporaries, the
// lock file and the redo log changed), then random keys through its
// screens.  Whatever the folder holds, the diary works or stops with its
// report; it never crashes, and it never writes through a link: the file
// the links point to stays as it was.
//
// Input: the folder's changes, up to a 0xFF byte; after it the keys, one
// byte each (below 128 a character, else an extended key's scan code +
// 128).
#include <cstdint>
#include <cstdlib>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/text_writer.h"
#include "console/window_error.h"
#include "console/windows.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/hostile_folder.h"
#include "platform/device.h"
#include "platform/video.h"
#include "records/user_update.h"
#include "shell/program.h"
#include "support/queued_keys.h"

namespace {

using testing_support::OutOfKeys;
using testing_support::QueuedKeys;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("startup-fuzz");
  ::setenv("DIARY_PRINTER", "printer.txt", 1);
  fuzzing::MakeSoundFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  records::Store store;
  fuzzing::EmptyFolder();
  fuzzing::WriteSoundFolder();
  const std::size_t keys_at = fuzzing::ChangeFolder(data, size);
  QueuedKeys keys;
  for (std::size_t i = keys_at; i < size && keys.keys.size() < 400; ++i) {
    const std::uint8_t b = data[i];
    keys.keys.push_back(b < 128 ? platform::BiosKey{b, 0} : platform::BiosKey{0, static_cast<std::uint8_t>(b - 128)});
  }
  // A fresh console and screen for every input: nothing of one run reaches the next.
  console::Console con;
  console::StartConsole(keys, true, con);
  platform::Video() = platform::VideoMemory{};
  try {
    store.Recover();
    shell::RunDiary(con, store);
  } catch (const fuzzing::Stopped&) {
  } catch (const OutOfKeys&) {
  }
  platform::SetDevice(nullptr);
  if (!fuzzing::BaitUntouched()) std::abort();  // written through a link
  return 0;
}
