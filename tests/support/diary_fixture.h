#pragma once
// A data directory of its own and the console on a script, for the diary's
// screens.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/history_entry.h"
#include "records/logon_record.h"
#include "records/master_record.h"
#include "records/session.h"
#include "records/store.h"
#include "support/console_fixture.h"
#include "support/temp_directory.h"

namespace testing_support {

class DiaryTest : public ConsoleTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void WritePasswordFile(const char* system, const char* require, int logon_id, const char* logon_password);
  static records::LogonRecord Logon();
  // The session of a run that starts now: the logon record as the file holds it.
  records::Session& SessionFromFile();
  // A user's master file and a history file with only its header.
  static void WriteUser(const records::MasterRecord& m);
  // The record as the master file of that ID, whatever ID the record holds.
  static void WriteMasterFile(int id, const records::MasterRecord& m);
  static records::MasterRecord User(int id);
  static records::MasterRecord Member(int id, const char* password, const char* sex = "F", int weight = 150);
  static std::vector<records::HistoryEntry> Entries(int id);

  // Text typed into a field, then the key that ends it.
  void Type(const std::string& text, std::uint8_t end = 13);
  // Some frame the user saw holds the text on the row.
  bool Saw(int row, const std::string& text) const;
  // The same, in the window of a terminal of 24 rows.
  bool SawAt24Rows(int row, const std::string& text) const;

  // The test's folder, as a run's store has it.
  records::Store store;

 private:
  std::unique_ptr<ScopedWorkDirectory> work_;
  std::optional<records::Session> session_;
};

}  // namespace testing_support
