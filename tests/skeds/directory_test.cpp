/*
 * Runs the station directory against real files in a temporary folder: parsing DIR.NUV lines,
 * finding a call, marking it from MYQSOS.NUV, and rewriting the file with DIR.BAK as its backup. A
 * lookup goes either straight to the file or to a cache filled beforehand, and many tests ask both
 * and expect one answer. The line number found by a lookup is what a later write acts on, with -1
 * for a call not found. File names are relative, so the TempFolder has to exist before a file is
 * touched.
 */
#include "skeds/directory.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "sky/locator.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::CrLfLines;
using test::TempFolder;

// DirLookup fills the entry in place, using its call as the key. The other fields start at their
// defaults, so an unknown call comes back with line -1 and an empty locator.
DirEntry Lookup(const Directory& directory, const std::string& call) {
  DirEntry entry;
  entry.call = call;
  directory.DirLookup(entry);
  return entry;
}

// DIR.NUV must already exist, since DirCacheInit turns the cache on only if the directory opens.
// Write MYQSOS.NUV first as well: the marks are taken from both files as they are at this moment.
Directory Cached() {
  Directory directory;
  directory.DirCacheInit();
  EXPECT_TRUE(directory.cacheInUse());
  directory.DirCacheLoad();
  return directory;
}

// Every found call must come out of the cache exactly as a file lookup gives it.
void ExpectCacheMatchesFile(const Directory& cached, std::initializer_list<const char*> calls) {
  // Without DirCacheInit this object reads the file at each lookup, so it serves as the reference
  // for the cached one.
  Directory file;
  for (const char* call : calls) {
    DirEntry fromFile = Lookup(file, call);
    DirEntry fromCache = Lookup(cached, call);
    // For a call that is not in the directory only the locator and line are compared. The file
    // lookup may still mark it from the worked list, as with G4ONLY below, while the cache does
    // not, so comparing whole entries would fail.
    if (fromFile.locator.empty()) {
      EXPECT_TRUE(fromCache.locator.empty()) << call;
      EXPECT_EQ(fromCache.line, -1) << call;
    } else {
      EXPECT_EQ(fromCache, fromFile) << call;
    }
  }
}

// The numbers at the right are the line numbers that the tests expect, blank lines included.
// Inserting or moving a line here shifts the expected lines below.
const std::string Fixture = CrLfLines({
    "W1XYZ,42.52 N,70.96 W,Joe,432 SSB,,,",     // 1
    "",                                          // 2
    "   ",                                       // 3
    "K2ABC,42.55 N,71.38 W,Ann,,2m,,",           // 4
    "NOCOMMA",                                   // 5: compares as an empty call
    "W1XYZ,51.50 N,0.12 W,Dup,,,,",              // 6: the first W1XYZ wins
    "NOCOMMA,10.00 N,10.00 W,Real,,,,",          // 7
    "SHORT,33.90 S,151.20 E",                    // 8: missing fields repeat the last one
    "LONGCALL1234,1.00 N,1.00 W,,,,,",           // 9: a call of 12, held cut to 11
    "CUT,42.52 N,70.96 W,ABCDEFGHIJKLM,123456789012345,,,",  // 10: fields cut to their widths
});

// Fields are read in order, and when the commas run out the last field stands in for the rest. For
// ",42.52 N" the call is empty and the latitude text also becomes longitude, name and notes. With
// "W1XYZ,,," the last field is empty, so the name is empty too.
TEST(DirLine, OneFormatForTheEditorTheLookupsAndTheSort) {
  struct Case {
    const char* line;
    const char* call;  // what lookups and the sort key on
    const char* name;
    const char* note3;
    bool blank;
  } cases[] = {
      {"W1XYZ,42.52 N,70.96 W,Joe,a,b,c,", "W1XYZ", "Joe", "c", false},
      {"W1XYZ,42.52 N,70.96 W,Joe,a,b,c", "W1XYZ", "Joe", "c", false},  // no comma at the end
      {"W1XYZ,,,", "W1XYZ", "", "", false},
      {",42.52 N", "", "42.52 N", "42.52 N", false},  // missing fields repeat the last
      {"NOCOMMA", "", "NOCOMMA", "NOCOMMA", false},
      {"", "", "", "", true},
      {"   ", "", "   ", "   ", true},
      {" ,", " ", "", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirLineCall(c.line), c.call) << c.line;
    EXPECT_EQ(DirLineIsBlank(c.line), c.blank) << c.line;
    DirEntry entry;
    // Set beforehand to show that filling an entry from a line leaves the worked flags alone.
    entry.callWorked = true;
    DirEntryFromLine(entry, c.line, 7);
    EXPECT_EQ(entry.line, 7) << c.line;
    EXPECT_EQ(entry.name.str(), c.name) << c.line;
    EXPECT_EQ(entry.note3.str(), c.note3) << c.line;
    EXPECT_TRUE(entry.callWorked) << c.line;  // the flags are not the line's
  }

  DirEntry entry;
  DirEntryFromLine(entry, "W1XYZ,42.52 N,70.96 W,Joe,a,b,c,", 1);
  // The locator is no field of the line. It is worked out from the two coordinate texts, which is
  // why the round trip below can restore it from a line that does not hold it.
  EXPECT_EQ(entry.locator.str(), LocatorFromTexts("42.52 N", "70.96 W"));
  const std::string line = DirEntryLine(entry);
  EXPECT_EQ(line, "W1XYZ,42.52 N,70.96 W,Joe,a,b,c,");
  DirEntry again;
  DirEntryFromLine(again, line, 1);
  EXPECT_EQ(again, entry);
}

TEST(DirLookup, FindsTheFirstLineOfTheCallInBothModes) {
  TempFolder folder;
  TempFolder::WriteFile("DIR.NUV", Fixture);
  struct Case {
    const char* call;
    int32_t line;
    const char* latText;
    const char* lonText;
    const char* locator;
    const char* name;
    const char* note1;
    const char* note2;
    const char* note3;
  } cases[] = {
      {"W1XYZ", 1, "42.52 N", "70.96 W", "FN42MM", "Joe", "432 SSB", "", ""},
      {"K2ABC", 4, "42.55 N", "71.38 W", "FN42HN", "Ann", "", "2m", ""},
      {"NOCOMMA", 7, "10.00 N", "10.00 W", "IK50AA", "Real", "", "", ""},
      {"SHORT", 8, "33.90 S", "151.20 E", "QF56OC", "151.20 E", "151.20 E", "151.20 E", "151.20 E"},
      {"CUT", 10, "42.52 N", "70.96 W", "FN42MM", "ABCDEFGHIJ", "123456789012", "", ""},
      {"w1xyz", -1, "", "", "", "", "", "", ""},
      {"W1XY", -1, "", "", "", "", "", "", ""},
  };
  // One object never gets a cache and the other is filled once from the same file; the loop puts
  // the same table to both.
  Directory file;
  Directory cached = Cached();
  for (const Directory* directory : {&file, &cached}) {
    for (const Case& c : cases) {
      DirEntry entry = Lookup(*directory, c.call);
      const char* mode = directory->cacheInUse() ? "cached " : "file ";
      EXPECT_EQ(entry.line, c.line) << mode << c.call;
      EXPECT_EQ(entry.call.str(), c.call) << mode << c.call;
      EXPECT_EQ(entry.latText.str(), c.latText) << mode << c.call;
      EXPECT_EQ(entry.lonText.str(), c.lonText) << mode << c.call;
      EXPECT_EQ(entry.locator.str(), c.locator) << mode << c.call;
      EXPECT_EQ(entry.name.str(), c.name) << mode << c.call;
      EXPECT_EQ(entry.note1.str(), c.note1) << mode << c.call;
      EXPECT_EQ(entry.note2.str(), c.note2) << mode << c.call;
      EXPECT_EQ(entry.note3.str(), c.note3) << mode << c.call;
    }
  }
}

// The cache holds calls cut to 11 characters, as a typed call is: a longer
// call of the file is found by its first 11. The file lookup compares the
// whole text before the comma and never finds it.
TEST(DirLookup, TheCacheFindsALongCallByItsFirstEleven) {
  TempFolder folder;
  TempFolder::WriteFile("DIR.NUV", Fixture + CrLfLines({"LONGCALL12345,2.00 N,2.00 W,Long,,,,"}));
  Directory cached = Cached();
  for (const char* call : {"LONGCALL123", "LONGCALL12"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(Lookup(Directory{}, call).line, -1);
  }
  DirEntry found = Lookup(cached, "LONGCALL123");
  EXPECT_EQ(found.line, 9);  // the first of the two lines whose call begins so
  EXPECT_EQ(found.call.str(), "LONGCALL123");
  EXPECT_EQ(found.locator.str(), LocatorFromTexts("1.00 N", "1.00 W"));
  // Ten characters do not match the eleven that are held: the cache compares the whole cut call,
  // not a beginning of it.
  EXPECT_EQ(Lookup(cached, "LONGCALL12").line, -1);
}

TEST(DirLookup, ReadsTheFirst255CharactersOfALine) {
  TempFolder folder;
  // 26 characters come before the x's, so a cut at 255 leaves 229 of them and TAIL is never seen.
  // The second note is then the last field and also fills the third.
  std::string longLine = "LONG,42.52 N,70.96 W,Joe,," + std::string(240, 'x') + ",TAIL,";
  TempFolder::WriteFile("DIR.NUV", CrLfLines({longLine, "AFTER,0.00 N,0.00 W,,,,,"}));
  Directory file;
  DirEntry entry = Lookup(file, "LONG");
  EXPECT_EQ(entry.locator.str(), "FN42MM");
  EXPECT_EQ(entry.note2.str(), std::string(12, 'x'));
  EXPECT_EQ(entry.note3.str(), entry.note2.str());  // the cut line ends inside the x's: no third note of its own
  EXPECT_EQ(Lookup(file, "AFTER").line, 2);
}

// A worked line holds a call, a grid square and a letter. R and Y confirm, while N only marks as
// worked. The call and the square are matched separately, so a station can get its square's marks
// from another station's line.
TEST(MarkWorked, ByCallAndByGridSquare) {
  TempFolder folder;
  TempFolder::WriteFile("DIR.NUV", Fixture);
  TempFolder::WriteFile("MYQSOS.NUV", CrLfLines({
                                          "W1XYZ,FN42,R",
                                          "K2ABC,FN42,N",
                                          "G4ONLY,IO91,Y",
                                          "VERYLONGCALLSIGN1,IK50,R",  // cut at 22: the letter is lost
                                      }));
  struct Case {
    const char* call;
    bool callWorked, callConfirmed, gridWorked, gridConfirmed;
  } fileCases[] = {
      {"W1XYZ", true, true, true, true},
      {"K2ABC", true, false, true, true},
      {"NOCOMMA", false, false, true, false},
      {"G4ONLY", true, true, false, false},  // not in the directory, still marked
      {"SHORT", false, false, false, false},
  };
  Directory file;
  // K2ABC's own line says N, yet its square is confirmed by W1XYZ's line for FN42. NOCOMMA lies in
  // IK50, whose line is cut after 22 characters, just behind "IK50": the square is worked but the
  // R is gone. G4ONLY has no locator, so no square can be marked for it.
  for (const Case& c : fileCases) {
    DirEntry entry = Lookup(file, c.call);
    EXPECT_EQ(entry.callWorked, c.callWorked) << c.call;
    EXPECT_EQ(entry.callConfirmed, c.callConfirmed) << c.call;
    EXPECT_EQ(entry.gridWorked, c.gridWorked) << c.call;
    EXPECT_EQ(entry.gridConfirmed, c.gridConfirmed) << c.call;
  }
  EXPECT_TRUE(Lookup(file, "G4ONLY").locator.empty());

  Directory cached = Cached();
  ExpectCacheMatchesFile(cached, {"W1XYZ", "K2ABC", "NOCOMMA", "SHORT"});
  DirEntry unmarked = Lookup(cached, "G4ONLY");  // the cache knows only the directory's stations
  EXPECT_FALSE(unmarked.callWorked || unmarked.callConfirmed || unmarked.gridWorked || unmarked.gridConfirmed);

  // Flags are only ever set; a missing worked list changes nothing.
  DirEntry preset;
  preset.call = "SHORT";
  preset.locator = "QF56OC";
  preset.callConfirmed = true;
  // Neither the call SHORT nor the square QF56 is in the worked list, so the flag set by hand must
  // survive and no other may appear.
  MarkWorked(preset);
  EXPECT_TRUE(preset.callConfirmed);
  EXPECT_FALSE(preset.callWorked);
  // The lookup without a cache reads the worked list anew, so its marks disappear with the file.
  DeleteFile("MYQSOS.NUV");
  DirEntry alone = Lookup(file, "W1XYZ");
  EXPECT_FALSE(alone.callWorked || alone.gridWorked);
}

// The cache answers from the files as they were when it was filled, and marks
// only by the whole call and the whole grid square, never a shorter one.
TEST(DirCache, AnswersFromTheFilesAsLoaded) {
  TempFolder folder;
  TempFolder::WriteFile("DIR.NUV", Fixture);
  // W1XY and FN4 are beginnings of W1XYZ and FN42 and carry a confirming R. Matching by prefix
  // would wrongly mark W1XYZ as worked.
  TempFolder::WriteFile("MYQSOS.NUV", CrLfLines({"W1XY,FN4,R", "K2ABC,FN42,Y"}));
  Directory cached = Cached();
  // Both files are replaced after loading. If a cached lookup went back to them, W1XYZ would come
  // out as "Other" and as worked.
  TempFolder::WriteFile("DIR.NUV", CrLfLines({"W1XYZ,10.00 N,10.00 W,Other,,,,"}));
  TempFolder::WriteFile("MYQSOS.NUV", CrLfLines({"W1XYZ,FN42,R"}));
  DirEntry w1xyz = Lookup(cached, "W1XYZ");
  EXPECT_EQ(w1xyz.line, 1);
  EXPECT_EQ(w1xyz.name, "Joe");
  EXPECT_FALSE(w1xyz.callWorked);
  EXPECT_TRUE(w1xyz.gridWorked && w1xyz.gridConfirmed);  // by K2ABC's line
  DirEntry k2abc = Lookup(cached, "K2ABC");
  EXPECT_EQ(k2abc.line, 4);
  EXPECT_TRUE(k2abc.callWorked && k2abc.callConfirmed);
}

TEST(MarkWorked, AWorkedListOfAnyLength) {
  TempFolder folder;
  std::string worked;
  // None of these lines matches the call or its square. Only the last line of the list does, so a
  // reader that stopped at some fixed number of lines before it would fail.
  for (int i = 0; i < 3500; ++i) worked += "X" + std::to_string(i) + ",AA00,N\r\n";
  worked += "W1XYZ,FN42,Y\r\n";
  TempFolder::WriteFile("MYQSOS.NUV", worked);
  TempFolder::WriteFile("DIR.NUV", Fixture);
  Directory file;
  Directory cached = Cached();
  for (const Directory* directory : {&file, &cached}) {
    DirEntry entry = Lookup(*directory, "W1XYZ");
    EXPECT_TRUE(entry.callConfirmed && entry.gridConfirmed) << directory->cacheInUse();
  }
}

TEST(DirWrite, SavingANewStationAppendsItsLine) {
  TempFolder folder;
  std::string old = CrLfLines({"W1XYZ,42.52 N,70.96 W,Joe,432 SSB,,,", "K2ABC,42.55 N,71.38 W,Ann,,2m,,"});
  TempFolder::WriteFile("DIR.NUV", old);
  DirEntry fresh;
  fresh.call = "G3NEW";
  fresh.latText = "51.50 N";
  fresh.lonText = "0.12 W";
  fresh.locator = "IO91WM";
  fresh.name = "Bob";
  fresh.note3 = "EME";
  Directory file;
  // The entry never came from a lookup, so it has no line to replace and is appended. Its locator
  // is not written, and the old file is left complete as DIR.BAK.
  file.DirWrite(fresh, DirWriteMode::Save);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), old + "G3NEW,51.50 N,0.12 W,Bob,,,EME,\r\n");
  EXPECT_EQ(TempFolder::ReadFile("DIR.BAK"), old);
}

// A failure at any step of a directory save (a full disk, say) leaves
// DIR.NUV whole under its name, and every station in it or in DIR.BAK.
TEST(DirWrite, AFailureAtAnyStepLosesNoStation) {
  TempFolder folder;
  std::vector<std::string> stations;
  for (int n = 0; n < 400; ++n) stations.push_back("W" + std::to_string(n) + "XYZ,42.52 N,70.96 W,Joe,,,,");
  const std::string old = CrLfLines(stations);
  DirEntry fresh;
  fresh.call = "G3NEW";
  // A new Directory for each save keeps one run's state out of the next, and without a cache only
  // the steps of the save itself are counted.
  auto save = [&] {
    Directory file;
    file.DirWrite(fresh, DirWriteMode::Save);
  };
  TempFolder::WriteFile("DIR.NUV", old);
  // A run without faults counts the file operations of one save, so that the loop can make each of
  // them fail in turn.
  ResetFileFaults();
  save();
  const long steps = FileOperationCount();
  for (long n = 1; n <= steps; ++n) {
    TempFolder::WriteFile("DIR.NUV", old);
    // The counted run started without a backup. Removing it here makes step n the same operation
    // in the loop as it was in the count.
    DeleteFile("DIR.BAK");
    ResetFileFaults();
    FailFileOperation(n, ENOSPC);
    try {
      save();
      // A save that returns normally has hidden the failure from its caller. It must end in
      // ProgramStop with the error's own number as exit code.
      ADD_FAILURE() << "step " << n << " did not stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.exitCode, ENOSPC);
    }
    // Faults are cleared before the file is read back, so that the check itself runs on working
    // file operations.
    ResetFileFaults();
    const std::string now = TempFolder::ReadFile("DIR.NUV");
    // Either the old text or the finished new one is accepted, nothing in between. An entry with
    // only a call is written with seven commas.
    EXPECT_TRUE(now == old || now == old + "G3NEW,,,,,,,\r\n") << "step " << n;
  }
}

TEST(DirWrite, SavingReplacesExactlyItsLineAndDropsBlankLines) {
  TempFolder folder;
  TempFolder::WriteFile("DIR.NUV", CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "  ", "CC3C,3.00 N,3.00 W,Old,,,,",
                                          "DD4D,4.00 N,4.00 W,,,,,", "", "EE5E,5.00 N,5.00 W,,,,,"}));
  Directory file;
  DirEntry entry = Lookup(file, "CC3C");
  // The write goes by this line number and not by the call, so the rest of the test means nothing
  // if it is wrong. The blank second line is counted.
  ASSERT_EQ(entry.line, 3);
  entry.name = "New";
  entry.call = "CC3X";  // a renamed station still replaces the line it came from
  file.DirWrite(entry, DirWriteMode::Save);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "CC3X,3.00 N,3.00 W,New,,,,",
                                                    "DD4D,4.00 N,4.00 W,,,,,", "EE5E,5.00 N,5.00 W,,,,,"}));
}

TEST(DirWrite, DeletingLeavesOutOnlyItsLine) {
  TempFolder folder;
  std::string old = CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "", "BB2B,2.00 N,2.00 W,,,,,", "CC3C,3.00 N,3.00 W,,,,,"});
  TempFolder::WriteFile("DIR.NUV", old);
  Directory file;
  DirEntry stranger;
  stranger.call = "ZZ9Z";
  // An entry that was never found removes no station, yet the file is still rewritten and loses
  // its blank line.
  file.DirWrite(stranger, DirWriteMode::Delete);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"),
            CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "BB2B,2.00 N,2.00 W,,,,,", "CC3C,3.00 N,3.00 W,,,,,"}));
  file.DirWrite(Lookup(file, "BB2B"), DirWriteMode::Delete);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "CC3C,3.00 N,3.00 W,,,,,"}));
}

TEST(DirWrite, TheCacheFollowsEveryWrite) {
  TempFolder folder;
  // G3NEW is in the worked list before it is in the directory. Its marks must appear when the
  // station is saved later, without the cache being loaded again by the test.
  TempFolder::WriteFile("MYQSOS.NUV", CrLfLines({"G3NEW,FN42,R", "DD4D,JJ00,Y"}));
  TempFolder::WriteFile("DIR.NUV", CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "", "BB2B,2.00 N,2.00 W,,,,,",
                                          "CC3C,3.00 N,3.00 W,,,,,", "DD4D,0.00 N,0.00 W,Dee,,,,"}));
  Directory cached = Cached();
  auto all = {"AA1A", "BB2B", "CC3C", "DD4D", "G3NEW"};
  ExpectCacheMatchesFile(cached, all);

  // Deleting moves every later station up; the next save must hit the right line.
  cached.DirWrite(Lookup(cached, "BB2B"), DirWriteMode::Delete);
  EXPECT_EQ(Lookup(cached, "BB2B").line, -1);
  DirEntry dee = Lookup(cached, "DD4D");
  EXPECT_EQ(dee.line, 3);
  EXPECT_TRUE(dee.callConfirmed && dee.gridConfirmed);
  ExpectCacheMatchesFile(cached, all);

  dee.name = "Dora";
  cached.DirWrite(dee, DirWriteMode::Save);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"),
            CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "CC3C,3.00 N,3.00 W,,,,,", "DD4D,0.00 N,0.00 W,Dora,,,,"}));

  // No locator is given here. The cached entry gets FN42MM from the coordinate texts, and through
  // that square also the grid marks of the FN42 line.
  DirEntry fresh;
  fresh.call = "G3NEW";
  fresh.latText = "42.52 N";
  fresh.lonText = "70.96 W";
  cached.DirWrite(fresh, DirWriteMode::Save);
  DirEntry found = Lookup(cached, "G3NEW");
  EXPECT_EQ(found.line, 4);
  EXPECT_EQ(found.locator.str(), "FN42MM");
  EXPECT_TRUE(found.callConfirmed && found.gridConfirmed);
  ExpectCacheMatchesFile(cached, all);
}

TEST(DirWrite, KeepsLongLinesWhole) {
  TempFolder folder;
  // This line has 322 characters, more than the 255 a lookup reads. The rewrite must copy lines it
  // does not change from the file in full, not from what a lookup sees.
  std::string longLine = "LONG,1.00 N,1.00 W,,," + std::string(300, 'n') + ",";
  TempFolder::WriteFile("DIR.NUV", CrLfLines({longLine, "AA1A,1.00 N,1.00 W,,,,,"}));
  Directory file;
  DirEntry entry = Lookup(file, "AA1A");
  entry.name = "Al";
  file.DirWrite(entry, DirWriteMode::Save);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), CrLfLines({longLine, "AA1A,1.00 N,1.00 W,Al,,,,"}));
}

TEST(DirWrite, ALineTheFileNoLongerHasIsAppended) {
  TempFolder folder;
  TempFolder::WriteFile("DIR.NUV", CrLfLines({"AA1A,1.00 N,1.00 W,,,,,"}));
  DirEntry stale;
  stale.line = 9;
  stale.call = "BB2B";
  Directory file;
  file.DirWrite(stale, DirWriteMode::Save);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "BB2B,,,,,,,"}));
  file.DirWrite(stale, DirWriteMode::Delete);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), CrLfLines({"AA1A,1.00 N,1.00 W,,,,,", "BB2B,,,,,,,"}));
}

TEST(DirWrite, TheFirstStationOfANewNet) {
  TempFolder folder;
  TempFolder::WriteFile("DIR.BAK", "OLD,1.00 N,1.00 W,,,,,\r\n");
  DirEntry first;
  first.call = "W1XYZ";
  first.latText = "42.52 N";
  first.lonText = "70.96 W";
  Directory file;
  file.DirCacheInit();
  // With no DIR.NUV the cache stays off, and the lookup after the save reads the new file
  // directly.
  EXPECT_FALSE(file.cacheInUse());
  file.DirWrite(first, DirWriteMode::Save);
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), "W1XYZ,42.52 N,70.96 W,,,,,\r\n");
  // There was no directory to back up, so the older backup must stay as it is and not be replaced
  // by nothing.
  EXPECT_EQ(TempFolder::ReadFile("DIR.BAK"), "OLD,1.00 N,1.00 W,,,,,\r\n");
  EXPECT_EQ(Lookup(file, "W1XYZ").line, 1);

  DeleteFile("DIR.NUV");
  // Deleting without a directory still leaves one behind, an empty file, and again does not touch
  // the backup.
  file.DirWrite(first, DirWriteMode::Delete);
  EXPECT_TRUE(FileExists("DIR.NUV"));
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), "");
  EXPECT_EQ(TempFolder::ReadFile("DIR.BAK"), "OLD,1.00 N,1.00 W,,,,,\r\n");
}

TEST(DirCache, InUseWhenTheDirectoryOpensAtStartUp) {
  TempFolder folder;
  Directory none;
  none.DirCacheInit();
  EXPECT_FALSE(none.cacheInUse());
  EXPECT_EQ(Lookup(none, "W1XYZ").line, -1);

  TempFolder::WriteFile("dir.nuv", "");  // names are matched regardless of case
  // An empty file still opens, so the cache is in use and holds no station. That differs from a
  // missing file, where it stays off.
  Directory empty = Cached();
  EXPECT_EQ(Lookup(empty, "W1XYZ").line, -1);
  EXPECT_TRUE(Lookup(empty, "W1XYZ").locator.empty());

  // Seen once: later changes to the file reach only the lookups without the cache.
  TempFolder::WriteFile("dir.nuv", Fixture);
  EXPECT_EQ(Lookup(empty, "W1XYZ").line, -1);
  EXPECT_EQ(Lookup(Directory(), "W1XYZ").line, 1);

  Directory loaded = Cached();
  EXPECT_EQ(Lookup(loaded, "W1XYZ").line, 1);
  loaded.DirCacheRelease();
  EXPECT_EQ(Lookup(loaded, "W1XYZ").line, -1);

  DeleteFile("dir.nuv");
  try {
    // Loading needs the file that was there at DirCacheInit. If it has gone, the run stops with
    // code 2 and a message naming the step and the file.
    loaded.DirCacheLoad();
    ADD_FAILURE() << "a directory that vanished must stop the run";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 2);
    EXPECT_EQ(stop.line, "Runtime error 2 at DirCacheLoad DIR.NUV.");
  }
}

// The cache reads a file of any line form line by line: it gives what a
// lookup in the file gives, line numbers included.
TEST(DirCache, FilesInEveryLineForm) {
  const std::string w1 = "W1XYZ,42.52 N,70.96 W,Joe,432 SSB,,,";
  const std::string k2 = "K2ABC,42.55 N,71.38 W,Ann,,2m,,";
  // 29 characters hold all seven fields, and the x's come after the last comma. A cut at 80
  // therefore loses nothing that a lookup returns.
  const std::string longLine = "LONG1,10.00 N,10.00 W,Len,,,," + std::string(70, 'x');  // past 80, fields inside
  const std::string texts[] = {
      w1 + "\r\n\r\n" + k2 + "\r\n",                 // as this program writes it
      w1 + "\n\n" + k2 + "\n",                          // line feeds alone
      w1 + "\r\n" + k2,                                // the last line without its end
      w1 + "\r" + k2 + "\r\n",                          // a carriage return alone
      w1 + "\r\n" + longLine + "\r\n" + k2 + "\r\n",   // a line past the cache's limit
      w1 + "\r\n\x1a" + k2 + "\r\n",                    // Ctrl+Z ends the file
      "\r\n" + w1 + "\r\n" + k2 + "\r\n\r\n",            // blank lines first and last
  };
  for (const std::string& text : texts) {
    // A folder for each text, so that no file of one round is left for the next.
    TempFolder folder;
    TempFolder::WriteFile("DIR.NUV", text);
    SCOPED_TRACE(testing::PrintToString(text));
    // LONG1 is in only one of the texts and K2ABC stands behind the Ctrl+Z in another. A call that
    // the file lookup does not find must be missing from the cache too.
    ExpectCacheMatchesFile(Cached(), {"W1XYZ", "K2ABC", "LONG1"});
  }
  // The cache reads 80 characters of a line, a lookup in the file 255.
  TempFolder folder;
  // 19 characters and 60 n's put the comma before NOTE1 at place 80. The cache's cut line ends
  // with that comma, so its first note is empty, while the file lookup reads on to NOTE1.
  TempFolder::WriteFile("DIR.NUV", CrLfLines({w1, "CUT1,1.00 N,1.00 W," + std::string(60, 'n') + ",NOTE1,,,"}));
  EXPECT_EQ(Lookup(Directory(), "CUT1").note1, "NOTE1");
  EXPECT_EQ(Lookup(Cached(), "CUT1").note1, "");
}

TEST(DirCache, FiveThousandStations) {
  TempFolder folder;
  std::string bytes;
  for (int i = 1; i <= 5000; ++i) bytes += "S" + std::to_string(i) + ",42.52 N,70.96 W,N" + std::to_string(i) + ",,,,\r\n";
  TempFolder::WriteFile("DIR.NUV", bytes);
  Directory file;
  Directory cached = Cached();
  for (const Directory* directory : {&file, &cached}) {
    for (int i : {1, 2800, 2801, 5000}) {
      DirEntry entry = Lookup(*directory, "S" + std::to_string(i));
      EXPECT_EQ(entry.line, i);
      EXPECT_EQ(entry.name.str(), "N" + std::to_string(i));
    }
  }
  // Removing the first station shifts all the others, so the last one shows whether the
  // renumbering reached the end.
  cached.DirWrite(Lookup(cached, "S1"), DirWriteMode::Delete);
  EXPECT_EQ(Lookup(cached, "S5000").line, 4999);
}

// The table keeps an entry for blank and unusable lines too, so entry i belongs to line i + 1 of
// the file. A missing directory gives false.
TEST(DirLoadLongitudes, OneEntryPerLine) {
  TempFolder folder;
  DirLongitudes table;
  EXPECT_FALSE(DirLoadLongitudes(table));

  TempFolder::WriteFile("DIR.NUV", CrLfLines({
                                       "W1XYZ,42.52 N,70.96 W,Joe,,,,",
                                       "",
                                       "G3ABC,51.50 N,W,,,,,",
                                       "G3EMP,51.50 N,,,,,,",
                                       "DL1XX,50.00 N,11.04 E,,,,,",
                                       "VERYLONGCALL1,1.00 N,123.456789 W,,,,,",
                                       "NOCOMMA",
                                   }));
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 14;
  when.tm_min = 35;
  when.tm_sec = 20;
  // Lets mktime decide about summer time, so that the stamp reads 14:35 local time wherever the
  // test runs.
  when.tm_isdst = -1;
  std::time_t stamp = std::mktime(&when);
  utimbuf times{stamp, stamp};
  ASSERT_EQ(utime("DIR.NUV", &times), 0);

  ASSERT_TRUE(DirLoadLongitudes(table));
  // West is positive and east negative, so 11.04 E gives -11.04. A longitude without a number, or
  // a blank line, gives 1000, but a line without a comma gives 0. Calls are cut to 10 characters,
  // and 123.456789 is cut to 123.45678, where rounding would give 123.45679.
  struct Case {
    const char* call;
    double longitude;
  } cases[] = {
      {"W1XYZ", 70.96}, {"", 1000},          {"G3ABC", 1000}, {"G3EMP", 1000},
      {"DL1XX", -11.04}, {"VERYLONGCA", 123.45678}, {"NOCOMMA", 0},
  };
  // The loop below indexes the entries by case number, so a wrong count has to end the test here.
  ASSERT_EQ(table.entries.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(table.entries[i].call.str(), cases[i].call) << i;
    EXPECT_DOUBLE_EQ(table.entries[i].longitude, cases[i].longitude) << i;
  }
  EXPECT_EQ(table.modified.tm_year, 2026 - 1900);
  EXPECT_EQ(table.modified.tm_mon, 2);
  EXPECT_EQ(table.modified.tm_mday, 5);
  EXPECT_EQ(table.modified.tm_hour, 14);
  EXPECT_EQ(table.modified.tm_min, 35);
}

}  // namespace
}  // namespace nuv
