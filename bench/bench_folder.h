#pragma once
// A data folder of 999 users (or as many as asked) with a year of entries
// each (300 a user, or as many as asked) and figures in June, made once in
// the temporary folder and made the current directory, for the benchmarks
// that run over every user.  Its lock file is there, as diary-init makes
// it, since readers look at the change count in it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "exercise/catalogue.h"
#include "records/file_names.h"
#include "records/history_entry.h"
#include "records/lock_file.h"
#include "records/master_record.h"

inline constexpr int kUsers = 999;
inline constexpr int kEntriesPerUser = 300;

inline void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::abort();
}

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name, int users = kUsers, int entries = kEntriesPerUser)
      : users_(users), entries_(entries) {
    dir_ = std::filesystem::temp_directory_path() /
           (name + "-" + std::to_string(users) + "x" + std::to_string(entries) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Enter();
    Fill();
  }
  ~BenchFolder() { std::filesystem::remove_all(dir_); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  void Enter() const { std::filesystem::current_path(dir_); }
  const std::filesystem::path& Path() const { return dir_; }
  int Users() const { return users_; }
  int Entries() const { return entries_; }

  // Every file as it was made, again.
  void Fill() const {
    WriteFile(std::string(records::kUpdateLockFileName),
              std::vector<std::uint8_t>(static_cast<std::size_t>(records::kLockFileHeader)));
    std::mt19937 random(7);
    char date[32];
    for (int id = 1; id <= users_; ++id) {
      records::MasterRecord m;
      m.UserId = static_cast<std::int16_t>(id);
      m.UserName = "USER " + std::to_string(id);
      m.AerobicPoints[5] = base::Real6::FromDouble(static_cast<double>(random() % 2000) / 10);
      m.CaloriesBurned[5] = base::Real6::FromDouble(static_cast<double>(random() % 90000) / 10);
      m.FitnessLevel[5] = static_cast<std::int16_t>(random() % 7);
      const auto master = m.Encode();
      WriteFile(records::MasterFileName(id), {master.begin(), master.end()});
      const auto header = records::HistoryEntry::Header().Encode();
      std::vector<std::uint8_t> history(header.begin(), header.end());
      for (int i = 0; i < entries_; ++i) {
        records::HistoryEntry e;
        std::snprintf(date, sizeof date, "26%02d%02d", 1 + i * 12 / entries_, 1 + i % 28);
        e.EntryDate = date;
        e.ExerciseCode = static_cast<std::int16_t>(1 + random() % 50);
        e.EntryField1 = base::Real6::FromDouble(20 + random() % 60);
        const double second = static_cast<double>(random() % 100) / 10;  // within every field's range
        if (exercise::SecondField(e.ExerciseCode)) e.EntryField2 = base::Real6::FromDouble(second);
        e.EntryPoints = base::Real6::FromDouble(static_cast<double>(random() % 300) / 10);
        e.EntryCalories = base::Real6::FromDouble(static_cast<double>(random() % 9000) / 10);
        const auto b = e.Encode();
        history.insert(history.end(), b.begin(), b.end());
      }
      WriteFile(records::HistoryFileName(id), history);
    }
  }

 private:
  int users_, entries_;
  std::filesystem::path dir_;
};
