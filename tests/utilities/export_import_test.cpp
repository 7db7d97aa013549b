#include "utilities/export_import.h"

#include <gtest/gtest.h>

#include "platform/files.h"

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "skeds/directory.h"
#include "utilities/chron_list.h"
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
  int Import(const std::string& log, const LogFilter& filter = {}) {
    out.str("");
    err.str("");
    return ImportAdif(folder.path() + "/" + log, filter, out, err);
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
  EXPECT_NE(ics.find("DTSTART:20270105T221000Z\r\n"), std::string::npos);  // January, seen in December
  EXPECT_NE(ics.find("SUMMARY:EME sked W1QXA - VE9QXH on 432\r\n"), std::string::npos);
  EXPECT_NE(ics.find("DESCRIPTION:Pass A: P\\nPass B: -\r\n"), std::string::npos);
  EXPECT_NE(ics.find("DURATION:PT1H\r\n"), std::string::npos);
  EXPECT_NE(err.str().find("2 skeds without a whole date or time left out"), std::string::npos);

  // The identifiers do not follow the moment of the export, nor the stamps follow the clock.
  machine.time = {3, 4, 5};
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

  TempFolder::WriteFile("VHFSCHED.NUV", CrLfLines({"G9QXC,VK9QXD,12,23,0415,1296,,,,1568783651,",
                                                    "G9QXC,VK9QXD,12,23,0415,432,,,again,1568783651,"}));
  ASSERT_EQ(Ics(), 0);
  EXPECT_EQ(Count(out.str(), "BEGIN:VEVENT"), 1);  // one identifier, one event
  EXPECT_NE(err.str().find("repeat another's stations"), std::string::npos);
}

TEST_F(ExportImport, TableOfEverySked) {
  ASSERT_EQ(Csv(), 0) << err.str();
  EXPECT_EQ(out.str(),
            "call_a,call_b,date,time_utc,freq,pass_a,pass_b,notes\r\n"
            "G9QXC,VK9QXD,2026-12-23,04:15,1296,,,TNX QSO\r\n"
            "W1QXA,VE9QXH,2027-01-05,22:10,432,P,,\r\n"
            "SM9QXB,W1QXA,,,432,,,QRV any day\r\n"
            "DL9QXA,SM9QXB,2026-12,,144,,,month only\r\n"
            "OK9QXM,I9QXJ,2027-02-30,01:00,144,,,\"say \"\"hi\"\" \xC3\xBC\"\r\n");
  ASSERT_EQ(Csv({"SM9QXB", 60}), 0);
  EXPECT_EQ(Count(out.str(), "\r\n"), 3);
}

TEST_F(ExportImport, NoBookIsAnError) {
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

  TempFolder::WriteFile("log.adi",
                        "Exported\n<ADIF_VER:5>3.1.4<EOH>\n"
                        "<CALL:5>K2QQX<GRIDSQUARE:4>FN30<LOTW_QSL_RCVD:1>Y<EOR>\n"
                        "<CALL:5>W1QXA<GRIDSQUARE:6>FN42LL<EOR>\n"
                        "<CALL:x>BROKEN<EOR>\n"
                        "<CALL:6>SM9QXB<QSL_RCVD:1>Y<EOR>\n");
  ASSERT_EQ(Import("log.adi"), 0) << err.str();
  EXPECT_EQ(out.str(), "3 QSOs read: 3 taken; 1 line added, 1 confirmed\n");
  EXPECT_NE(err.str().find("1 bad record skipped, the first at line 5"), std::string::npos);
  const std::string merged = CrLfLines({"K2QQX,FN30,Y", "SM9QXB,JO99,R", "W1QXA,FN42,N"});
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), merged);
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.BAK"), list);

  ASSERT_EQ(Import("log.adi"), 0);
  EXPECT_EQ(out.str(), "3 QSOs read: 3 taken; 0 lines added, 0 confirmed\n");
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), merged);
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.BAK"), list);  // nothing rewritten
}

TEST_F(ExportImport, ImportWithoutAListStartsOne) {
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

// Logs of the shapes common loggers write, one after the other into one
// list: each call and square an initial of its own, confirmed on its own,
// and the station boxes marking them so.
TEST_F(ExportImport, ImportsTheLogsOfCommonLoggers) {
  const std::string fixtures = NUV_FIXTURES;
  auto import = [&](const char* log, const LogFilter& filter) {
    out.str("");
    err.str("");
    return ImportAdif(fixtures + "/" + log, filter, out, err);
  };
  ASSERT_EQ(import("weak_signal_log.adi", {}), 0) << err.str();
  EXPECT_EQ(out.str(), "8 QSOs read: 6 taken, 2 with a call over 11 characters; 6 lines added, 0 confirmed\n");
  EXPECT_EQ(err.str(),
            "nuv: 2 calls longer than 11 characters left out: VP2E/W1ABCD/QR (line 8), VP2E/W1ABCD/QX (line 9)\n");

  ASSERT_EQ(import("logbook_download.adi", {.emeOnly = true}), 0) << err.str();
  EXPECT_EQ(out.str(), "5 QSOs read: 4 taken, 1 not EME; 4 lines added, 6 confirmed\n");

  ASSERT_EQ(import("contest_log.adi", {.band = "70cm"}), 0) << err.str();
  EXPECT_EQ(out.str(), "5 QSOs read: 2 taken, 3 not on 70cm; 5 lines added, 0 confirmed\n");

  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"),
            CrLfLines({"ZZ9ABC,FN42,N", "ZZ9ABC,FN31,Y", "KB9QXA,EN52,Y", "OZ9QXK,JO65,N", "G9QXC,IO91,N",
                       "VK9QXD,QF56,N", "W9QXR,EN50,Y", "W9QXR,EN51,Y", "W9QXR,EN60,Y", "W9QXR,EN61,Y",
                       "OK9QXM,JN79,N", "K9QXS/R,EN52,N", "K9QXS/R,EN53,N", "K9QXS/R,EN62,N", "K9QXS/R,EN63,N"}));

  TempFolder::WriteFile("DIR.NUV", CrLfLines({"ZZ9ABC,42.50 N,71.00 W,,,,,", "K9QXT,41.50 N,73.00 W,,,,,",
                                              "OZ9QXK,55.50 N,13.00 E,,,,,", "G9QXC,51.50 N,1.00 W,,,,,"}));
  Directory directory;
  directory.DirCacheInit();
  directory.DirCacheLoad();
  auto marks = [&](const char* call) {
    DirEntry entry;
    entry.call = call;
    directory.DirLookup(entry);
    return std::string(entry.callWorked ? "w" : "-") + (entry.callConfirmed ? "c" : "-") +
           (entry.gridWorked ? "W" : "-") + (entry.gridConfirmed ? "C" : "-");
  };
  EXPECT_EQ(marks("ZZ9ABC"), "wcW-");  // confirmed from FN31, worked only in FN42 where it is
  EXPECT_EQ(marks("K9QXT"), "--WC");   // in FN31: a square confirmed by another call
  EXPECT_EQ(marks("OZ9QXK"), "w-W-");
  EXPECT_EQ(marks("G9QXC"), "w-W-");   // its confirmation came by tropo: not taken with --eme-only
}

// A big station's log: every call and square reaches the list, and every
// reader of the list takes every line of it.
TEST_F(ExportImport, ABigLogLosesNothing) {
  constexpr int Calls = 40000;
  std::string log = "<EOH>\n";
  for (int i = 0; i < Calls; ++i) {
    const std::string call = "Q" + std::to_string(i) + "X";
    log += "<CALL:" + std::to_string(call.size()) + ">" + call + "<GRIDSQUARE:4>FN42<EOR>\n";
  }
  log += "<CALL:5>W1XYZ<GRIDSQUARE:4>FN31<QSL_RCVD:1>Y<EOR>\n";
  TempFolder::WriteFile("big.adi", log);
  ASSERT_EQ(Import("big.adi"), 0) << err.str();
  EXPECT_EQ(out.str(), "40001 QSOs read: 40001 taken; 40001 lines added, 1 confirmed\n");
  EXPECT_EQ(ReadWorkedCalls().size(), static_cast<std::size_t>(Calls + 1));
  TempFolder::WriteFile("DIR.NUV", CrLfLines({"W1XYZ,41.50 N,73.00 W,,,,,"}));
  Directory directory;
  directory.DirCacheInit();
  directory.DirCacheLoad();
  DirEntry last;
  last.call = "W1XYZ";
  directory.DirLookup(last);
  EXPECT_TRUE(last.callConfirmed && last.gridConfirmed);
}

// Only a regular file is read: a device or a FIFO is refused before a byte is
// read, and nothing changes.
TEST_F(ExportImport, ImportRefusesWhatIsNotARegularFile) {
  const std::string list = CrLfLines({"K2QQX,FN30,Y"});
  TempFolder::WriteFile("MYQSOS.NUV", list);
  ASSERT_EQ(mkfifo("log.fifo", 0600), 0);
  for (const std::string& path : std::vector<std::string>{"/dev/zero", folder.path() + "/log.fifo", folder.path()}) {
    out.str("");
    err.str("");
    EXPECT_EQ(ImportAdif(path, {}, out, err), 1) << path;
    EXPECT_EQ(err.str(), "nuv: " + path + " is not a regular file; MYQSOS.NUV is unchanged\n");
    EXPECT_EQ(out.str(), "");
  }
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), list);
  EXPECT_FALSE(FileExists("MYQSOS.BAK"));
}

}  // namespace
}  // namespace nuv
