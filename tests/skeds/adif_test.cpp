/*
 * Checks the ADIF log reader on small logs held in strings: which calls come out, how many records
 * are counted as bad, and on which line the first of them stands. Other tests cover the field
 * values kept for a QSO, the form of ReadAdif that pulls its bytes through a callback, and the
 * helpers that judge confirmation, band and moon path from a QSO. A bad record costs only itself;
 * the good ones around it are still read.
 */
#include "skeds/adif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace nuv {
namespace {

// Lines count from 1, so a firstBadLine of 0 goes with a log that has no bad record.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> calls;  // the QSOs read, in order
  int bad;
  int firstBadLine;
};

TEST(AdifReader, RecordsOfEveryShape) {
  const std::vector<Case> cases = {
      {"no header, one record", "<CALL:5>W1QXA<EOR>", {"W1QXA"}, 0, 0},
      {"tags in mixed case, fields in any order",
       "<gridsquare:4>FN42 <Call:5>W1QXA <eOr>\n<qsl_rcvd:1>Y<cAlL:6>K2QQX/<EOR>",
       {"W1QXA", "K2QQX/"},
       0,
       0},
      {"a typed field and fields of length 0", "<CALL:5:S>W1QXA <COMMENT:0> <GRIDSQUARE:0><EOR>", {"W1QXA"}, 0, 0},
      {"free header text with a < of its own", "Made by <someone>\r\n<ADIF_VER:5>3.1.4<EOH>\r\n<CALL:5>W1QXA<EOR>",
       {"W1QXA"},
       0,
       0},
      {"header fields before <EOH> are no QSO", "<ADIF_VER:5>3.1.4 <CALL:4>HDR1 <EOH>\n<CALL:5>W1QXA<EOR>",
       {"W1QXA"},
       0,
       0},
      {"the last record without <EOR>", "<CALL:5>W1QXA<EOR>\n<CALL:5>K2QQX <GRIDSQUARE:4>FN30\n",
       {"W1QXA", "K2QQX"},
       0,
       0},
      {"a length longer than the rest of the file", "<CALL:5>W1QXA<EOR>\n<CALL:5>K2QQX <NOTES:40>cut off",
       {"W1QXA"},
       1,
       2},
      {"a length that is not a number", "<CALL:5>W1QXA<EOR>\n\n<CALL:x>K2QQX<EOR>\n<CALL:6>OH9QXF<EOR>",
       {"W1QXA", "OH9QXF"},
       1,
       3},
      {"no call, an empty call, a call with a comma",
       "<GRIDSQUARE:4>FN42<EOR>\n<CALL:0><EOR>\n<CALL:5>W1,XA<EOR>\n<CALL:5>W1QXA<EOR>",
       {"W1QXA"},
       3,
       1},
      {"blanks around a call, empty records between", "<EOR><EOR><CALL:7> W1QXA <EOR>", {"W1QXA"}, 0, 0},
      {"the length counts bytes, so a < inside a value is data", "<NOTES:9><EOR> and <CALL:5>W1QXA<EOR>",
       {"W1QXA"},
       0,
       0},
  };
  for (const Case& c : cases) {
    AdifLog log = ReadAdif(c.bytes);
    std::vector<std::string> calls;
    for (const AdifQso& qso : log.qsos) calls.push_back(qso.call);
    EXPECT_TRUE(log.isAdif) << c.what;
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(log.badRecords, c.bad) << c.what;
    EXPECT_EQ(log.firstBadLine, c.firstBadLine) << c.what;
  }
}

TEST(AdifReader, KeepsTheFieldsOfTheWorkedList) {
  // Values come back as written: fn42ll stays in lower case, 23CM in upper case, and the comma
  // inside VUCC_GRIDS is part of its nine bytes.
  AdifLog log = ReadAdif(
      "<CALL:5>W1QXA <GRIDSQUARE:6>fn42ll <QSL_RCVD:1>N <LOTW_QSL_RCVD:1>Y <EQSL_QSL_RCVD:1>R "
      "<VUCC_GRIDS:9>FN42,FN43 <BAND:4>23CM <FREQ:8>1296.050 <PROP_MODE:3>EME <EOR>\n"
      "\n<call:5>K2QQX<EOR>");
  ASSERT_EQ(log.qsos.size(), 2u);
  const AdifQso& first = log.qsos[0];
  EXPECT_EQ(first.gridsquare, "fn42ll");
  EXPECT_EQ(first.qslRcvd, "N");
  EXPECT_EQ(first.lotwQslRcvd, "Y");
  EXPECT_EQ(first.eqslQslRcvd, "R");
  EXPECT_EQ(first.vuccGrids, "FN42,FN43");
  EXPECT_EQ(first.band, "23CM");
  EXPECT_EQ(first.freq, "1296.050");
  EXPECT_EQ(first.propMode, "EME");
  EXPECT_EQ(first.line, 1);
  EXPECT_EQ(log.qsos[1].line, 3);
}

TEST(AdifReader, ConfirmationByAnyOfTheThreeFields) {
  auto confirmed = [](const char* qsl, const char* lotw, const char* eqsl) {
    return AdifConfirmed(AdifQso{.call = "W1QXA", .qslRcvd = qsl, .lotwQslRcvd = lotw, .eqslQslRcvd = eqsl});
  };
  EXPECT_TRUE(confirmed("Y", "", ""));
  EXPECT_TRUE(confirmed("", "y", ""));
  EXPECT_TRUE(confirmed("N", "N", "Y"));
  EXPECT_TRUE(confirmed("V", "", ""));  // verified, an older form of received
  EXPECT_FALSE(confirmed("R", "I", "N"));
  EXPECT_FALSE(confirmed("", "", ""));
}

TEST(AdifReader, WhatIsNoLog) {
  // Angle brackets alone do not make a log: the HTML tags carry no length, and the blank after the
  // < keeps "< CALL:5>" from counting as a tag.
  for (const char* bytes : {"", "SM9QXB,JO99,R\r\nDL9QXA,JO40,Y\r\n", "<html><b>W1QXA</b></html>",
                            "call,grid\nW1QXA,FN42\n", "< CALL:5>W1QXA"}) {
    AdifLog log = ReadAdif(bytes);
    EXPECT_FALSE(log.isAdif) << bytes;
    EXPECT_TRUE(log.qsos.empty()) << bytes;
  }
  // A header alone is an empty log, not another kind of file.
  EXPECT_TRUE(ReadAdif("Exported log\n<ADIF_VER:5>3.1.4<EOH>\n").isAdif);
}

// The log arrives in pieces as a file gives them; what is held is bounded by
// the longest field kept, and a field past the bound or past the end spoils
// only its own record.
TEST(AdifReader, ReadAsAStreamWithABoundOnAField) {
  const std::string before = "<CALL:5>W1QXA<EOR>\n";
  // One byte over the bound, the shortest value that must spoil a record when its field is kept.
  const std::string huge(AdifFieldLimit + 1, 'x');
  const std::string after = "\n<CALL:5>K2QQX<EOR>\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> calls;
    int bad;
  } cases[] = {
      {"a kept field over the bound", before + "<CALL:" + std::to_string(huge.size()) + ">" + huge + "<EOR>" + after,
       {"W1QXA", "K2QQX"}, 1},
      {"a field passed over may be of any length",
       before + "<CALL:6>OH9QXF<NOTES:" + std::to_string(huge.size()) + ">" + huge + "<EOR>" + after,
       {"W1QXA", "OH9QXF", "K2QQX"}, 0},
      {"a length of nine digits past the end", before + "<CALL:5>K2QQX<NOTES:999999999>short", {"W1QXA"}, 1},
  };
  for (const Case& c : cases) {
    std::size_t at = 0;
    std::size_t largestAsk = 0;
    // Seven bytes at a time: every tag and value straddles a piece.
    AdifLog log = ReadAdif([&](char* into, std::size_t size) {
      // Notes the largest piece the reader asks for, which shows whether a length claimed in the
      // file, such as 999999999, is used to size a read.
      largestAsk = std::max(largestAsk, size);
      // Gives the least of what was asked, seven bytes and what is left; at the end of the log
      // that is 0, which tells the reader there is no more.
      const std::size_t n = std::min<std::size_t>({size, 7, c.bytes.size() - at});
      c.bytes.copy(into, n, at);
      at += n;
      return n;
    });
    std::vector<std::string> calls;
    for (const AdifQso& qso : log.qsos) calls.push_back(qso.call);
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(log.badRecords, c.bad) << c.what;
    EXPECT_LE(largestAsk, AdifFieldLimit + 65536) << c.what;
  }
}

TEST(AdifReader, BandFromTheBandFieldElseTheFrequency) {
  // An expected value of nullopt means that no band can be told. The answer is in lower case
  // whatever the field holds, and the frequency is read in MHz: 144.120 gives 2m, while 149 lies
  // in no known band.
  struct Case {
    const char* band;
    const char* freq;
    std::optional<std::string> expected;
  } cases[] = {
      {"2M", "", "2m"},         {"", "144.120", "2m"},   {"", "1296.050", "23cm"}, {"", "432.0", "70cm"},
      {"70cm", "1296", "70cm"},  // the band field wins
      {"", "145.1234567", "2m"}, {"", "149", std::nullopt}, {"", "", std::nullopt}, {"", "junk", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdifBand(AdifQso{.band = c.band, .freq = c.freq}), c.expected) << c.band << " " << c.freq;
  EXPECT_TRUE(KnownBand("23CM"));
  EXPECT_FALSE(KnownBand("24cm"));
  // The propagation mode is matched without regard to case, and a mode other than EME does not
  // count as by moon.
  EXPECT_TRUE(ByMoon(AdifQso{.propMode = "eme"}));
  EXPECT_FALSE(ByMoon(AdifQso{.propMode = "TR"}));
}

}  // namespace
}  // namespace nuv
