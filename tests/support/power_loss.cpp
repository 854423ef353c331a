#include "support/power_loss.h"

#include "records/user_update.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace testing_support {

namespace {

using Kind = records::FileStep::Kind;
using Bytes = std::vector<std::uint8_t>;

struct File {
  Bytes durable;  // as its last flush left it
  Bytes now;
};

// The disk: files by number, and the folder's names, durable and now.
struct Disk {
  std::vector<File> files;
  std::map<std::string, std::size_t> durable_names, names;

  File& Named(const std::string& name) { return files.at(names.at(name)); }

  void Take(const RecordedStep& s) {
    switch (s.kind) {
      case Kind::Create:
        files.push_back({});
        names[s.name] = files.size() - 1;
        break;
      case Kind::Write: {
        Bytes& now = Named(s.name).now;
        if (now.size() < s.offset + s.bytes.size()) now.resize(s.offset + s.bytes.size());
        std::copy(s.bytes.begin(), s.bytes.end(), now.begin() + static_cast<std::ptrdiff_t>(s.offset));
        break;
      }
      case Kind::Truncate:
        Named(s.name).now.resize(s.offset);
        break;
      case Kind::Reserve:
        break;  // the size stays as it is
      case Kind::Flush: {
        File& f = Named(s.name);
        f.durable = f.now;
        break;
      }
      case Kind::Erase:
        names.erase(s.name);
        break;
      case Kind::Rename: {
        const std::size_t file = names.at(s.name);
        names.erase(s.name);
        names[s.to] = file;
        break;
      }
      case Kind::SyncDirectory:
        durable_names = names;
        break;
    }
  }
};

}  // namespace

const char* PowerCutName(PowerCut cut) {
  switch (cut) {
    case PowerCut::kOnlyFlushed:
      return "only what was flushed";
    case PowerCut::kNamesNotData:
      return "the names but not the data";
    case PowerCut::kDataNotNames:
      return "the data but not the names";
  }
  return "";
}

StepRecording::StepRecording() {
  records::SetStepRecorder([this](const records::FileStep& s) {
    steps.push_back({s.kind, std::string(s.name), std::string(s.to), s.offset, Bytes(s.bytes.begin(), s.bytes.end())});
  });
}

StepRecording::~StepRecording() { records::SetStepRecorder({}); }

FolderState AfterPowerCut(const FolderState& before, const std::vector<RecordedStep>& steps, std::size_t taken,
                          PowerCut cut) {
  Disk disk;
  for (const auto& [name, bytes] : before) {
    disk.files.push_back({bytes, bytes});
    disk.names[name] = disk.files.size() - 1;
  }
  disk.durable_names = disk.names;
  for (std::size_t i = 0; i < taken && i < steps.size(); ++i) disk.Take(steps[i]);
  const bool names_now = cut == PowerCut::kNamesNotData;
  const bool data_now = cut == PowerCut::kDataNotNames;
  FolderState after;
  for (const auto& [name, file] : names_now ? disk.names : disk.durable_names) {
    after[name] = data_now ? disk.files[file].now : disk.files[file].durable;
  }
  return after;
}

void WriteFolder(const FolderState& state) {
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    if (e.path().filename() != "vexa.lck") std::filesystem::remove(e.path());
  }
  for (const auto& [name, bytes] : state) WriteFileBytes(name, bytes);
}

bool NextStartEndsWell() {
  const pid_t next = ::fork();
  if (next == 0) {
    records::RecoverAllUsers();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(next, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

::testing::AssertionResult WholeAfterEveryPowerCut(const FolderState& before, const FolderState& after,
                                                   const std::vector<RecordedStep>& steps) {
  for (const PowerCut cut : kPowerCuts) {
    int new_seen = 0;
    for (std::size_t taken = 0; taken <= steps.size(); ++taken) {
      WriteFolder(AfterPowerCut(before, steps, taken, cut));
      const bool started = NextStartEndsWell();
      const FolderState state = State();
      if (!started || (state != before && state != after)) {
        return ::testing::AssertionFailure() << "torn after a power cut (" << PowerCutName(cut) << ") after " << taken
                                             << " of " << steps.size() << " steps";
      }
      new_seen += state == after;
    }
    if (new_seen == 0) {
      return ::testing::AssertionFailure() << PowerCutName(cut) << ": the whole update survives no late cut";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
