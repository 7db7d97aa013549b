/*
 * Runs the calendar export, the CSV export and the ADIF import on real files in a temporary
 * folder, and checks the exit status, both text streams and the files left behind. SetUp writes a
 * book of five skeds for the export tests; the import tests put their own log beside it. Run and
 * Import empty the streams first, so out and err hold only the latest call, and a result needed
 * later must be copied before the next one.
 */
#include "utilities/export_import.h"

#include <gtest/gtest.h>

#include "platform/files.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::CrLfLines;
using test::TempFolder;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ExportImport : public ::testing::Test {
 protected:
  // The dates differ in kind: ahead this month, in January with a P in the pass column, missing, a
  // month without a day, and 30 February. The last line also has quotes and the byte 0x81 for the
  // CSV test. The counts in the tests rest on these lines.
  void SetUp() override {
    TempFolder::WriteFile("VHFSCHED.NUV",
                          CrLfLines({
                              "G9QXC,VK9QXD,12,23,0415,1296,,,TNX QSO,1568783651,",
                              "W1QXA,VE9QXH,01,05,2210,432,P,,,1568840111,",
                              "SM9QXB,W1QXA,,,,432,,,QRV any day,1569174731,",  // a request
                              "DL9QXA,SM9QXB,12,,,144,,,month only,1569174731,",
                              std::string("OK9QXM,I9QXJ,02,30,0100,144,,,say \"hi\" ") + '\x81' + ",1569174731,",
                          }));
  }
  int Ics(ExportOptions options = {}) { return Run(ExportIcs, options); }
  int Csv(ExportOptions options = {}) { return Run(ExportCsv, options); }
  template <class Command>
  int Run(Command command, const ExportOptions& options) {
    out.str("");
    err.str("");
    return command(options, machine, machine, out, err);
  }
  int Import(const std::string& log) {
    out.str("");
    err.str("");
    return ImportAdif(folder.path() + "/" + log, out, err);
  }

  TempFolder folder;
  HeadlessPlatform machine;  // 21 December 2026
  std::ostringstream out, err;
};

TEST_F(ExportImport, CalendarOfTheDatedSkeds) {
  ASSERT_EQ(Ics(), 0) << err.str();
  const std::string ics = out.str();
  EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  // The request and the sked without a day have no moment; 30 February none either.
  EXPECT_EQ(Count(ics, "BEGIN:VEVENT"), 2);
  EXPECT_NE(ics.find("DTSTART:20261223T041500Z\r\n"), std::string::npos);
  // Passed in January: it has taken place, this year, not in the coming one.
  EXPECT_NE(ics.find("DTSTART:20260105T221000Z\r\n"), std::string::npos);
  EXPECT_NE(ics.find("SUMMARY:EME sked W1QXA - VE9QXH on 432\r\n"), std::string::npos);
  EXPECT_NE(ics.find("DESCRIPTION:Pass A: P\\nPass B: -\r\n"), std::string::npos);
  EXPECT_NE(ics.find("DURATION:PT1H\r\n"), std::string::npos);
  EXPECT_NE(err.str().find("2 skeds without a whole date or time left out"), std::string::npos);

  // The identifiers do not follow the moment of the export, nor the stamps follow the clock.
  machine.time = {3, 4, 5};
  // The clock is now past the sked of 23 December, so an identifier or stamp taken from it would
  // differ from the copy in ics.
  machine.today = {2026, 12, 28};
  ASSERT_EQ(Ics({"", 90}), 0);
  auto lines = [](const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  };
  EXPECT_EQ(lines(out.str(), "UID:"), lines(ics, "UID:"));
  EXPECT_EQ(lines(out.str(), "DTSTAMP:"), lines(ics, "DTSTAMP:"));
  EXPECT_NE(out.str().find("DURATION:PT1H30M\r\n"), std::string::npos);
}

TEST_F(ExportImport, OneStationAndTheLimits) {
  ASSERT_EQ(Ics({"ve9qxh", 60}), 0);
  EXPECT_EQ(Count(out.str(), "BEGIN:VEVENT"), 1);
  EXPECT_EQ(Ics({"", 0}), 1);
  EXPECT_TRUE(out.str().empty());
  EXPECT_NE(err.str().find("--minutes"), std::string::npos);

  // Only the frequency and the note differ, and neither enters the identifier, so the second line
  // would give the same UID again.
  TempFolder::WriteFile("VHFSCHED.NUV", CrLfLines({"G9QXC,VK9QXD,12,23,0415,1296,,,,1568783651,",
                                                    "G9QXC,VK9QXD,12,23,0415,432,,,again,1568783651,"}));
  ASSERT_EQ(Ics(), 0);
  EXPECT_EQ(Count(out.str(), "BEGIN:VEVENT"), 1);  // one identifier, one event
  EXPECT_NE(err.str().find("repeat another's stations"), std::string::npos);
}

TEST_F(ExportImport, TableOfEverySked) {
  ASSERT_EQ(Csv(), 0) << err.str();
  // The book holds no year. Seen from 21 December 2026, 30 February goes to 2027, while 5 January
  // with its P counts as done and stays in 2026. Unlike the calendar, the table keeps partial and
  // impossible dates. Quotes are doubled inside a quoted field, and 0x81 becomes the UTF-8 bytes
  // C3 BC.
  EXPECT_EQ(out.str(),
            "call_a,call_b,date,time_utc,freq,pass_a,pass_b,notes\r\n"
            "G9QXC,VK9QXD,2026-12-23,04:15,1296,,,TNX QSO\r\n"
            "W1QXA,VE9QXH,2026-01-05,22:10,432,P,,\r\n"
            "SM9QXB,W1QXA,,,432,,,QRV any day\r\n"
            "DL9QXA,SM9QXB,2026-12,,144,,,month only\r\n"
            "OK9QXM,I9QXJ,2027-02-30,01:00,144,,,\"say \"\"hi\"\" \xC3\xBC\"\r\n");
  ASSERT_EQ(Csv({"SM9QXB", 60}), 0);
  // The header and two skeds: SM9QXB is the first station in one and the second in the other.
  EXPECT_EQ(Count(out.str(), "\r\n"), 3);
}

TEST_F(ExportImport, NoBookIsAnError) {
  // The VHFSCHED.NUV of SetUp is still in the folder, so a success here would mean the File= line
  // was ignored.
  TempFolder::WriteFile("CONFIG.NUV", CrLfLines({"", "", "", "NO", "NO", "NO", "NO", "Lines=10", "Pass=P",
                                                  "File=OTHER.NUV"}));
  EXPECT_EQ(Csv(), 1);
  EXPECT_NE(err.str().find("OTHER.NUV"), std::string::npos);
  EXPECT_EQ(Ics(), 1);
}

TEST_F(ExportImport, ImportMergesOnceAndRefusesWhatIsNoLog) {
  const std::string list = CrLfLines({"K2QQX,FN30,", "SM9QXB,JO99,R"});
  TempFolder::WriteFile("MYQSOS.NUV", list);
  TempFolder::WriteFile("notes.txt", "K2QQX worked on 432\n");
  EXPECT_EQ(Import("notes.txt"), 1);
  EXPECT_NE(err.str().find("not an ADIF log"), std::string::npos);
  EXPECT_EQ(Import("missing.adi"), 1);
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), list);

  // K2QQX goes from blank to Y and is the one confirmed; SM9QXB keeps its R despite the Y in the
  // log and is not counted. W1QXA is new, its locator cut from FN42LL to FN42, with N for
  // unconfirmed. The bad record is not among the 3 read.
  TempFolder::WriteFile("log.adi",
                        "Exported\n<ADIF_VER:5>3.1.4<EOH>\n"
                        "<CALL:5>K2QQX<GRIDSQUARE:4>FN30<LOTW_QSL_RCVD:1>Y<EOR>\n"
                        "<CALL:5>W1QXA<GRIDSQUARE:6>FN42LL<EOR>\n"
                        "<CALL:x>BROKEN<EOR>\n"
                        "<CALL:6>SM9QXB<QSL_RCVD:1>Y<EOR>\n");
  ASSERT_EQ(Import("log.adi"), 0) << err.str();
  EXPECT_EQ(out.str(), "3 QSOs read, 1 call added, 1 confirmed\n");
  EXPECT_NE(err.str().find("1 bad record skipped, the first at line 5"), std::string::npos);
  const std::string merged = CrLfLines({"K2QQX,FN30,Y", "SM9QXB,JO99,R", "W1QXA,FN42,N"});
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), merged);
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.BAK"), list);

  // The same log brings nothing new; a rewrite would show as the merged list in MYQSOS.BAK.
  ASSERT_EQ(Import("log.adi"), 0);
  EXPECT_EQ(out.str(), "3 QSOs read, 0 calls added, 0 confirmed\n");
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), merged);
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.BAK"), list);  // nothing rewritten
}

TEST_F(ExportImport, ImportWithoutAListStartsOne) {
  // Lowercase tags, spaces between fields and a missing header are accepted.
  TempFolder::WriteFile("log.adi", "<call:5>W1QXA <gridsquare:4>FN42 <eqsl_qsl_rcvd:1>Y <eor>");
  ASSERT_EQ(Import("log.adi"), 0);
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), CrLfLines({"W1QXA,FN42,Y"}));
  EXPECT_FALSE(TempFolder::ReadFile("MYQSOS.BAK").size() > 0);
}

// The program working in the folder holds the lock: the import writes nothing.
TEST_F(ExportImport, ImportWaitsForNoProgramButIsRefused) {
  TempFolder::WriteFile("log.adi", "<call:5>W1QXA <gridsquare:4>FN42 <eor>");
  FolderLock program;
  ASSERT_EQ(program.Take(), FolderLock::State::Held);
  EXPECT_EQ(Import("log.adi"), 1);
  EXPECT_NE(err.str().find("NUV is already running in this folder"), std::string::npos) << err.str();
  EXPECT_FALSE(FileExists("MYQSOS.NUV"));
}

}  // namespace
}  // namespace nuv
