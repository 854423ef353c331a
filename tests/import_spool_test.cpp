// diary-import's rows kept aside: each user's in the order given, users in
// rising order, whatever the interleaving, and no file left behind.
#include "tools/import_spool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using records::HistoryEntry;

HistoryEntry::Bytes Row(int user, int i) {
  HistoryEntry::Bytes b{};
  b[0] = static_cast<std::uint8_t>(user);
  b[1] = static_cast<std::uint8_t>(i);
  b[2] = static_cast<std::uint8_t>(i >> 8);
  return b;
}

class ImportSpoolTest : public testing_support::InTempDirectory {};

TEST_F(ImportSpoolTest, EachUsersRowsComeBackInTheirOrder) {
  fs::create_directory("aside");
  std::string error;
  const std::unique_ptr<tools::ImportSpool> spool = tools::ImportSpool::Open("aside", error);
  ASSERT_TRUE(spool) << error;
  // User 9 fills blocks exactly, user 3 blocks and a part (more than wait
  // in memory to go out together), user 1 a part only.
  const std::map<int, int> rows = {
      {9, 2 * tools::ImportSpool::kBlockEntries}, {3, 300 * tools::ImportSpool::kBlockEntries + 8}, {1, 5}};
  std::map<int, int> given;
  for (bool more = true; more;) {
    more = false;
    for (const int user : {9, 3, 1}) {
      if (given[user] == rows.at(user)) continue;
      ASSERT_TRUE(spool->Add(user, Row(user, given[user]++), error)) << error;
      more = true;
    }
  }
  EXPECT_EQ(spool->Users(), (std::vector<int>{1, 3, 9}));
  std::vector<HistoryEntry::Bytes> out = {Row(0, 0)};
  for (const auto& [user, count] : rows) {
    spool->EntriesOf(user, out);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(count)) << user;
    for (int i = 0; i < count; ++i) EXPECT_EQ(out[static_cast<std::size_t>(i)], Row(user, i)) << user << " " << i;
  }
  spool->EntriesOf(5, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(fs::is_empty("aside")) << "the rows are in no file anyone can open";
}

TEST_F(ImportSpoolTest, AFolderThatCannotTakeTheRowsIsNamed) {
  std::string error;
  EXPECT_FALSE(tools::ImportSpool::Open("nowhere", error));
  EXPECT_EQ(error, "cannot keep the rows aside in nowhere: No such file or directory");
}

}  // namespace
