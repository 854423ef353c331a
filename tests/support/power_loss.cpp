/*
 * Works out which folders a power cut may leave part way through an update, and checks that a new
 * start recovers from them. StepRecording notes the file steps; DiskAfter replays them on a model
 * that keeps flushed contents and names apart from later changes. What is not flushed becomes a
 * list of choices, and Leave builds the folder for one selection of them. WholeAfterEveryPowerCut
 * writes such folders into the current directory and lets a child process recover them.
 */
#include "support/power_loss.h"

#include "records/user_update.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <utility>

namespace testing_support {

namespace {

using Kind = records::FileStep::Kind;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kPage = 4096;
constexpr std::size_t kSector = 512;
// Up to 8 choices make at most 256 folders. From 9 on, the two extremes and kSampled random picks
// stand for all 512 or more.
constexpr std::size_t kEveryCombinationUpTo = 8;
constexpr std::size_t kSampled = 48;

// A write or truncate changes `now` alone; what differs from `durable` is what a power cut can
// take.
struct File {
  Bytes durable;  // as its last flush left it
  Bytes now;
};

// A name change since the last directory flush.
struct NameChange {
  Kind kind;
  std::string name, to;
  std::size_t file = 0;  // Create: the file made
};

// The disk: files by number, the folder's durable names and the changes since.
struct Disk {
  // Files are only added, so a number stays valid through the whole replay, even when its name is
  // erased or taken over.
  std::vector<File> files;
  std::map<std::string, std::size_t> durable_names, names;
  std::vector<NameChange> pending;

  File& Named(const std::string& name) { return files.at(names.at(name)); }

  void Take(const RecordedStep& s) {
    switch (s.kind) {
      case Kind::Create:
        // A new number even if the name is in use, so that the durable name still leads to the old
        // contents should the create be lost.
        files.push_back({});
        names[s.name] = files.size() - 1;
        pending.push_back({s.kind, s.name, {}, files.size() - 1});
        break;
      case Kind::Write: {
        Bytes& now = Named(s.name).now;
        // A write beyond the end fills the gap with zeros: 4 bytes at offset 16 of a 10-byte file
        // make it 20 bytes long, with zeros at 10 to 15.
        if (now.size() < s.offset + s.bytes.size()) now.resize(s.offset + s.bytes.size());
        std::copy(s.bytes.begin(), s.bytes.end(), now.begin() + static_cast<std::ptrdiff_t>(s.offset));
        break;
      }
      case Kind::Truncate:
        // For this kind of step the offset is the new size.
        Named(s.name).now.resize(s.offset);
        break;
      case Kind::Reserve:
        break;  // the size stays as it is
      case Kind::Flush: {
        File& f = Named(s.name);
        // Only the contents become durable; the name of a new file stays pending until the
        // directory is synced.
        f.durable = f.now;
        break;
      }
      case Kind::Erase:
        names.erase(s.name);
        pending.push_back({s.kind, s.name, {}, 0});
        break;
      case Kind::Rename: {
        const std::size_t file = names.at(s.name);
        names.erase(s.name);
        names[s.to] = file;
        pending.push_back({s.kind, s.name, s.to, 0});
        break;
      }
      case Kind::SyncDirectory:
        // The counterpart of a flush: names become durable, while unflushed contents can still be
        // lost.
        durable_names = names;
        pending.clear();
        break;
    }
  }
};

// One piece of choice: a page (or a sector) of a file, its new size, or a
// name change; kept or lost.
struct Choice {
  enum class What { Data, Size, Name } what;
  std::size_t file = 0;
  std::size_t from = 0, to = 0;  // Data: the bytes
  std::size_t change = 0;        // Name: which
};

// The pieces of a file that differ between durable and now, `unit` bytes each.
void DirtyPieces(const Disk& disk, std::size_t unit, std::vector<Choice>& out) {
  for (std::size_t f = 0; f < disk.files.size(); ++f) {
    const File& file = disk.files[f];
    const std::size_t end = std::max(file.durable.size(), file.now.size());
    for (std::size_t at = 0; at < end; at += unit) {
      const std::size_t to = std::min(at + unit, end);
      // Beyond either end, or bytes that differ (compared whole: a log is megabytes).
      const bool differs = to > file.durable.size() || to > file.now.size() ||
                           !std::equal(file.durable.begin() + static_cast<std::ptrdiff_t>(at),
                                       file.durable.begin() + static_cast<std::ptrdiff_t>(to),
                                       file.now.begin() + static_cast<std::ptrdiff_t>(at));
      // With 5000 durable bytes, 9000 now and a unit of 4096, the pieces from 4096 and 8192 are
      // listed, the last ending at 9000; the first is listed only if its bytes differ.
      if (differs) out.push_back({Choice::What::Data, f, at, to});
    }
    // The size is a choice of its own, so a file may have its new length without the new data, or
    // the reverse.
    if (file.durable.size() != file.now.size()) out.push_back({Choice::What::Size, f});
  }
}

FolderState Leave(const Disk& disk, const std::vector<Choice>& choices, const std::vector<bool>& kept) {
  std::vector<Bytes> contents;
  std::vector<bool> size_kept(disk.files.size(), false);
  for (std::size_t c = 0; c < choices.size(); ++c) {
    // Sizes are settled before data goes in, since the copying below stops at the length chosen
    // here.
    if (kept[c] && choices[c].what == Choice::What::Size) size_kept[choices[c].file] = true;
  }
  for (std::size_t f = 0; f < disk.files.size(); ++f) {
    const File& file = disk.files[f];
    Bytes b = file.durable;
    // A new size kept without its data reads as zeros: growth from 5000 to 9000 leaves zeros from
    // 5000 on.
    b.resize(size_kept[f] ? file.now.size() : file.durable.size(), 0);
    contents.push_back(std::move(b));
  }
  std::map<std::string, std::size_t> names = disk.durable_names;
  for (std::size_t c = 0; c < choices.size(); ++c) {
    const Choice& choice = choices[c];
    if (!kept[c]) continue;
    if (choice.what == Choice::What::Data) {
      const File& file = disk.files[choice.file];
      Bytes& b = contents[choice.file];
      for (std::size_t i = choice.from; i < choice.to && i < b.size(); ++i)
        b[i] = i < file.now.size() ? file.now[i] : 0;
    } else if (choice.what == Choice::What::Name) {
      // The callers list name changes in the order they were made, so those kept are applied in
      // that order.
      const NameChange& n = disk.pending[choice.change];
      if (n.kind == Kind::Create) {
        names[n.name] = n.file;
      } else if (n.kind == Kind::Erase) {
        names.erase(n.name);
      } else if (const auto at = names.find(n.name); at != names.end()) {
        const std::size_t file = at->second;
        names.erase(at);
        names[n.to] = file;
      }
    }
  }
  // Each file under one name at most: its contents moved there.
  FolderState state;
  for (const auto& [name, file] : names) state[name] = std::move(contents[file]);
  return state;
}

// Each choice kept or not, at random.
template <typename Random>
std::vector<bool> AtRandom(std::size_t n, Random& random) {
  std::vector<bool> kept(n);
  for (std::size_t c = 0; c < n; ++c) kept[c] = random() % 2 == 0;
  return kept;
}

// Every combination of the choices, or a sample with the two extremes.
void Combinations(const Disk& disk, const std::vector<Choice>& choices, std::mt19937& random,
                  std::vector<FolderState>& out) {
  const std::size_t n = choices.size();
  if (n <= kEveryCombinationUpTo) {
    // Bit c of the mask stands for choice c: mask 5 keeps choices 0 and 2 and loses choice 1. With
    // no choices the loop still runs once and gives the durable folder.
    for (std::size_t mask = 0; mask < (std::size_t{1} << n); ++mask) {
      std::vector<bool> kept(n);
      for (std::size_t c = 0; c < n; ++c) kept[c] = (mask >> c & 1) != 0;
      out.push_back(Leave(disk, choices, kept));
    }
    return;
  }
  out.push_back(Leave(disk, choices, std::vector<bool>(n, false)));
  out.push_back(Leave(disk, choices, std::vector<bool>(n, true)));
  for (std::size_t s = 0; s < kSampled; ++s) out.push_back(Leave(disk, choices, AtRandom(n, random)));
}

}  // namespace

StepRecording::StepRecording() {
  // The recorder holds `this`, so the object must stay in place while recording. Names and bytes
  // are copied, to outlast the step they came with.
  records::SetStepRecorder([this](const records::FileStep& s) {
    steps.push_back({s.kind, std::string(s.name), std::string(s.to), s.offset, Bytes(s.bytes.begin(), s.bytes.end())});
  });
}

StepRecording::~StepRecording() { records::SetStepRecorder({}); }

namespace {

// The disk of a folder that was whole at `start` after the first `taken` steps.
Disk DiskAfter(const FolderState& start, const std::vector<RecordedStep>& steps, std::size_t taken) {
  Disk disk;
  for (const auto& [name, bytes] : start) {
    // Contents and names both start out durable, so before the first step there is nothing to
    // lose.
    disk.files.push_back({bytes, bytes});
    disk.names[name] = disk.files.size() - 1;
  }
  disk.durable_names = disk.names;
  for (std::size_t i = 0; i < taken && i < steps.size(); ++i) disk.Take(steps[i]);
  return disk;
}

}  // namespace

std::vector<FolderState> AfterPowerCut(const FolderState& start, const std::vector<RecordedStep>& steps,
                                       std::size_t taken, bool failed_flush) {
  Disk disk = DiskAfter(start, steps, taken);
  // Here `taken` must be the index of a flush, the one that fails: that step is not replayed, but
  // its file is looked up.
  if (failed_flush) {
    // The pages the flush was to write are gone, from the cache too.
    File& f = disk.Named(steps.at(taken).name);
    f.now = f.durable;
  }
  std::vector<Choice> names;
  for (std::size_t c = 0; c < disk.pending.size(); ++c) names.push_back({Choice::What::Name, 0, 0, 0, c});
  // Each case has a seed of its own, the same on every run: 3 steps taken give 6, or 7 with a
  // failed flush.
  std::mt19937 random(static_cast<unsigned>(taken * 2 + failed_flush));
  std::vector<FolderState> out;
  std::vector<Choice> pages = names;
  DirtyPieces(disk, kPage, pages);
  Combinations(disk, pages, random, out);
  std::vector<Choice> sectors = names;
  DirtyPieces(disk, kSector, sectors);
  // With equal counts each dirty page has just one dirty sector, and the sector choices would only
  // repeat the same folders.
  if (sectors.size() > pages.size()) {
    // Sectors of a page kept apart: a sample, the extremes being the pages'.
    for (std::size_t s = 0; s < kSampled / 3; ++s)
      out.push_back(Leave(disk, sectors, AtRandom(sectors.size(), random)));
  }
  // Different choices can leave the same folder, as when a kept page lies beyond a size that was
  // lost. unique drops equal neighbours only, hence the sort.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

FolderState OnePowerCut(const FolderState& start, const std::vector<RecordedStep>& steps, std::size_t taken,
                        std::uint64_t choice) {
  Disk disk = DiskAfter(start, steps, taken);
  std::vector<Choice> choices;
  for (std::size_t c = 0; c < disk.pending.size(); ++c) choices.push_back({Choice::What::Name, 0, 0, 0, c});
  // The lowest bit picks the unit and the rest is the seed: choice 7 means sectors with seed 3.
  // The same number thus gives the same folder again.
  DirtyPieces(disk, (choice & 1) != 0 ? kSector : kPage, choices);
  std::mt19937_64 random(choice >> 1);
  return Leave(disk, choices, AtRandom(choices.size(), random));
}

void WriteFolder(const FolderState& state) {
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    // Files missing from the state must not linger. The lock stays, as State leaves it out too.
    if (e.path().filename() != "vexa.lck") std::filesystem::remove(e.path());
  }
  for (const auto& [name, bytes] : state) WriteFileBytes(name, bytes);
}

bool NextStartEndsWell() {
  // Recovery runs in a child, so that a crash there counts as a failed start and does not end the
  // test.
  const pid_t next = ::fork();
  if (next == 0) {
    records::Store store;
    store.Recover();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(next, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

FolderState WithoutKept(const FolderState& state, const KeptBeside& kept) {
  FolderState data = state;
  // With no predicate set, the state comes back unchanged.
  if (kept) std::erase_if(data, [&kept](const auto& file) { return kept(file.first); });
  return data;
}

::testing::AssertionResult WholeAfterEveryPowerCut(const FolderState& disk, const FolderState& before,
                                                   const FolderState& after, const std::vector<RecordedStep>& steps,
                                                   const KeptBeside& kept) {
  std::size_t tried = 0;
  for (std::size_t taken = 0; taken <= steps.size(); ++taken) {
    const bool flush = taken < steps.size() && steps[taken].kind == Kind::Flush;
    for (const bool failed : {false, true}) {
      // The failed variant exists only where the next step is a flush.
      if (failed && !flush) continue;
      for (const FolderState& left : AfterPowerCut(disk, steps, taken, failed)) {
        ++tried;
        WriteFolder(left);
        const bool started = NextStartEndsWell();
        const FolderState state = State();
        const bool told_done = taken == steps.size();
        // Until the last step is taken, the old and the new state are both right; after it, only
        // the new one is. Files that `kept` names are overlooked only in the comparison with the
        // old state.
        if (!started || (state != after && (told_done || WithoutKept(state, kept) != before))) {
          return ::testing::AssertionFailure()
                 << (started ? "torn" : "no start") << " after a power cut after " << taken << " of " << steps.size()
                 << " steps" << (failed ? ", the next a flush that failed" : "") << " (state " << tried << ")";
        }
      }
    }
  }
  return ::testing::AssertionSuccess() << tried << " folders";
}

}  // namespace testing_support
