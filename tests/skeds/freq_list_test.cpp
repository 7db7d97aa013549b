/*
 * Checks the list of calls and their frequencies kept in FREQ.NUV. FreqLoad reads the file in its
 * own order, FreqStore changes one entry and then sorts by the frequency as text, and FreqSave
 * writes the list back. Positions count from 1, and -1 stands for no entry, both as the answer of
 * a search and as the request to add one.
 */
#include "skeds/freq_list.h"

#include <gtest/gtest.h>

#include "common/helpers.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::TempFolder;

// Copies the list out as plain pairs so that a test can compare contents and order at once. The
// loop runs from 1 to Count inclusive, since FreqAt counts from 1.
std::vector<std::pair<std::string, std::string>> Entries(const FreqList& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int p = 1; p <= list.Count(); ++p) out.emplace_back(list.FreqAt(p).call.str(), list.FreqAt(p).frequency.str());
  return out;
}

// Calls are cut to 11 characters and frequencies to 4, so 10368 becomes 1036. A line without a
// comma serves as both fields, which gives W3XYZ the frequency W3XY. A blank line stays as an
// empty entry, and the last line counts without its line end.
TEST(FreqList, LoadSplitsLinesIntoCallAndFrequency) {
  TempFolder folder;
  TempFolder::WriteFile("FREQ.NUV",
                        "W1XYZ,1296,\r\n"
                        "W2XYZ,1296\r\n"
                        "W3XYZ\r\n"
                        "\r\n"
                        "W4XYZ,432,extra,\r\n"
                        "CALLTOOLONG123,10368,\r\n"
                        ",144,");
  FreqList list;
  ASSERT_TRUE(list.FreqLoad());
  EXPECT_TRUE(list.Loaded());
  using E = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(Entries(list), (E{{"W1XYZ", "1296"},
                              {"W2XYZ", "1296"},
                              {"W3XYZ", "W3XY"},
                              {"", ""},
                              {"W4XYZ", "432"},
                              {"CALLTOOLONG", "1036"},
                              {"", "144"}}));
  // Saving writes the entries as they are held, in one form with two commas: the cut texts stay
  // cut, the extra field of W4XYZ is gone and the blank line becomes ",,". The order is still that
  // of the file, as neither loading nor saving sorts.
  list.FreqSave();
  EXPECT_EQ(TempFolder::ReadFile("FREQ.NUV"),
            "W1XYZ,1296,\r\nW2XYZ,1296,\r\nW3XYZ,W3XY,\r\n,,\r\nW4XYZ,432,\r\nCALLTOOLONG,1036,\r\n,144,\r\n");
}

TEST(FreqList, MissingFileKeepsListAndFlag) {
  TempFolder folder;
  FreqList list;
  EXPECT_FALSE(list.FreqLoad());
  EXPECT_FALSE(list.Loaded());
  TempFolder::WriteFile("FREQ.NUV", "W1XYZ,1296,\r\n");
  ASSERT_TRUE(list.FreqLoad());
  // A load that fails after a good one reports false but keeps the entries and the flag. Loaded
  // therefore tells that some load succeeded, not that the last one did.
  std::remove("FREQ.NUV");
  EXPECT_FALSE(list.FreqLoad());
  EXPECT_TRUE(list.Loaded());
  EXPECT_EQ(list.Count(), 1);
}

TEST(FreqList, FindAndOfLineAnswerTheLastMatch) {
  TempFolder folder;
  TempFolder::WriteFile("FREQ.NUV", "W1XYZ,1296,\r\nK9QQX,144,\r\nW1XYZ,432,\r\n");
  FreqList list;
  ASSERT_TRUE(list.FreqLoad());
  // W1XYZ stands at 1 and 3, and the later entry answers. Calls are compared with their case, so
  // the lower-case one gives -1 and an empty frequency.
  FreqFound found = list.FreqFind("W1XYZ");
  EXPECT_EQ(found.position, 3);
  EXPECT_EQ(found.frequency.str(), "432");
  found = list.FreqFind("w1xyz");
  EXPECT_EQ(found.position, -1);
  EXPECT_EQ(found.frequency.str(), "");
  // Looks up the two calls of a line separately; one that is not in the list leaves its own
  // frequency empty and does not disturb the other.
  LineFrequencies both = list.FreqOfLine("W1XYZ", "K9QQX");
  EXPECT_EQ(both.freqA.str(), "432");
  EXPECT_EQ(both.freqB.str(), "144");
  both = list.FreqOfLine("G9QXC", "W1XYZ");
  EXPECT_EQ(both.freqA.str(), "");
  EXPECT_EQ(both.freqB.str(), "432");
}

TEST(FreqList, StoreUpdatesAddsOrRemovesThenSortsByFrequencyText) {
  TempFolder folder;
  using E = std::vector<std::pair<std::string, std::string>>;
  // Not in order on purpose, because loading keeps it so and the expected lists then show the
  // sort. As text, 10 comes before 1296, 1296 before 144, and 2304 before 432.
  const E start{{"A", "432"}, {"B", "144"}, {"C", "1296"}, {"D", "2304"}};
  // Position -1 adds an entry, a position in the list replaces its call and frequency or deletes
  // it, and one past the end stores nothing. The sort runs in all of these cases, even when
  // nothing was stored.
  struct Case {
    int position;
    const char* call;
    const char* frequency;
    bool deleteEntry;
    E after;
  } cases[] = {
      {-1, "E", "10", false, {{"E", "10"}, {"C", "1296"}, {"B", "144"}, {"D", "2304"}, {"A", "432"}}},
      {-1, "E", "10", true, {{"C", "1296"}, {"B", "144"}, {"D", "2304"}, {"A", "432"}}},  // nothing stored
      {2, "B", "5760", false, {{"C", "1296"}, {"D", "2304"}, {"A", "432"}, {"B", "5760"}}},
      {2, "X", "144", false, {{"C", "1296"}, {"X", "144"}, {"D", "2304"}, {"A", "432"}}},  // the call changes too
      {1, "", "", true, {{"C", "1296"}, {"B", "144"}, {"D", "2304"}}},
      {4, "", "", true, {{"C", "1296"}, {"B", "144"}, {"A", "432"}}},
      {9, "Z", "1", false, {{"C", "1296"}, {"B", "144"}, {"D", "2304"}, {"A", "432"}}},  // no such entry
      {-1, "CALLTOOLONG123", "10368", false,
       {{"CALLTOOLONG", "1036"}, {"C", "1296"}, {"B", "144"}, {"D", "2304"}, {"A", "432"}}},
  };
  for (const Case& c : cases) {
    // A new list for each case, loaded from a rewritten file, so the cases do not build on each
    // other.
    FreqList list;
    std::string file;
    for (const auto& [call, freq] : start) file += call + "," + freq + ",\r\n";
    TempFolder::WriteFile("FREQ.NUV", file);
    ASSERT_TRUE(list.FreqLoad());
    list.FreqStore(c.position, c.call, c.frequency, c.deleteEntry);
    EXPECT_EQ(Entries(list), c.after) << c.position << " " << c.call;
  }
}

TEST(FreqList, EqualFrequenciesTradePlacesAsTheSelectionSortMovesThem) {
  TempFolder folder;
  TempFolder::WriteFile("FREQ.NUV", "A,432,\r\nB,432,\r\nC,144,\r\n");
  FreqList list;
  ASSERT_TRUE(list.FreqLoad());
  // Adding and deleting together store nothing, so this call does no more than sort the list.
  list.FreqStore(-1, "D", "", true);
  using E = std::vector<std::pair<std::string, std::string>>;
  // C swaps with A at position 1; the two 432 entries now stand B, A.
  EXPECT_EQ(Entries(list), (E{{"C", "144"}, {"B", "432"}, {"A", "432"}}));
}

TEST(FreqList, GrowsPastFiveHundred) {
  TempFolder folder;
  std::string file;
  // Frequencies run down from 9999 to 9500. All have four digits, so text order is number order
  // here and the sort has to turn the whole list round.
  for (int n = 0; n < FreqList::NominalCapacity; ++n) file += "C" + IntToText(n) + "," + IntToText(9999 - n) + ",\r\n";
  TempFolder::WriteFile("FREQ.NUV", file);
  FreqList list;
  ASSERT_TRUE(list.FreqLoad());
  list.FreqStore(-1, "D1", "0", false);
  EXPECT_EQ(list.Count(), FreqList::NominalCapacity + 1);
  EXPECT_EQ(list.FreqAt(1).call.str(), "D1");
  // C499 has 9500, the lowest of the loaded ones, and follows the new entry with 0. C0 with 9999
  // ends up last, at 501.
  EXPECT_EQ(list.FreqAt(2).call.str(), "C499");
  EXPECT_EQ(list.FreqFind("C0").position, FreqList::NominalCapacity + 1);
}

}  // namespace
}  // namespace nuv
