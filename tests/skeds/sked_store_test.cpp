/*
 * Drives the sked store through its positions, its memory banks and its two indexes, one by call
 * and one by frequency and date, then a line store that grows on demand. Records can be kept only
 * once StoreAllocate has obtained the banks, so the tests call it first except where a missing
 * bank is the point. StorePut and StoreGet work on bare positions, while appending, removing,
 * truncating and clearing also move the count that the indexes follow. The index tests get their
 * expected answers from a scan of the records or from a second store, not from the index under
 * test.
 */
#include "skeds/sked_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "platform/headless/headless_platform.h"

namespace nuv {
namespace {

using CallMap = std::map<std::string, std::vector<int16_t>, std::less<>>;

// The store's call index as a map, rows in their order.
CallMap CallsOf(const SkedStore& store) {
  CallMap calls;
  std::string previous;
  for (const SkedStore::CallRow& row : store.Calls()) {
    const std::string call(row.key.call());
    // The map sorts its keys itself and would hide rows in a wrong order, so the order is checked
    // while the rows go by. Strict less-than also catches a call that has two rows.
    EXPECT_TRUE(calls.empty() || previous < call) << "out of order: " << previous << " " << call;
    auto positions = store.PositionsOf(call);
    calls.emplace(call, std::vector<int16_t>(positions.begin(), positions.end()));
    previous = call;
  }
  return calls;
}

// Answers one largest-block figure per query, the last one from then on.
class ScriptedMemory final : public Memory {
 public:
  // The list needs at least one answer, as the first query reads answers_[0].
  explicit ScriptedMemory(std::vector<std::size_t> answers) : answers_(std::move(answers)) {}
  // This goes through LargestFreeBlock, so a query for the total also uses up an answer and is
  // counted.
  std::size_t TotalFree() override { return LargestFreeBlock(); }
  std::size_t LargestFreeBlock() override {
    ++queries;
    std::size_t answer = answers_[next_];
    if (next_ + 1 < answers_.size()) ++next_;
    return answer;
  }
  int queries = 0;

 private:
  std::vector<std::size_t> answers_;
  std::size_t next_ = 0;
};

// The calls and the stamp carry n itself, so no two records are equal even where the smaller
// fields repeat. Numbered(999) is A999 with B999, month 11, day 7, 15:39, passA 'L' and passB 'Z'.
// Months and days of 0 occur too, so the store must keep a date as it stands.
SkedRecord Numbered(int n) {
  SkedRecord r;
  r.callA = "A" + IntToText(n);
  r.callB = "B" + IntToText(n);
  r.month = static_cast<uint8_t>(n % 13);
  r.day = static_cast<uint8_t>(n % 32);
  r.hour = static_cast<uint8_t>(n % 24);
  r.minute = static_cast<uint8_t>(n % 60);
  r.freq = IntToText(n % 10000);
  r.passA = static_cast<char>('A' + n % 26);
  r.passB = n % 2 == 0 ? char{0} : 'Z';
  r.notes = "NOTE " + IntToText(n) + " 1234567890123456789";
  r.stamp = -n * 7919;
  return r;
}

TEST(SkedStore, EveryPositionKeepsItsOwnRecordAcrossBankBoundaries) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  // All positions are written before the first is read, so a record that lands in another's place
  // shows up as a mismatch.
  for (int n = 0; n < StoreCapacity; ++n) store.StorePut(n, Numbered(n));
  for (int n : {0, 998, 999, 1000, 1001, 1999, 2000, 3999, 4000, 4998, 4999}) {
    SkedRecord r;
    store.StoreGet(n, r);
    EXPECT_EQ(r, Numbered(n)) << n;
  }
  for (int n = 0; n < StoreCapacity; ++n) {
    SkedRecord r;
    store.StoreGet(n, r);
    // ASSERT stops at the first bad position; EXPECT could report thousands.
    ASSERT_EQ(r, Numbered(n)) << n;
  }
}

TEST(SkedStore, FullWidthTextsAndHighBytesSurvive) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  SkedRecord r;
  r.callA = "ABCDEFGHIJK";
  // The length is given because the text starts with a NUL, where a constructor taking only the
  // literal would stop and leave the call empty.
  r.callB = std::string("\0\xff\x80XYZ", 6);
  r.freq = "1296";
  r.passA = '\xe9';
  r.notes = "1234567890123456789012345";
  r.stamp = INT32_MIN;
  store.StorePut(999, r);
  // The first record of the next bank is written after 999, so that a write reaching back over the
  // boundary would be noticed.
  store.StorePut(1000, Numbered(1));
  SkedRecord back;
  store.StoreGet(999, back);
  EXPECT_EQ(back, r);
}

TEST(SkedStore, PositionsOutsideTheBanksAreIgnored) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  // r starts with known contents: a StoreGet outside the banks must leave them untouched, which
  // the comparisons with Numbered(7) prove.
  SkedRecord r = Numbered(7);
  store.StorePut(0, Numbered(1));  // no bank held yet
  store.StoreGet(0, r);
  EXPECT_EQ(r, Numbered(7));
  ASSERT_TRUE(store.StoreAllocate());
  store.StorePut(StoreCapacity, Numbered(1));
  store.StorePut(-1, Numbered(1));
  store.StoreGet(StoreCapacity, r);
  store.StoreGet(-1, r);
  EXPECT_EQ(r, Numbered(7));
}

TEST(SkedStore, AllocateTestsFreeMemoryBeforeEveryBank) {
  {  // exactly one bank's worth free is enough
    ScriptedMemory memory({BankBytes});
    SkedStore store(memory);
    EXPECT_TRUE(store.StoreAllocate());
    // One query for each of the five banks; the single scripted answer serves them all.
    EXPECT_EQ(memory.queries, 5);
  }
  {  // short at bank 2: banks 0 and 1 stay held
    ScriptedMemory memory({BankBytes, BankBytes, BankBytes - 1});
    SkedStore store(memory);
    EXPECT_FALSE(store.StoreAllocate());
    EXPECT_TRUE(store.BankHeld(0));
    EXPECT_TRUE(store.BankHeld(1));
    EXPECT_FALSE(store.BankHeld(2));
    EXPECT_FALSE(store.BankHeld(4));
  }
  {  // banks already held still need the free block
    // The first StoreAllocate uses up the five large answers, and 64999 meets the first query of
    // the second call, one that fails although no new bank is needed.
    ScriptedMemory memory({600000, 600000, 600000, 600000, 600000, 64999});
    SkedStore store(memory);
    ASSERT_TRUE(store.StoreAllocate());
    EXPECT_FALSE(store.StoreAllocate());
    // A failed call gives nothing back: the banks held before it stay held.
    for (int bank = 0; bank < BankCount; ++bank) EXPECT_TRUE(store.BankHeld(bank));
  }
}

TEST(SkedStore, ReleaseDropsEveryBank) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  store.StoreRelease();
  for (int bank = 0; bank < BankCount; ++bank) EXPECT_FALSE(store.BankHeld(bank));
  ASSERT_TRUE(store.StoreAllocate());
  EXPECT_TRUE(store.BankHeld(4));
}

TEST(SkedStore, AppendStopsAtCapacityAndRemoveKeepsOrder) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  for (int n = 0; n < StoreCapacity; ++n) ASSERT_TRUE(store.StoreAppend(Numbered(n)));
  EXPECT_FALSE(store.StoreAppend(Numbered(9999)));
  EXPECT_EQ(store.skedCount(), StoreCapacity);

  store.StoreRemoveAt(999);  // the gap closes across the bank boundary
  EXPECT_EQ(store.skedCount(), StoreCapacity - 1);
  SkedRecord r;
  store.StoreGet(998, r);
  EXPECT_EQ(r, Numbered(998));
  store.StoreGet(999, r);
  EXPECT_EQ(r, Numbered(1000));
  // The last record, 4999, has moved down by one to position 4998.
  store.StoreGet(StoreCapacity - 2, r);
  EXPECT_EQ(r, Numbered(StoreCapacity - 1));

  store.StoreRemoveAt(store.skedCount());  // outside the records in use
  store.StoreRemoveAt(-1);
  EXPECT_EQ(store.skedCount(), StoreCapacity - 1);
  store.StoreRemoveAt(store.skedCount() - 1);  // the last one
  EXPECT_EQ(store.skedCount(), StoreCapacity - 2);
  EXPECT_TRUE(store.StoreAppend(Numbered(1)));
}

// The call index against a plain scan of the store after every kind of change,
// calls shared between records and a record with both calls the same.
TEST(SkedStore, CallIndexFollowsEveryChange) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  auto check = [&store](const char* step) {
    CallMap scanned;
    SkedRecord r;
    for (int i = 0; i < store.skedCount(); ++i) {
      store.StoreGet(i, r);
      scanned[r.callA.str()].push_back(static_cast<int16_t>(i));
      // A record with the same call on both sides counts once under that call, so its position
      // must not appear twice.
      if (r.callB != r.callA) scanned[r.callB.str()].push_back(static_cast<int16_t>(i));
    }
    EXPECT_EQ(CallsOf(store), scanned) << step;
    for (const auto& [call, positions] : scanned) {
      auto got = store.PositionsOf(call);
      EXPECT_EQ(std::vector<int16_t>(got.begin(), got.end()), positions) << step << " " << call;
    }
  };
  auto sked = [](const char* a, const char* b) {
    SkedRecord r;
    r.callA = a;
    r.callB = b;
    r.freq = "1296";
    return r;
  };
  const char* calls[] = {"K1", "W2", "DL3", "G4", "K1"};
  // K1 stands in the list twice, so n = 4 gives calls[4] with calls[29 % 5], K1 on both sides, and
  // so does every fifth record after it. 1200 records reach into the second bank.
  for (int n = 0; n < 1200; ++n) store.StoreAppend(sked(calls[n % 5], calls[(n * 7 + 1) % 5]));
  check("append");
  store.StorePut(3, sked("OH5", "OH5"));
  store.StorePut(1100, sked("K1", "ZZ9"));
  store.StorePut(1300, sked("NOT", "USED"));  // beyond the count: no call of the book
  check("put");
  EXPECT_TRUE(store.PositionsOf("USED").empty());
  store.StoreRemoveAt(0);
  store.StoreRemoveAt(998);  // across the first bank's end
  // The OH5 record was put at 3 and moved to 2 when position 0 was removed; the removal at 998
  // lies behind it and does not shift it.
  store.StoreRemoveAt(2);    // the record with both calls the same
  check("remove");
  EXPECT_TRUE(store.PositionsOf("OH5").empty());
  // ZZ9 was put at 1100 and stands at 1097 after three removals before it, so the cut at 600 takes
  // it away.
  store.StoreTruncate(600);
  check("truncate");
  EXPECT_TRUE(store.PositionsOf("ZZ9").empty());
  EXPECT_TRUE(store.FreqIs(5, "1296"));
  // The whole text has to match: neither a beginning of the frequency nor a longer one will do.
  EXPECT_FALSE(store.FreqIs(5, "129"));
  EXPECT_FALSE(store.FreqIs(5, "12960"));
  store.StoreClear();
  EXPECT_EQ(store.skedCount(), 0);
  EXPECT_TRUE(store.Calls().empty());
}

TEST(SkedStore, FrequencyDateIndexFollowsEveryChange) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  auto check = [&store](const char* step) {
    for (const char* freq : {"1296", "432", "10G", ""}) {
      std::vector<int16_t> expected;
      std::vector<int16_t> got;
      SkedRecord r;
      // A month's days 5 to 20, then the undated and the odd dates.
      for (int i = 0; i < store.skedCount(); ++i) {
        store.StoreGet(i, r);
        if (r.freq == freq && r.month == 3 && r.day >= 5 && r.day <= 20) expected.push_back(static_cast<int16_t>(i));
      }
      // AddWithFreqOn adds to what the vector already holds, so the three queries of this check
      // gather in got just as the three scans do in expected.
      store.AddWithFreqOn(freq, 3, 5, 20, got);
      for (int i = 0; i < store.skedCount(); ++i) {
        store.StoreGet(i, r);
        if (r.freq == freq && (r.month == 0 || r.day == 0)) expected.push_back(static_cast<int16_t>(i));
      }
      store.AddWithFreqOn(freq, SkedStore::Undated, 0, 0, got);
      for (int i = 0; i < store.skedCount(); ++i) {
        store.StoreGet(i, r);
        // A zero month or day makes a record undated even if its other half is out of range, so
        // the odd dates are sought only among those with both set.
        if (r.freq == freq && r.month != 0 && r.day != 0 && (r.month > 12 || r.day > 31))
          expected.push_back(static_cast<int16_t>(i));
      }
      store.AddWithFreqOn(freq, SkedStore::OddDate, 0, 0, got);
      std::sort(got.begin(), got.end());  // each day in store order, the days one after another
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(got, expected) << step << " " << freq;
    }
  };
  const char* freqs[] = {"1296", "432", "10G", ""};
  auto sked = [&freqs](int n) {
    SkedRecord r;
    r.callA = "K" + IntToText(n % 7);
    r.freq = freqs[n % 4];
    // Months run from 0 to 14 and days from 0 to 33, which supplies all three groups: n = 0 is
    // undated, n = 2 is the odd date 14/10 and n = 3 is 6/15.
    r.month = static_cast<uint8_t>(n * 7 % 15);
    r.day = static_cast<uint8_t>(n * 5 % 34);
    return r;
  };
  for (int n = 0; n < 2500; ++n) store.StoreAppend(sked(n));
  check("append");
  SkedRecord moved = sked(3);
  moved.month = 3;
  moved.day = 9;
  // Position 1 changes both keys at once, from 432 on 7/5 to the empty frequency on 3/9, and so
  // enters the range of days that check asks for.
  store.StorePut(1, moved);
  // This one goes from an odd date, month 13 and day 33, to an undated record on 1296.
  store.StorePut(1999, sked(0));
  check("put");
  store.StoreRemoveAt(0);
  store.StoreRemoveAt(998);
  check("remove");
  store.StoreTruncate(700);
  check("truncate");
  std::vector<int16_t> none;
  store.AddWithFreqOn("12960", 3, 1, 31, none);
  store.StoreClear();
  store.AddWithFreqOn("1296", 3, 1, 31, none);
  // One look covers both queries, since neither may add anything: "12960" is no frequency in the
  // store, and after the clear "1296" is none either.
  EXPECT_TRUE(none.empty());
}

TEST(SkedStore, IndexesBuiltLaterAreTheOnesTheChangesOneByOneMake) {
  HeadlessPlatform machine;
  SkedStore appended(machine), loaded(machine);
  ASSERT_TRUE(appended.StoreAllocate());
  ASSERT_TRUE(loaded.StoreAllocate());
  const char* freqs[] = {"1296", "432", "10G", ""};
  auto sked = [&freqs](int n) {
    SkedRecord r;
    r.callA = "K" + IntToText(n % 11);
    // Many distinct calls, some prefixes of others ("W6", "W61", "W613").
    r.callB = n % 5 == 0 ? r.callA.str() : (n % 9 == 0 ? std::string() : "W" + IntToText(n % 1013));
    r.freq = freqs[n % 4];
    r.month = static_cast<uint8_t>(n * 7 % 15);
    r.day = static_cast<uint8_t>(n * 5 % 34);
    return r;
  };
  // This must come before the appends; otherwise both stores would update their indexes record by
  // record and the comparison would prove nothing.
  loaded.IndexLater();
  // The last five go past the capacity, where both stores must refuse alike.
  for (int n = 0; n < StoreCapacity + 5; ++n) EXPECT_EQ(appended.StoreAppend(sked(n)), loaded.StoreAppend(sked(n))) << n;
  // Changes before the build, as a pass closing gaps or an aborted merge makes them.
  for (SkedStore* store : {&appended, &loaded}) {
    store->StorePut(40, sked(7));
    store->StoreRemoveAt(5);
    store->StoreTruncate(4990);
  }
  auto same = [&](const char* step) {
    ASSERT_EQ(loaded.skedCount(), appended.skedCount()) << step;
    EXPECT_EQ(CallsOf(loaded), CallsOf(appended)) << step;
    for (const char* freq : freqs) {
      for (int month = SkedStore::Undated; month <= SkedStore::OddDate; ++month) {
        std::vector<int16_t> a, b;
        appended.AddWithFreqOn(freq, month, 0, 31, a);
        loaded.AddWithFreqOn(freq, month, 0, 31, b);
        // Nothing is sorted here: the built index must give the positions in the same order too,
        // not merely the same set.
        EXPECT_EQ(a, b) << step << " " << freq << " " << month;
      }
    }
  };
  loaded.IndexIfDue();
  same("load");
  for (SkedStore* store : {&appended, &loaded}) {
    store->StoreRemoveAt(17);
    // An empty record takes position 3 out of its old calls and puts it among the undated ones
    // with no frequency.
    store->StorePut(3, SkedRecord{});
  }
  same("changed after the load");
  // Due again: the changes before the next build leave the indexes alone.
  loaded.IndexLater();
  for (SkedStore* store : {&appended, &loaded}) {
    store->StoreRemoveAt(2);
    store->StorePut(9, sked(11));
    store->StoreAppend(sked(12));
  }
  loaded.IndexIfDue();
  same("changed while due");
}

TEST(LineStore, CutsAt80AndGrowsPastItsNominalSize) {
  LineStore lines;
  std::string tooLong(100, 'x');
  lines.LinePut(0, tooLong);
  EXPECT_EQ(lines.LineGet(0), std::string(80, 'x'));
  lines.LinePut(LineStore::NominalLines + 10, "W9QXA,");
  // The count is the highest line put plus one, not the number of lines put: only two were, and
  // the ones between read as empty.
  EXPECT_EQ(lines.LineCount(), LineStore::NominalLines + 11);
  EXPECT_EQ(lines.LineGet(LineStore::NominalLines + 10), "W9QXA,");
  EXPECT_EQ(lines.LineGet(5), "");
  EXPECT_EQ(lines.LineGet(-1), "");
  EXPECT_EQ(lines.LineGet(99999), "");
  lines.LinePut(-1, "lost");
  lines.LineRelease();
  EXPECT_EQ(lines.LineCount(), 0);
}

}  // namespace
}  // namespace nuv
