#include "skeds/book_file.h"

#include <gtest/gtest.h>

#include "common/helpers.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "support/display_form.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::TempFolder;

constexpr int32_t Now = 1570075764;  // the headless clock: 21 Dec 2026 14:35:41

struct Parsed {
  const char* callA;
  const char* callB;
  int month, day, hour, minute;
  const char* freq;
  char passA, passB;
  const char* notes;
  int32_t stamp;
};

void ExpectRecord(const SkedRecord& r, const Parsed& p, const std::string& what) {
  EXPECT_EQ(r.callA.str(), p.callA) << what;
  EXPECT_EQ(r.callB.str(), p.callB) << what;
  EXPECT_EQ(r.month, p.month) << what;
  EXPECT_EQ(r.day, p.day) << what;
  EXPECT_EQ(r.hour, p.hour) << what;
  EXPECT_EQ(r.minute, p.minute) << what;
  EXPECT_EQ(r.freq.str(), p.freq) << what;
  EXPECT_EQ(r.passA, p.passA) << what;
  EXPECT_EQ(r.passB, p.passB) << what;
  EXPECT_EQ(r.notes.str(), p.notes) << what;
  EXPECT_EQ(r.stamp, p.stamp) << what;
}

TEST(ParseSkedLine, FieldsAndMalformedLines) {
  HeadlessPlatform machine;
  struct Case {
    std::string line;
    Parsed expected;
  } cases[] = {
      {"AA1XX,BB2YY,12,21,1435,144,P,,TNX,1570075764,",
       {"AA1XX", "BB2YY", 12, 21, 14, 35, "144", 'P', 0, "TNX", 1570075764}},
      // no comma: every field reads the whole line again
      {"AA1XX", {"AA1XX", "AA1XX", 0, 0, 0, 0, "AA1X", 'A', 'A', "AA1XX", Now}},
      {"", {"", "", 0, 0, 0, 0, "", 0, 0, "", Now}},
      {"W9QXA,DL9QXA,05,12,,432,,,,", {"W9QXA", "DL9QXA", 5, 12, 0, 0, "432", 0, 0, "", Now}},
      // a line that ends early repeats its last field
      {"W9QXA,DL9QXA,05,12,0905", {"W9QXA", "DL9QXA", 5, 12, 9, 5, "0905", '0', '0', "0905", 905}},
      {"CALLTOOLONG123,X,1,2,123456,12960,PASS,QQ,N,0,",
       {"CALLTOOLONG", "X", 1, 2, 12, 34, "1296", 'P', 'Q', "N", Now}},
      {"A,B,300,-1,7,F,,,,-5,", {"A", "B", 44, 255, 7, 0, "F", 0, 0, "", -5}},
      {"A,B,,,,,,,,junk,", {"A", "B", 0, 0, 0, 0, "", 0, 0, "", Now}},
      // 26 characters of notes lose the rightmost blank, without blanks the last character
      {"A,B,,,,,,,ABCDEFGHIJ KLMNOPQRST VWXY,1,", {"A", "B", 0, 0, 0, 0, "", 0, 0, "ABCDEFGHIJ KLMNOPQRSTVWXY", 1}},
      {"A,B,,,,,,,ABCDEFGHIJKLMNOPQRSTUVWXYZ,1,", {"A", "B", 0, 0, 0, 0, "", 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY", 1}},
      {"A,B,,,,,,,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,1,",
       {"A", "B", 0, 0, 0, 0, "", 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY", 1}},
      {"A,B,,,,,,,ABCDEFGHIJKLMNOPQRSTUVWXY ,1,", {"A", "B", 0, 0, 0, 0, "", 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY", 1}},
      // the widest line is 81 characters: cut to 80, its stamp still reads whole
      {"ABCDEFGHIJK,LMNOPQRSTUV,12,31,2359,1296,P,Q,1234567890123456789012345,1570075764,",
       {"ABCDEFGHIJK", "LMNOPQRSTUV", 12, 31, 23, 59, "1296", 'P', 'Q', "1234567890123456789012345", 1570075764}},
  };
  for (const Case& c : cases) ExpectRecord(ParseSkedLine(c.line, machine), c.expected, c.line);

  // Commas on either side of every eighth and sixteenth byte, and more commas than fields.
  const std::string notes53 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0";
  const Case edges[] = {
      {"ABCDEFG,HIJKLMNO,12,31,2359,1296,P,Q,ABCDEFGHIJKLMNOPQRSTUVW,1570075764,",
       {"ABCDEFG", "HIJKLMNO", 12, 31, 23, 59, "1296", 'P', 'Q', "ABCDEFGHIJKLMNOPQRSTUVW", 1570075764}},
      {"A,B,,,,,,," + notes53 + ",1,", {"A", "B", 0, 0, 0, 0, "", 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY", 1}},
      {std::string(90, ','), {"", "", 0, 0, 0, 0, "", 0, 0, "", Now}},
  };
  for (const Case& c : edges) ExpectRecord(ParseSkedLine(c.line, machine), c.expected, c.line);

  // NUL bytes, bytes above 127 and control bytes are kept as bytes.
  SkedRecord binary = ParseSkedLine(std::string("A\0B,\xe9\xff,,,,,\0,\x80,\x01\x1b[2J,7,", 23), machine);
  EXPECT_EQ(binary.callA.str(), std::string("A\0B", 3));
  EXPECT_EQ(binary.callB.str(), "\xe9\xff");
  EXPECT_EQ(binary.passA, 0);
  EXPECT_EQ(binary.passB, '\x80');
  EXPECT_EQ(binary.notes.str(), "\x01\x1b[2J");
  EXPECT_EQ(binary.stamp, 7);
}

TEST(FormatSkedLine, WritesTheDisplayTextsWithTrailingCommas) {
  HeadlessPlatform machine;
  EXPECT_EQ(FormatSkedLine(ParseSkedLine("AA1XX,BB2YY,12,21,1435,144,P,,TNX,1570075764,", machine)),
            "AA1XX,BB2YY,12,21,1435,144,P,,TNX,1570075764,");
  // an empty time of a dated sked is written back as 0000
  EXPECT_EQ(FormatSkedLine(ParseSkedLine("W9QXA,DL9QXA,05,12,,432,,,,", machine)),
            "W9QXA,DL9QXA,05,12,0000,432,,,,1570075764,");
  // a request loses its time
  EXPECT_EQ(FormatSkedLine(ParseSkedLine("W9QXA,DL9QXA,,12,1435,432,,,,-3,", machine)), "W9QXA,DL9QXA,,12,,432,,,,-3,");
}

// The file line is the display form joined with commas, even for values no
// editor would produce.
TEST(FormatSkedLine, EqualsTheDisplayFormJoined) {
  auto record = [](uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, char passA, int32_t stamp) {
    SkedRecord r;
    r.callA = "ABCDEFGHIJK";
    r.callB = std::string("\0\xff", 2);
    r.month = month;
    r.day = day;
    r.hour = hour;
    r.minute = minute;
    r.freq = "10G";
    r.passA = passA;
    r.notes = "1234567890123456789012345";
    r.stamp = stamp;
    return r;
  };
  for (const SkedRecord& r : {record(1, 2, 3, 4, 'P', 1), record(12, 31, 23, 59, '\0', -1),
                              record(255, 100, 123, 200, '\xfe', INT32_MIN), record(0, 9, 9, 9, 'Q', INT32_MAX),
                              record(7, 0, 99, 99, 'X', 0), record(10, 10, 100, 5, 'a', 5), record(9, 9, 5, 100, 'b', 6)}) {
    EXPECT_EQ(FormatSkedLine(r), test::JoinedDisplayForm(r));
  }
}

// A comma that reached a record some other way than the editor (a call from a
// hand-edited index) must not split the line and shift every later field.
TEST(FormatSkedLine, ACommaInsideATextCannotSplitTheLine) {
  SkedRecord r;
  r.callA = "W1,QXA";
  r.callB = "K2QQX";
  r.freq = "1,2";
  r.notes = "QRV, 1kW";
  r.stamp = 7;
  EXPECT_EQ(FormatSkedLine(r), "W1;QXA,K2QQX,,,,1;2,,,QRV; 1kW,7,");
}

class BookFile : public ::testing::Test {
 protected:
  TempFolder folder;
  HeadlessPlatform machine;
  SkedStore store{machine};
  void SetUp() override { ASSERT_TRUE(store.StoreAllocate()); }
  SkedRecord At(int n) {
    SkedRecord r;
    store.StoreGet(n, r);
    return r;
  }
};

TEST_F(BookFile, LoadReadsEveryLineAndSaveWritesThemBackByteForByte) {
  const std::string book =
      "W9QXA,DL9QXA,12,21,1435,144,P,,TNX,1570075764,\r\n"
      "K9QQX,SM9QXB,01,03,0000,1296,,Q,,1570075000,\r\n"
      "G9QXC,VK9QXD,,,,432,,,REQUEST,1570075001,\r\n";
  TempFolder::WriteFile("VHFSCHED.NUV", book);
  SkedLoadResult result = SkedFileLoad(store, "VHFSCHED.NUV", machine);
  EXPECT_TRUE(result);
  EXPECT_EQ(result.linesBeyondCapacity, 0);
  EXPECT_EQ(store.skedCount(), 3);
  EXPECT_EQ(At(1).callB.str(), "SM9QXB");
  EXPECT_EQ(At(1).passB, 'Q');
  SkedFileSave(store, "VHFSCHED.NUV");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), book);
}

TEST_F(BookFile, LineEndsEmptyLinesAndTheEndOfFile) {
  struct Case {
    std::string bytes;
    int count;
  } cases[] = {
      {"A,B,,,,,,,,1,\r\nC,D,,,,,,,,1,", 2},  // last line without its end
      {"A,B,,,,,,,,1,\nC,D,,,,,,,,1,\n", 2},  // bare line feeds
      {"A,B,,,,,,,,1,\r\n\r\nC,D,,,,,,,,1,\r\n", 3},  // an empty line is a sked
      {"A,B,,,,,,,,1,\r\n\x1a" "C,D,,,,,,,,1,\r\n", 1},  // Ctrl+Z ends the file
      {"", 0},
  };
  for (const Case& c : cases) {
    TempFolder::WriteFile("VHFSCHED.NUV", c.bytes);
    for (int i = 0; i < 3; ++i) store.StoreAppend(SkedRecord{});
    EXPECT_TRUE(SkedFileLoad(store, "VHFSCHED.NUV", machine));
    EXPECT_EQ(store.skedCount(), c.count) << c.bytes;
  }
  EXPECT_EQ(At(0).callA.str(), "A");
}

TEST_F(BookFile, MissingFileAnswersFalseWithAnEmptyStore) {
  for (int i = 0; i < 12; ++i) store.StoreAppend(SkedRecord{});
  SkedLoadResult result = SkedFileLoad(store, "VHFSCHED.NUV", machine);
  EXPECT_FALSE(result);
  EXPECT_EQ(store.skedCount(), 0);
}

TEST_F(BookFile, EmptyStoreSavesAnEmptyFileThatLoadsBack) {
  store.StoreClear();
  SkedFileSave(store, "VHFSCHED.NUV");
  EXPECT_TRUE(FileExists("VHFSCHED.NUV"));
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), "");
  EXPECT_TRUE(SkedFileLoad(store, "VHFSCHED.NUV", machine));
  EXPECT_EQ(store.skedCount(), 0);
}

// The lines past the store's capacity are kept as they are and written back
// after the stored skeds, save after save, even when the store changes.
TEST_F(BookFile, LinesBeyondCapacityAreKeptThroughEverySave) {
  std::string book;
  for (int n = 0; n < StoreCapacity + 3; ++n) book += "C" + IntToText(n) + ",X,01,02,0304,144,,,,5,\r\n";
  book += "odd line, kept as it is\r\n";
  TempFolder::WriteFile("VHFSCHED.NUV", book);
  SkedLoadResult result = SkedFileLoad(store, "VHFSCHED.NUV", machine);
  EXPECT_TRUE(result);
  EXPECT_EQ(result.linesBeyondCapacity, 4);
  EXPECT_EQ(store.skedCount(), StoreCapacity);
  EXPECT_EQ(At(StoreCapacity - 1).callA.str(), "C4999");
  for (int round = 0; round < 2; ++round) {
    SkedFileSave(store, "VHFSCHED.NUV");
    EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), book);
    EXPECT_EQ(SkedFileLoad(store, "VHFSCHED.NUV", machine).linesBeyondCapacity, 4);
  }
  store.StoreRemoveAt(0);
  SkedFileSave(store, "VHFSCHED.NUV");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), book.substr(book.find("C1,")));
}

TEST_F(BookFile, LoadingFindsTheFileWhateverTheCaseOfItsName) {
  TempFolder::WriteFile("mynet.nuv", "A,B,,,,,,,,1,\r\n");
  EXPECT_TRUE(SkedFileLoad(store, "MYNET.NUV", machine));
  EXPECT_EQ(store.skedCount(), 1);
}

TEST(SkedBackupName, ReplacesWhatFollowsTheFirstDot) {
  struct Case {
    const char* name;
    const char* backup;
  } cases[] = {
      {"VHFSCHED.NUV", "VHFSCHED.BAK"}, {"MYNET", "BAK"}, {"A.B.C", "A.BAK"},
      {"NET.", "NET.BAK"},               {".NUV", ".BAK"}, {"", "BAK"},
  };
  for (const Case& c : cases) EXPECT_EQ(SkedBackupName(c.name), c.backup) << c.name;
}

TEST(SkedFileBackup, KeepsTheStartingBookAsBackupAndAFreshCopyAsWorkingFile) {
  TempFolder folder;
  TempFolder::WriteFile("VHFSCHED.NUV", "A,B,,,,,,,,1,\r\nC,D,,,,,,,,2,");
  TempFolder::WriteFile("VHFSCHED.BAK", "OLD\r\n");
  SkedFileBackup("VHFSCHED.NUV");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.BAK"), "A,B,,,,,,,,1,\r\nC,D,,,,,,,,2,");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), "A,B,,,,,,,,1,\r\nC,D,,,,,,,,2,\r\n");
}

// The working copy handed to the first load is the file as written, and
// loads the same book as the file does: odd line ends, Ctrl+Z, a line past
// the width, and a book beyond the store's capacity.
TEST(SkedFileBackup, TheWorkingCopyInMemoryIsTheFileAsWritten) {
  TempFolder folder;
  HeadlessPlatform machine;
  std::string beyond;
  for (int n = 0; n < StoreCapacity + 2; ++n) beyond += "K" + IntToText(n) + ",W1,,,,,,,," + IntToText(n + 1) + ",\r\n";
  const std::string books[] = {
      "A,B,,,,,,,,1,\r\nC,D,,,,,,,,2,",
      "A,B,,,,,,,,1,\nC,D\rE,F,,,,,,,,3,\r\n\x1aG,H,,,,,,,,4,\r\n",
      "A," + std::string(300, 'x') + ",,\r\n\r\n",
      "A,B," + std::string(200, 'x') + ",1,\r\n\r\nC,D,,,,,,,,2,\r\n",  // in line form, a line past 80
      beyond,
  };
  for (const std::string& book : books) {
    TempFolder::WriteFile("VHFSCHED.NUV", book);
    SkedBackupResult backup = SkedFileBackup("VHFSCHED.NUV");
    ASSERT_TRUE(backup.workingCopy.has_value());
    EXPECT_EQ(*backup.workingCopy, TempFolder::ReadFile("VHFSCHED.NUV"));
    SkedStore fromMemory(machine), fromFile(machine);
    ASSERT_TRUE(fromMemory.StoreAllocate() && fromFile.StoreAllocate());
    SkedFileLoad(fromMemory, "VHFSCHED.NUV", machine, std::move(backup.workingCopy));
    SkedFileLoad(fromFile, "VHFSCHED.NUV", machine);
    ASSERT_EQ(fromMemory.skedCount(), fromFile.skedCount());
    SkedRecord a, b;
    for (int n = 0; n < fromFile.skedCount(); ++n) {
      fromMemory.StoreGet(n, a);
      fromFile.StoreGet(n, b);
      EXPECT_EQ(a, b) << n;
    }
    EXPECT_EQ(fromMemory.beyondCapacity, fromFile.beyondCapacity);
  }
}

// A missing or empty book never replaces the backup: it stays, an empty
// working file is made, and the answer counts the skeds it holds.
TEST(SkedFileBackup, AMissingOrEmptyBookLeavesTheBackupAndCountsIt) {
  TempFolder folder;
  EXPECT_EQ(SkedFileBackup("VHFSCHED.NUV").skedsOnlyInBackup, 0);
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), "");
  for (int start = 0; start < 2; ++start) {
    TempFolder::WriteFile("VHFSCHED.BAK", "A,B,,,,,,,,1,\r\nC,D,,,,,,,,2,\r\n");
    if (start == 0) DeleteFile("VHFSCHED.NUV");
    EXPECT_EQ(SkedFileBackup("VHFSCHED.NUV").skedsOnlyInBackup, 2);
    EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.BAK"), "A,B,,,,,,,,1,\r\nC,D,,,,,,,,2,\r\n");
    EXPECT_TRUE(FileExists("VHFSCHED.NUV"));
    EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), "");
  }
  SkedFileRestore("VHFSCHED.NUV");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), "A,B,,,,,,,,1,\r\nC,D,,,,,,,,2,\r\n");
  EXPECT_EQ(SkedFileBackup("VHFSCHED.NUV").skedsOnlyInBackup, 0);
}

// An existing book of another case keeps its name; its backup follows its case.
TEST(SkedFileBackup, ALowerCaseBookGetsNoUpperCaseTwin) {
  TempFolder folder;
  TempFolder::WriteFile("lower.nuv", "A,B,,,,,,,,1,\r\n");
  SkedFileBackup("lower.nuv");
  EXPECT_EQ(ListMatching("*"), (std::vector<std::string>{"lower.bak", "lower.nuv"}));
}

TEST(SkedFileBackup, ANameWithoutADotBacksUpToBAK) {
  TempFolder folder;
  TempFolder::WriteFile("MYNET", "A,B,,,,,,,,1,\r\n");
  SkedFileBackup("MYNET");
  EXPECT_EQ(TempFolder::ReadFile("BAK"), "A,B,,,,,,,,1,\r\n");
  EXPECT_EQ(TempFolder::ReadFile("MYNET"), "A,B,,,,,,,,1,\r\n");
}

TEST(SkedFileBackup, ABookNamedLikeItsOwnBackupIsLeftWhole) {
  TempFolder folder;
  for (const char* name : {"BAK", "NET.BAK"}) {
    TempFolder::WriteFile(name, "A,B,,,,,,,,1,\r\n");
    SkedFileBackup(name);
    EXPECT_EQ(TempFolder::ReadFile(name), "A,B,,,,,,,,1,\r\n") << name;
  }
}

TEST(SkedFileBackup, CopiesLinesOfUpTo255Characters) {
  TempFolder folder;
  std::string longLine(300, 'x');
  TempFolder::WriteFile("VHFSCHED.NUV", longLine + "\r\n");
  SkedFileBackup("VHFSCHED.NUV");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.BAK"), longLine + "\r\n");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), std::string(255, 'x') + "\r\n");
}

}  // namespace
}  // namespace nuv
