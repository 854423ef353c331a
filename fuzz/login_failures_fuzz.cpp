// Whatever the failure-count file holds (planted, cut short, noise) and
// whatever the clock says, a try never crashes and never waits more than a
// minute; once its wait is over it is judged; a right password leaves its
// slots empty and the next try judged at once; and no slot but the tried
// ones changes.
//
// Bytes 0..1 of the input: the user ID tried (modulo 1000; 0 the system
// password alone); bytes 2..9: the clock; the rest: the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "records/file_names.h"
#include "records/little_endian.h"
#include "records/login_failures.h"
#include "records/login_guard.h"

namespace {

constexpr std::size_t kHeader = 10;
constexpr int kRounds = 4;

[[noreturn]] void Broken() { std::abort(); }

bool InTriedSlot(std::size_t byte, const std::vector<int>& slots) {
  for (const int slot : slots) {
    const std::size_t at = static_cast<std::size_t>(slot) * records::kFailureSlotBytes;
    if (byte >= at && byte < at + records::kFailureSlotBytes) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("login-failures-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  const std::span<const std::uint8_t> input(data, size);
  const int user_id = static_cast<int>(records::GetLittleEndian(input, 0, 2) % 1000);
  // Room left above for the waits of every round.
  constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max() - 2 * kRounds * records::kLongestWait;
  std::int64_t now = std::min(static_cast<std::int64_t>(records::GetLittleEndian(input, 2, 8)), kLatest);
  const std::vector<std::uint8_t> planted(data + kHeader, data + size);
  const std::string name(records::kLoginFailuresFileName);
  testing_support::WriteFileBytes(name, planted);

  records::LoginFailures failures([&now] { return now; });
  const records::TryOf what = records::DiaryLoginTry(user_id);
  for (int round = 0; round < kRounds; ++round) {
    const records::TryGate gate = failures.TakeTry(what.slots);
    if (gate.given_up || gate.wait < 0 || gate.wait > records::kLongestWait) Broken();
    if (gate.wait > 0) {
      now += gate.wait;
      if (failures.TakeTry(what.slots).wait != 0) Broken();  // never held back for good
    }
  }
  failures.Succeeded(what.slots);
  for (const int slot : what.slots) {
    if (failures.Slot(slot) != records::FailureSlot{}) Broken();
  }
  if (failures.TakeTry(what.slots).wait != 0) Broken();

  const std::vector<std::uint8_t> after = testing_support::FileBytes(name);
  if (after.size() < planted.size()) Broken();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (InTriedSlot(i, what.slots)) continue;
    if (after[i] != (i < planted.size() ? planted[i] : 0)) Broken();
  }
  return 0;
}
