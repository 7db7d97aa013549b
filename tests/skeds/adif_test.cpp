/*
 * Feeds small ADIF texts to ReadAdif and checks the log that comes back: the QSOs read, the count
 * of bad records, and whether the bytes are ADIF at all. The first test runs a table through one
 * loop, so a new shape of input is a new row there. The others check the single fields of a QSO,
 * AdifConfirmed on hand-made QSOs, and input that must be refused. A bad record costs only itself:
 * good QSOs before and after it are still expected.
 */
#include "skeds/adif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuv {
namespace {

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> calls;  // the QSOs read, in order
  // A record that ends without a usable call counts here, and so does one whose last value is cut
  // off by the end of the bytes. An EOR tag with no fields before it does not.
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
  AdifLog log = ReadAdif(
      "<CALL:5>W1QXA <GRIDSQUARE:6>fn42ll <QSL_RCVD:1>N <LOTW_QSL_RCVD:1>Y <EQSL_QSL_RCVD:1>R <EOR>\n"
      "\n<call:5>K2QQX<EOR>");
  ASSERT_EQ(log.qsos.size(), 2u);
  const AdifQso& first = log.qsos[0];
  EXPECT_EQ(first.gridsquare, "fn42ll");
  EXPECT_EQ(first.qslRcvd, "N");
  EXPECT_EQ(first.lotwQslRcvd, "Y");
  EXPECT_EQ(first.eqslQslRcvd, "R");
  EXPECT_EQ(first.line, 1);
  EXPECT_EQ(log.qsos[1].line, 3);
}

TEST(AdifReader, ConfirmationByAnyOfTheThreeFields) {
  auto confirmed = [](const char* qsl, const char* lotw, const char* eqsl) {
    return AdifConfirmed(AdifQso{"W1QXA", "", qsl, lotw, eqsl, 1});
  };
  EXPECT_TRUE(confirmed("Y", "", ""));
  EXPECT_TRUE(confirmed("", "y", ""));
  EXPECT_TRUE(confirmed("N", "N", "Y"));
  EXPECT_TRUE(confirmed("V", "", ""));  // verified, an older form of received
  EXPECT_FALSE(confirmed("R", "I", "N"));
  EXPECT_FALSE(confirmed("", "", ""));
}

TEST(AdifReader, WhatIsNoLog) {
  // None of these has a tag of name, colon and length: the comma lists have no tags, the HTML tags
  // carry no length, and the last text has a blank before the name.
  for (const char* bytes : {"", "SM9QXB,JO99,R\r\nDL9QXA,JO40,Y\r\n", "<html><b>W1QXA</b></html>",
                            "call,grid\nW1QXA,FN42\n", "< CALL:5>W1QXA"}) {
    AdifLog log = ReadAdif(bytes);
    EXPECT_FALSE(log.isAdif) << bytes;
    EXPECT_TRUE(log.qsos.empty()) << bytes;
  }
  // A header alone is an empty log, not another kind of file.
  EXPECT_TRUE(ReadAdif("Exported log\n<ADIF_VER:5>3.1.4<EOH>\n").isAdif);
}

}  // namespace
}  // namespace nuv
