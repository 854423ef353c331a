/*
 * Gives each test a work directory, fills it with encoded password, master and history files, and
 * reads them back through the records code. Keys go in through the scripted device, and the frames
 * it has kept are searched for expected text. The file helpers use names without a path, so they
 * act on the current directory and belong between SetUp and TearDown.
 */
#include "support/diary_fixture.h"

#include <algorithm>

#include "records/file_names.h"
#include "records/history_file.h"
#include "records/master_file.h"

namespace testing_support {

void DiaryTest::SetUp() {
  ConsoleTest::SetUp();
  work_ = std::make_unique<ScopedWorkDirectory>();
}

void DiaryTest::TearDown() {
  work_.reset();
  ConsoleTest::TearDown();
}

void DiaryTest::WritePasswordFile(const char* system, const char* require, int logon_id, const char* logon_password) {
  records::LogonRecord r;
  r.SystemPassword = system;
  r.RequirePasswords = require;
  r.LogonUserId = static_cast<std::int16_t>(logon_id);
  r.LogonPassword = logon_password;
  // The record starts at offset 24, behind 24 zero bytes. Logon reads it from the same offset, so
  // the two must change together.
  std::vector<std::uint8_t> bytes(24, 0);
  const auto record = r.Encode();
  bytes.insert(bytes.end(), record.begin(), record.end());
  WriteFileBytes("vexapw.dat", bytes);
}

records::LogonRecord DiaryTest::Logon() {
  const std::vector<std::uint8_t> bytes = FileBytes("vexapw.dat");
  records::LogonRecord::Bytes record{};
  // Takes bytes 24 to 47, so a file of at least 48 bytes must be in place.
  std::copy(bytes.begin() + 24, bytes.begin() + 48, record.begin());
  return records::LogonRecord::Decode(record);
}

void DiaryTest::WriteUser(const records::MasterRecord& m) {
  // The file is named after the ID in the record itself; a test that wants the two to differ calls
  // WriteMasterFile.
  WriteMasterFile(m.UserId, m);
  const records::HistoryEntry::Bytes header = records::HistoryEntry::Header().Encode();
  WriteFileBytes(records::HistoryFileName(m.UserId), {header.begin(), header.end()});
}

void DiaryTest::WriteMasterFile(int id, const records::MasterRecord& m) {
  const records::MasterRecord::Bytes bytes = m.Encode();
  WriteFileBytes(records::MasterFileName(id), {bytes.begin(), bytes.end()});
}

records::MasterRecord DiaryTest::User(int id) { return records::ReadMasterRecord(*records::OpenMasterFile(id)); }

records::MasterRecord DiaryTest::Member(int id, const char* password, const char* sex, int weight) {
  records::MasterRecord m;
  m.UserId = static_cast<std::int16_t>(id);
  m.PersonalPassword = password;
  m.UserName = "MEMBER";
  m.Sex = sex;
  m.Weight = static_cast<std::int16_t>(weight);
  return m;
}

std::vector<records::HistoryEntry> DiaryTest::Entries(int id) {
  const records::RecordFile file = *records::OpenHistoryFile(id);
  std::vector<records::HistoryEntry> entries;
  // Record 0 is the header that WriteUser puts there, so a file with nothing else gives an empty
  // list.
  for (std::size_t i = 1; i < file.Count(); ++i) entries.push_back(records::ReadEntry(file, i));
  return entries;
}

void DiaryTest::Type(const std::string& text, std::uint8_t end) {
  device.QueueText(text);
  device.QueueCode(end);
}

namespace {

bool RowHolds(const platform::Frame& frame, int row, const std::string& text) {
  std::string line;
  for (int c = 1; c <= 80; ++c) line += static_cast<char>(frame.At(c, row).ch);
  return line.find(text) != std::string::npos;
}

}  // namespace

bool DiaryTest::Saw(int row, const std::string& text) const {
  return std::any_of(device.seen.begin(), device.seen.end(),
                     [&](const platform::Frame& frame) { return RowHolds(frame, row, text); });
}

bool DiaryTest::SawAt24Rows(int row, const std::string& text) const {
  for (std::size_t i = 0; i < device.seen.size(); ++i) {
    // Both lists share one index: the frame and its top row belong together. A top row of 2 shows
    // rows 2 to 25.
    const int top = device.top_at_24_rows[i];
    if (row >= top && row < top + 24 && RowHolds(device.seen[i], row, text)) return true;
  }
  return false;
}

records::Session& DiaryTest::SessionFromFile() {
  // A further call replaces the session with one built from the file as it is now.
  session_.emplace(records::Session{store, Logon()});
  return *session_;
}

}  // namespace testing_support
