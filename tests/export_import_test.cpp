// diary-export and diary-import: the CSV texts, the dates at the century
// edges, every reason a row is refused, the lock, and the round trip of the
// demonstration data.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "exchange/csv.h"
#include "records/file_names.h"
#include "records/history_entry.h"
#include "records/master_file.h"
#include "records/master_record.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FileBytes;
using testing_support::WriteFileBytes;

// A comma, a quote or a line break puts a field in quotes, and a quote inside is doubled. The
// empty last field leaves only its comma before the line end.
TEST(Csv, QuotingAndCodePage437) {
  const std::vector<std::string> fields = {"1", "SMITH, JO", "say \"hi\"", "plain", "two\nlines", ""};
  EXPECT_EQ(exchange::CsvLine(fields), "1,\"SMITH, JO\",\"say \"\"hi\"\"\",plain,\"two\nlines\",\r\n");
  std::string error;
  const auto parsed = exchange::ParseCsv(exchange::CsvLine(fields) + "2,x\r\n", error);
  ASSERT_TRUE(parsed.has_value()) << error;
  ASSERT_EQ(parsed->size(), 2u);
  EXPECT_EQ((*parsed)[0].fields, fields);
  EXPECT_EQ((*parsed)[1].line, 3u) << "the line count goes on inside a quoted field";
  EXPECT_FALSE(exchange::ParseCsv("1,\"open\r\n", error).has_value());
  EXPECT_EQ(error, "line 1: a quoted field is not closed");
  // The literals are split before the 5 because a hex escape takes every hex digit that follows:
  // \x9C5 would be one escape, not a byte and a digit.
  EXPECT_EQ(exchange::Utf8FromCp437("M\x81LLER \x9C"
                                    "5"),
            "M\xC3\xBCLLER \xC2\xA3"
            "5");  // ü and £
}

// A stored date has two year digits, so the century follows from a window: 78 to 99 are 1978 to
// 1999, and 00 to 77 are 2000 to 2077. The cases stand on both sides of each edge, with the leap
// day of 2000 as well.
TEST(Csv, DatesAtTheCenturyEdges) {
  struct Case {
    const char* stored;
    const char* iso;
  };
  for (const Case& c : {Case{"991231", "1999-12-31"}, Case{"000101", "2000-01-01"}, Case{"771231", "2077-12-31"},
                        Case{"780101", "1978-01-01"}, Case{"000229", "2000-02-29"}}) {
    EXPECT_EQ(exchange::IsoDate(c.stored), c.iso);
    EXPECT_EQ(exchange::StoredDate(c.iso), std::optional<std::string>(c.stored));
  }
  // The first two are real days outside the window. 1977-12-31 would be stored as 771231 and come
  // back as 2077, so it has to be refused rather than shortened. The others are days or months
  // that do not exist, a short year, slashes and empty text.
  for (const char* bad : {"1977-12-31", "2078-01-01", "2026-02-30", "2026-13-01", "26-01-01", "2026/01/01", ""}) {
    EXPECT_FALSE(exchange::StoredDate(bad).has_value()) << bad;
  }
  // The two directions fail differently: IsoDate gives an empty string for a stored date with
  // month 13, while StoredDate gives an empty optional.
  EXPECT_EQ(exchange::IsoDate("261340"), "");
}

// The text of a number needs only to lead back to the same six-byte real, not to the same double.
// So both values are rounded to Real6 and compared as bytes; 1/3, which no decimal text holds
// exactly, passes this way.
TEST(Csv, NumbersReadBackAsTheSameStoredReal) {
  for (double v : {0.0, 12.5, 30.0, 1.0 / 3, 11.99999999999, 2999.5, 123456.789}) {
    const std::string text = exchange::ExactNumber(v);
    const auto back = exchange::ParseNumber(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(base::Real6::FromDouble(*back).ToBytes(), base::Real6::FromDouble(v).ToBytes()) << text;
  }
  EXPECT_EQ(exchange::ExactNumber(180), "180");
  EXPECT_EQ(exchange::ExactNumber(12.5), "12.5");
  // The whole text must be a plain decimal number. nan, inf and 0x10 are forms that strtod would
  // take, and 1e is a number with its exponent missing. The decimal comma is refused here, though
  // an import of a file separated by semicolons accepts it.
  for (const char* bad : {"", "1e", "abc", "nan", "inf", "1,5", "0x10"})
    EXPECT_FALSE(exchange::ParseNumber(bad)) << bad;
}

// Runs the real programs through the shell and judges them by exit code, output and the files they
// leave. Every Run overwrites out.txt and err.txt in the current directory, so a test must read
// what it needs from them before the next Run.
class Tools : public testing_support::InTempDirectory {
 protected:
  // Input comes from /dev/null, so a program that asks for something meets the end of input
  // instead of hanging the test. The redirections are appended to the command's end, so a compound
  // command has to be put in parentheses for them to cover all of it. A command ended by a signal
  // may give -1, which no expected code equals.
  static int Run(const std::string& command, std::string* err = nullptr) {
    const int status = std::system((command + " </dev/null >out.txt 2>err.txt").c_str());
    if (err != nullptr) *err = Text("err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Binary mode keeps the \r\n of the CSV lines as written. A file that cannot be opened gives an
  // empty string, so a missing output shows up as a failed search.
  static std::string Text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // ASSERT_EQ needs a function that returns void, and on failure it leaves only Demo: the test
  // that called it goes on, without its folder.
  static void Demo(const std::string& folder) {
    ASSERT_EQ(Run("DIARY_SYSTEM_PASSWORD=x " DIARY_INIT_PROGRAM " --demo " + folder), 0);
  }
};

// These are std::string so that + can add the arguments. The program macros are string literals,
// which other commands join directly to the text beside them.
const std::string kExport = DIARY_EXPORT_PROGRAM;
const std::string kImport = DIARY_IMPORT_PROGRAM;

// Export, then import into a copy of the users with no entries: the same
// history files and master records, byte for byte.
TEST_F(Tools, RoundTripOfTheDemonstrationData) {
  Demo("a");
  // entries.csv lands in the directory the command was started from, not in folder a: the import
  // reads it there, and its permissions are checked there at the end.
  ASSERT_EQ(Run(kExport + " -C a history -o entries.csv"), 0);
  fs::create_directory("b");
  fs::copy_file("a/vexapw.dat", "b/vexapw.dat");
  for (int id = 1; id <= 5; ++id) {
    const std::string master = records::MasterFileName(id);
    const auto bytes = FileBytes("a/" + master);
    // The copy is as long as the file, so the master file must not be longer than one record.
    records::MasterRecord::Bytes record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    records::MasterRecord m = records::MasterRecord::Decode(record);
    // The figures that come from entries are emptied and the rest of the record is kept. The
    // import must work them all out again from the CSV rows, or the byte comparison of the master
    // files fails.
    m.AerobicPoints = {};
    m.CaloriesBurned = {};
    m.FitnessLevel = {};
    m.Totals = {};
    const auto cleared = m.Encode();
    WriteFileBytes("b/" + master, {cleared.begin(), cleared.end()});
    // A history without entries is not an empty file: it still begins with the header record.
    const auto header = records::HistoryEntry::Header().Encode();
    WriteFileBytes("b/" + records::HistoryFileName(id), {header.begin(), header.end()});
  }
  std::string err;
  ASSERT_EQ(Run(kImport + " -C b history entries.csv", &err), 0) << err;
  EXPECT_NE(Text("out.txt").find("for 5 users"), std::string::npos) << Text("out.txt");
  // Equal bytes in the history show that order and every stored real survived the text; equal
  // bytes in the master file show that the points, calories, fitness levels and totals were
  // rebuilt.
  for (int id = 1; id <= 5; ++id) {
    EXPECT_EQ(FileBytes("b/" + records::HistoryFileName(id)), FileBytes("a/" + records::HistoryFileName(id))) << id;
    EXPECT_EQ(FileBytes("b/" + records::MasterFileName(id)), FileBytes("a/" + records::MasterFileName(id))) << id;
  }
  // The comparison is exact, so one permission bit for the group or for others is enough to fail
  // it.
  EXPECT_EQ(fs::status("entries.csv").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Tools, AFolderWithoutADiaryIsNamedAndNothingIsMade) {
  fs::create_directory("empty");
  // The first command changes directory in a subshell, and the redirection outside the parentheses
  // is opened before that. So err.txt stays out of the folder that must remain empty.
  for (const std::string& command :
       {std::string("(cd empty && DIARY_PRINTER= " DIARY_LABELS_PROGRAM ")"),
        kExport + " -C empty users -o ../users.csv", kImport + " -C empty history ../none.csv"}) {
    std::string err;
    EXPECT_EQ(Run(command, &err), 2) << command;
    EXPECT_NE(err.find(": no diary in this folder; create one with diary-init"), std::string::npos) << err;
  }
  // Not even a lock file or a log may be left behind by a program that found no diary.
  EXPECT_TRUE(fs::is_empty("empty"));
  EXPECT_FALSE(fs::exists("users.csv"));
}

TEST_F(Tools, ExportsOfUsersAndTotals) {
  Demo("a");
  ASSERT_EQ(Run(kExport + " -C a users"), 0);
  const std::string users = Text("out.txt");
  EXPECT_EQ(users.substr(0, users.find("\r\n")), "user_id,user_name,address,city_state,zip,sex,weight,age");
  // The \r\n in front ties the 4 to the start of a row, so that it cannot match the end of a
  // longer number. The city is quoted because it holds a comma.
  EXPECT_NE(users.find("\r\n4,DAVID MILLER,91 SUMMIT DRIVE,\"FLORENCE, OR\",97439,M,205,62\r\n"), std::string::npos);
  ASSERT_EQ(Run(kExport + " -C a totals --user 4"), 0);
  const std::string totals = Text("out.txt");
  // Such a month still has its row, with zeros for the sums and empty fields after them.
  EXPECT_NE(totals.find("\r\n4,DAVID MILLER,1,0,0,0,0,0,,,,,\r\n"), std::string::npos) << "a month without exercise";
  EXPECT_NE(totals.find(",13,golf,"), std::string::npos);
  // The dates are typed as MMDDYY, so the range runs from 2026-12-01 to 2026-12-03. The first day
  // belongs to it, as user 2's row shows, and November 30 does not.
  ASSERT_EQ(Run(kExport + " -C a history --from-user 2 --to-user 3 --from 120126 --to 120326"), 0);
  const std::string history = Text("out.txt");
  EXPECT_EQ(history.find("\r\n1,"), std::string::npos);
  EXPECT_EQ(history.find(",2026-11-30,"), std::string::npos);
  EXPECT_NE(history.find("\r\n2,BEN OKAFOR,2026-12-01,"), std::string::npos);
  std::string err;
  EXPECT_EQ(Run(kExport + " -C a everything", &err), 2);
  EXPECT_NE(err.find("'everything' is not known"), std::string::npos);
  WriteFileBytes("a/hist002.dat", std::vector<std::uint8_t>(30, 0));   // no header even
  WriteFileBytes("a/vexa002.dat", std::vector<std::uint8_t>(100, 0));  // a master record cut short
  // Both files of user 2 are damaged, but the message names the master file: its failure is the
  // one that ends the export. The exit code is the run-time error's own number.
  EXPECT_EQ(Run(kExport + " -C a history", &err), 100);
  EXPECT_NE(err.find("run-time error 100 (disk read error) on vexa002.dat"), std::string::npos) << err;
}

TEST_F(Tools, EveryBadRowIsNamedAndNothingIsImported) {
  Demo("a");
  // The one good row is for user 1. That this history stays the same shows that good rows are held
  // back too when others are bad.
  const std::vector<std::uint8_t> before = FileBytes("a/hist001.dat");
  // The unnamed stream is destroyed at the end of the statement, which writes the file out and
  // closes it before the import starts.
  std::ofstream("bad.csv", std::ios::binary) << "user_id,date,code,minutes,second,third\r\n"
                                                "1,2026-12-30,1,30,2,\r\n"     // good
                                                "0,2026-12-30,1,30,2,\r\n"     // no user 0
                                                "7,2026-12-30,1,30,2,\r\n"     // no such user
                                                "1,2026-02-30,1,30,2,\r\n"     // no such day
                                                "1,2026-12-30,51,30,,\r\n"     // no such code
                                                "1,2026-12-30,1,0,2,\r\n"      // no time
                                                "1,2026-12-30,10,30,11,\r\n"   // load above 10
                                                "1,2026-12-30,4,30,5,\r\n"     // hockey takes no second field
                                                "1,2026-12-30,28,30,3,31\r\n"  // elevation above 30
                                                "1,2026-12-30,1,thirty,2,\r\n"
                                                "14753600000,2026-12-30,1,30,2,\r\n";  // far beyond an int
  std::string err;
  EXPECT_EQ(Run(kImport + " -C a history bad.csv", &err), 1);
  // The messages give the file's absolute path, although the command names it relatively.
  const std::string file = fs::absolute("bad.csv").string();
  for (const std::string& expected :
       {file + ":3: user_id '0' is not an ID from 1 to 999", file + ":4: user 7 does not exist",
        file + ":5: date '2026-02-30' is not a date", file + ":6: code '51' is not an exercise code",
        file + ":7: minutes must be more than 0", file + ":8: second 11 is outside 0 to 10",
        file + ":9: second must be empty: the code has no such field", file + ":10: third 31 is outside 0 to 30",
        file + ":11: minutes 'thirty' is not a number", file + ":12: user_id '14753600000' is not an ID from 1 to 999",
        std::string("10 bad rows; nothing imported")}) {
    EXPECT_NE(err.find(expected), std::string::npos) << expected << "\n" << err;
  }
  EXPECT_EQ(err.find(":2:"), std::string::npos) << "the good row is not reported";
  EXPECT_EQ(FileBytes("a/hist001.dat"), before);

  // The column third may be empty in a row but not absent from the header. Even a file without
  // data rows is refused for it, with the columns that were found.
  std::ofstream("short.csv", std::ios::binary) << "user_id,date,code,minutes,second\r\n";
  EXPECT_EQ(Run(kImport + " -C a history short.csv", &err), 1);
  EXPECT_NE(err.find("no column third; the columns found: 'user_id', 'date', 'code', 'minutes', 'second'"),
            std::string::npos)
      << err;
}

// Every refusal of a whole file says why and ends alike; each bad row's
// line starts with the program's name.
TEST_F(Tools, EveryRefusalSaysWhyAndThatNothingWasImported) {
  Demo("a");
  const std::vector<std::uint8_t> before = FileBytes("a/hist001.dat");
  struct Case {
    const char* what;
    const char* csv;
    const char* reason;
  };
  // The cases fail at different stages: the separator, the quoting, the header and a row. The
  // reason of the last is only the prefix, since the checks below ask the same of every case.
  for (const Case& c :
       {Case{"tabs", "user_id\tdate\tcode\tminutes\tsecond\tthird\n1\t2026-12-30\t1\t30\t2\t\n",
             "tabs are not a separator here"},
        Case{"an unclosed quote", "user_id,date,code,minutes,second,third\n1,\"2026-12-30,1,30,2,\n",
             "a quoted field is not closed"},
        Case{"no header", "", "no header row"},
        Case{"a bad row", "user_id,date,code,minutes,second,third\n9,2026-12-30,1,30,2,\n", "diary-import: "}}) {
    std::ofstream("in.csv", std::ios::binary) << c.csv;
    std::string err;
    EXPECT_EQ(Run(kImport + " -C a history in.csv", &err), 1) << c.what;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find("nothing imported\n"), std::string::npos) << c.what << ": " << err;
    // A message about a file with tabs must describe them without repeating them as they are.
    EXPECT_EQ(err.find('\t'), std::string::npos) << c.what << ": no raw tab in a message";
    // Steps from line to line: at moves to just behind each line break and reaches err.size()
    // after the last one, which ends the loop. 14 is the length of "diary-import: ".
    for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
      EXPECT_EQ(err.compare(at, 14, "diary-import: "), 0) << c.what << ": every line names the program\n" << err;
    }
  }
  std::ofstream("in.csv", std::ios::binary) << "user_id,date,code,minutes,second,third\n1,2026-12-30,1,30,2,\n";
  std::string err;
  // The import keeps its rows in a temporary place before it touches the diary. A TMPDIR that does
  // not exist therefore stops it with nothing stored, and the whole of stderr is that single line.
  EXPECT_EQ(Run("TMPDIR=nowhere " + kImport + " -C a history in.csv", &err), 1);
  EXPECT_EQ(err, "diary-import: cannot keep the rows aside in nowhere: No such file or directory; nothing imported\n");
  EXPECT_EQ(FileBytes("a/hist001.dat"), before);
}

// The export's dates in either form, and the system's own reason when its
// output cannot be made.
TEST_F(Tools, ExportDatesInEitherFormAndTheReasonOfAnOutputThatFails) {
  Demo("a");
  // Each command mixes the two forms, and the second swaps them. 123126 and 2026-12-31 are the
  // same day, so the two files must be equal.
  ASSERT_EQ(Run(kExport + " -C a history --from 2026-12-01 --to 123126 -o iso.csv"), 0);
  ASSERT_EQ(Run(kExport + " -C a history --from 120126 --to 2026-12-31 -o typed.csv"), 0);
  EXPECT_EQ(Text("iso.csv"), Text("typed.csv"));
  EXPECT_NE(Text("iso.csv").find(",2026-12-"), std::string::npos);
  EXPECT_EQ(Text("iso.csv").find(",2026-11-"), std::string::npos);
  std::string err;
  // A wrong argument gives exit code 2, while an output that cannot be opened gives 1 further
  // down.
  EXPECT_EQ(Run(kExport + " -C a history --from 2026-13-01", &err), 2);
  EXPECT_NE(err.find("--from takes a date MMDDYY or YYYY-MM-DD"), std::string::npos) << err;
  // A plain file stands where the path needs a directory, so the open fails with ENOTDIR. Its
  // errno must be kept at once, because a later call can replace it.
  std::ofstream("plain", std::ios::binary) << "x";
  EXPECT_EQ(Run(kExport + " -C a history -o plain/out.csv", &err), 1);
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_NE(err.find("Not a directory"), std::string::npos) << "the reason of the open, not a later one: " << err;
}

// A swimmer's month past 32767 yards: every row stored, the total at its
// limit, and one warning for that user, month and code.
TEST_F(Tools, AnImportPastTheMonthsLimitStoresEveryRowAndSaysSoOnce) {
  Demo("a");
  std::ofstream csv("swim.csv", std::ios::binary);
  csv << "user_id,date,code,minutes,second,third\n";
  // 28 days of 1500 yards make 42000. After 21 rows the sum is 31500, and the 22nd would bring it
  // to 33000, past 32767. So seven rows meet the limit, but only one warning may appear.
  for (int day = 1; day <= 28; ++day) csv << "3,2026-03-" << (day < 10 ? "0" : "") << day << ",3,30,1500,0\n";
  // The stream has a name here, so it must be closed by hand: until then rows may still sit in its
  // buffer when the import reads the file.
  csv.close();
  std::string err;
  // A full total is a warning and not a failure, so the exit code stays 0.
  ASSERT_EQ(Run(kImport + " -C a history swim.csv", &err), 0) << err;
  EXPECT_EQ(
      err,
      "diary-import: user 3, month 3, code 3: the month's total is full at 32767; the history keeps every entry\n");
  EXPECT_NE(Text("out.txt").find("imported 28 entries for 1 user"), std::string::npos);
}

// Each variant must give exactly the output of the plain file with the same values. The byte-order
// mark has to go before the first name is read, or the column user_id would not be found.
TEST_F(Tools, CsvAsSpreadsheetsSaveIt) {
  Demo("a");
  struct Case {
    const char* what;
    std::string csv;
  };
  const std::string plain = "user_id,date,code,minutes,second,third\r\n4,2026-12-30,1,32.5,2.5,\r\n";
  for (const Case& c :
       {Case{"CSV UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + plain},
        Case{"semicolons and decimal commas", "user_id;date;code;minutes;second;third\r\n4;2026-12-30;1;32,5;2,5;\r\n"},
        Case{"both, quoted",
             "\xEF\xBB\xBF\"user_id\";date;code;minutes;second;third\n"
             "\"4\";2026-12-30;1;\"32,5\";\"2,5\";\n"}}) {
    std::ofstream("sheet.csv", std::ios::binary) << c.csv;
    std::string err;
    // With --dry-run the diary stays the same between the two runs, so their outputs can be
    // compared. The first output is saved in shown because the second Run overwrites out.txt.
    ASSERT_EQ(Run(kImport + " -C a --dry-run history sheet.csv", &err), 0) << c.what << ": " << err;
    const std::string shown = Text("out.txt");
    std::ofstream("plain.csv", std::ios::binary) << plain;
    ASSERT_EQ(Run(kImport + " -C a --dry-run history plain.csv"), 0);
    EXPECT_EQ(shown, Text("out.txt")) << c.what;
    EXPECT_NE(shown.find("would import 1 entry for 1 user"), std::string::npos) << shown;
  }
}

TEST_F(Tools, DryRunStoresNothingAndTheImportRunsBesideADiary) {
  Demo("a");
  std::ofstream("one.csv", std::ios::binary) << "user_id,date,code,minutes,second,third\r\n4,2026-12-30,13,120,18,\r\n";
  const std::vector<std::uint8_t> before = FileBytes("a/hist004.dat");
  std::string err;
  ASSERT_EQ(Run(kImport + " -C a --dry-run history one.csv", &err), 0) << err;
  EXPECT_NE(Text("out.txt").find("user 4 2026-12-30 code 13: 3 points"), std::string::npos) << Text("out.txt");
  EXPECT_EQ(FileBytes("a/hist004.dat"), before);

  // flock locks belong to the open file, so this one would hold up an import that asked for an
  // exclusive lock on vexapw.dat. The import must finish while the shared lock is held.
  const int lock = ::open("a/vexapw.dat", O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_SH), 0);  // as a running diary holds it
  ASSERT_EQ(Run(kImport + " -C a history one.csv", &err), 0) << err;
  // One entry is one record of 41 bytes. The dry run above added none, so before is still the
  // right starting size.
  EXPECT_EQ(FileBytes("a/hist004.dat").size(), before.size() + 41);
  ::close(lock);
}

}  // namespace
