#pragma once
// A data folder of 999 users with a year of entries each (about 300 a
// user) and figures in June, made once in the temporary folder and made
// the current directory, for the benchmarks that run over every user.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "exercise/catalogue.h"
#include "records/file_names.h"
#include "records/history_entry.h"
#include "records/master_record.h"

inline constexpr int kUsers = 999;
inline constexpr int kEntriesPerUser = 300;

inline void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::abort();
}

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name) {
    dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    Fill();
  }
  ~BenchFolder() { std::filesystem::remove_all(dir_); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // Every file as it was made, again.
  void Fill() const {
    std::mt19937 random(7);
    char date[8];
    for (int id = 1; id <= kUsers; ++id) {
      records::MasterRecord m;
      m.UserId = static_cast<std::int16_t>(id);
      m.UserName = "USER " + std::to_string(id);
      m.AerobicPoints[5] = records::Real6::FromDouble(static_cast<double>(random() % 2000) / 10);
      m.CaloriesBurned[5] = records::Real6::FromDouble(static_cast<double>(random() % 90000) / 10);
      m.FitnessLevel[5] = static_cast<std::int16_t>(random() % 7);
      const auto master = m.Encode();
      WriteFile(records::MasterFileName(id), {master.begin(), master.end()});
      const auto header = records::HistoryEntry::Header().Encode();
      std::vector<std::uint8_t> history(header.begin(), header.end());
      for (int i = 0; i < kEntriesPerUser; ++i) {
        records::HistoryEntry e;
        std::snprintf(date, sizeof date, "26%02d%02d", 1 + i * 12 / kEntriesPerUser, 1 + i % 28);
        e.EntryDate = date;
        e.ExerciseCode = static_cast<std::int16_t>(1 + random() % 50);
        e.EntryField1 = records::Real6::FromDouble(20 + random() % 60);
        const double second = static_cast<double>(random() % 100) / 10;  // within every field's range
        if (exercise::SecondField(e.ExerciseCode)) e.EntryField2 = records::Real6::FromDouble(second);
        e.EntryPoints = records::Real6::FromDouble(static_cast<double>(random() % 300) / 10);
        e.EntryCalories = records::Real6::FromDouble(static_cast<double>(random() % 9000) / 10);
        const auto b = e.Encode();
        history.insert(history.end(), b.begin(), b.end());
      }
      WriteFile(records::HistoryFileName(id), history);
    }
  }

 private:
  std::filesystem::path dir_;
};
