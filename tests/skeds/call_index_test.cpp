/*
 * Checks the list of calls and its file INDEX.NUV. The tests write the file, load it into a
 * CallIndex, and look at the outcome through the list's own answers or by reading the file again,
 * since an insert or delete writes the whole list back. Loading keeps the order found in the file
 * and does not sort, so the place of a new call depends on a search, pinned down here for ordered
 * and unordered lists.
 */
#include "skeds/call_index.h"

#include <gtest/gtest.h>

#include "common/helpers.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::CrLfLines;
using test::TempFolder;

TEST(CallIndex, MissingFileKeepsTheListEmptyFileEmptiesIt) {
  TempFolder folder;
  CallIndex index;
  EXPECT_FALSE(index.IndexLoad());
  EXPECT_EQ(index.Count(), 0);
  TempFolder::WriteFile("INDEX.NUV", CrLfLines({"DL9QXA", "K9QQX"}));
  ASSERT_TRUE(index.IndexLoad());
  std::remove("INDEX.NUV");
  EXPECT_FALSE(index.IndexLoad());
  EXPECT_EQ(index.Count(), 2);  // a failed load leaves the list as it was
  TempFolder::WriteFile("INDEX.NUV", "");
  EXPECT_TRUE(index.IndexLoad());
  EXPECT_EQ(index.Count(), 0);
  // The load just before emptied the list, so the saved file holds this call alone.
  index.IndexInsert("K1ABC");
  EXPECT_EQ(TempFolder::ReadFile("INDEX.NUV"), "K1ABC\r\n");
}

TEST(CallIndex, InsertKeepsTheCallsInByteOrder) {
  TempFolder folder;
  struct Case {
    const char* call;
    std::string after;
  } cases[] = {
      {"G3ABC", CrLfLines({"DL1AB", "G3ABC", "K1ABC", "W1XYZ"})},
      {"ZS6XYZ", CrLfLines({"DL1AB", "K1ABC", "W1XYZ", "ZS6XYZ"})},
      {"K1ABC", CrLfLines({"DL1AB", "K1ABC", "W1XYZ"})},  // present: unchanged, still rewritten
      {"A", CrLfLines({"A", "DL1AB", "K1ABC", "W1XYZ"})},
      {"K1AB", CrLfLines({"DL1AB", "K1AB", "K1ABC", "W1XYZ"})},  // the prefix sorts first
      {"k1abc", CrLfLines({"DL1AB", "K1ABC", "W1XYZ", "k1abc"})},  // no case folding
      {"DL1ABCDEFGHIJK", CrLfLines({"DL1AB", "DL1ABCDEFGH", "K1ABC", "W1XYZ"})},
  };
  for (const Case& c : cases) {
    TempFolder::WriteFile("INDEX.NUV", CrLfLines({"DL1AB", "K1ABC", "W1XYZ"}));
    CallIndex index;
    ASSERT_TRUE(index.IndexLoad());
    // The file changes after the load, so the expected text can only come from the list in memory.
    // For a call already present it also proves that the write still happens.
    TempFolder::WriteFile("INDEX.NUV", "stale");
    index.IndexInsert(c.call);
    EXPECT_EQ(TempFolder::ReadFile("INDEX.NUV"), c.after) << c.call;
  }
}

TEST(CallIndex, EntriesAboveZZZZAreNeverAnInsertionPoint) {
  TempFolder folder;
  // The last literal is split because a hex escape takes in every hex digit that follows, and A, B
  // and C are hex digits.
  TempFolder::WriteFile("INDEX.NUV", CrLfLines({"K1ABC", "ZZZZ", "ZZZZZ", "\xc7" "ABC"}));
  CallIndex index;
  ASSERT_TRUE(index.IndexLoad());
  index.IndexInsert("W1XYZ");  // before ZZZZ, the ceiling itself
  index.IndexInsert("ZZZZA");  // only entries above the ceiling are greater: appended
  EXPECT_EQ(TempFolder::ReadFile("INDEX.NUV"), CrLfLines({"K1ABC", "W1XYZ", "ZZZZ", "ZZZZZ", "\xc7" "ABC", "ZZZZA"}));
}

TEST(CallIndex, UnorderedFileInsertsBeforeTheLastOfTheSmallestGreaterEntries) {
  TempFolder folder;
  TempFolder::WriteFile("INDEX.NUV", CrLfLines({"W1XYZ", "K1ABC", "W1XYZ", "A1A"}));
  CallIndex index;
  ASSERT_TRUE(index.IndexLoad());
  // The search weighs the whole list and does not stop at the first greater entry, or G3ABC would
  // land before the first W1XYZ.
  index.IndexInsert("G3ABC");  // K1ABC is the smallest entry above it
  index.IndexInsert("P1P");    // W1XYZ twice: before the second
  EXPECT_EQ(TempFolder::ReadFile("INDEX.NUV"), CrLfLines({"W1XYZ", "G3ABC", "K1ABC", "P1P", "W1XYZ", "A1A"}));
}

TEST(CallIndex, FindDeleteAndPositionsFromOne) {
  TempFolder folder;
  TempFolder::WriteFile("INDEX.NUV", CrLfLines({"DL1AB", "K1ABC", "K1ABC", "W1XYZ", "CALLTOOLONG123"}));
  CallIndex index;
  ASSERT_TRUE(index.IndexLoad());
  EXPECT_EQ(index.IndexAt(1), "DL1AB");
  EXPECT_EQ(index.IndexAt(5), "CALLTOOLONG");  // cut to 11 on loading
  EXPECT_EQ(index.IndexAt(0), "");
  EXPECT_EQ(index.IndexAt(6), "");
  EXPECT_EQ(index.IndexFind("K1ABC"), 3);  // the last equal entry
  EXPECT_EQ(index.IndexFind("K1AB"), 0);
  index.IndexDelete("G3ABC");
  EXPECT_EQ(index.Count(), 5);
  index.IndexInsert("CALLTOOLONG123");  // present once cut to 11
  EXPECT_EQ(index.Count(), 5);
  // Only one of the two equal entries goes; the file still holds the other.
  index.IndexDelete("K1ABC");
  EXPECT_EQ(TempFolder::ReadFile("INDEX.NUV"), CrLfLines({"DL1AB", "K1ABC", "W1XYZ", "CALLTOOLONG"}));
}

TEST(CallIndex, GrowsPastFiveHundred) {
  TempFolder folder;
  std::string file;
  // Starting at 100 gives each number three digits for up to 900 calls, so byte order is number
  // order and the file is sorted.
  for (int n = 100; n < 100 + CallIndex::NominalCapacity; ++n) file += "K" + IntToText(n) + "\r\n";
  TempFolder::WriteFile("INDEX.NUV", file);
  CallIndex index;
  ASSERT_TRUE(index.IndexLoad());
  index.IndexInsert("A1A");
  index.IndexInsert("Z1Z");
  EXPECT_EQ(index.Count(), CallIndex::NominalCapacity + 2);
  EXPECT_EQ(index.IndexAt(1), "A1A");
  EXPECT_EQ(index.IndexAt(2), "K100");
  EXPECT_EQ(index.IndexAt(index.Count()), "Z1Z");
}

}  // namespace
}  // namespace nuv
