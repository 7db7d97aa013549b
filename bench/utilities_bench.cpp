// The merge and the purge at the sizes the book reaches, beside a plain read
// of the same lines and a plain walk over the store.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_fixtures.h"
#include "common/helpers.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "screen/console.h"
#include "screen/dialogs.h"
#include "skeds/book_file.h"
#include "skeds/sked_window.h"
#include "sky/moon.h"
#include "support/temp_folder.h"
#include "utilities/purge.h"
#include "utilities/save_merge.h"

namespace nuv {
namespace {

// Sked n of a net of sixteen stations, or of one pair alone.
SkedRecord NetSked(int n, bool onePair) {
  SkedRecord r;
  auto [a, b] = bench::NetPair(onePair ? 0 : n);
  r.callA = a;
  r.callB = b;
  if (r.callA == r.callB) r.callB = "W9QXZ";
  r.month = static_cast<uint8_t>(n % 12 + 1);
  r.day = static_cast<uint8_t>(n % 28 + 1);
  r.hour = static_cast<uint8_t>(n % 24);
  r.minute = static_cast<uint8_t>(n % 60);
  r.freq = "1296";
  r.passA = n % 3 == 0 ? 'P' : 0;
  r.notes = "TNX QSO " + IntToText(n);
  r.stamp = 1570075764;
  return r;
}

// 2500 stored skeds and a 2500-line file: its first half the stored skeds
// seen from the partner's side, its second half new skeds.
struct MergeSetUp {
  explicit MergeSetUp(bool onePair) : store(machine.platform().memory) {
    store.StoreAllocate();
    TextWriter file = CreateAnew("OTHER.NUV", "bench");
    for (int n = 0; n < 2500; ++n) {
      store.StoreAppend(NetSked(n, onePair));
      SkedRecord line = NetSked(n < 1250 ? n : n + 10000, onePair);
      if (n < 1250) {
        std::swap(line.callA, line.callB);
        std::swap(line.passA, line.passB);
      }
      file.WriteLine(FormatSkedLine(line));
    }
    file.Close();
  }
  test::TempFolder folder;  // the merge reads its file from the current folder
  HeadlessPlatform machine;
  SkedStore store;
};

void MergeFile(benchmark::State& state, bool onePair) {
  MergeSetUp setUp(onePair);
  for (auto _ : state) {
    setUp.store.StoreTruncate(2500);
    auto file = OpenForReading("OTHER.NUV", "bench");
    MergeOutcome outcome = MergeSkedLines(setUp.store, *file, setUp.machine);
    benchmark::DoNotOptimize(outcome);
    if (setUp.store.skedCount() != 3750) state.SkipWithError("unexpected merge result");
  }
}

void BM_MergeFile2500Into2500(benchmark::State& state) { MergeFile(state, false); }
BENCHMARK(BM_MergeFile2500Into2500)->Unit(benchmark::kMillisecond);

// Every sked of one pair: each line meets every stored sked, as in a walk over the whole book.
void BM_MergeFile2500Into2500OnePair(benchmark::State& state) { MergeFile(state, true); }
BENCHMARK(BM_MergeFile2500Into2500OnePair)->Unit(benchmark::kMillisecond);

// Reference: reading and parsing the same file, nothing compared or stored.
void BM_ReadMergeFileReference(benchmark::State& state) {
  MergeSetUp setUp(false);
  for (auto _ : state) {
    auto file = OpenForReading("OTHER.NUV", "bench");
    while (!file->AtEnd()) benchmark::DoNotOptimize(ParseSkedLine(file->ReadLine(SkedLineLimit), setUp.machine));
  }
}
BENCHMARK(BM_ReadMergeFileReference)->Unit(benchmark::kMillisecond);

// 5000 skeds of which every second one lies before the cut.
struct PurgeSetUp {
  PurgeSetUp() : store(machine.platform().memory) {
    store.StoreAllocate();
    for (int n = 0; n < StoreCapacity; ++n) {
      SkedRecord r = NetSked(n, false);
      r.month = n % 2 == 0 ? 3 : 9;
      records.push_back(r);
    }
  }
  void Fill() {
    store.StoreClear();
    for (const SkedRecord& r : records) store.StoreAppend(r);
  }
  HeadlessPlatform machine;
  SkedStore store;
  std::vector<SkedRecord> records;
  const Date today{2026, 7, 1};
  const double cut = DayNumber(2026, 6, 30) + DayFraction(23, 59, 59);
};

void BM_PurgeHalfOf5000(benchmark::State& state) {
  PurgeSetUp setUp;
  Console console(setUp.machine.platform());
  for (auto _ : state) {
    state.PauseTiming();
    setUp.Fill();
    state.ResumeTiming();
    int removed = PurgeSkedsBefore(setUp.store, setUp.cut, setUp.today, [&console](int percent) {
      ShowBoxText(console, 10, 17, "Progress : " + IntToText(percent) + "% Complete.");
    });
    setUp.store.IndexIfDue();  // with the indexes built anew, as the next look builds them
    if (removed != StoreCapacity / 2) state.SkipWithError("unexpected purge result");
  }
}
BENCHMARK(BM_PurgeHalfOf5000)->Unit(benchmark::kMillisecond);

// Reference: the same purge removing each old sked where it stands, moving
// the rest of the book down once per removal.
void BM_PurgeByRemovalReference(benchmark::State& state) {
  PurgeSetUp setUp;
  for (auto _ : state) {
    state.PauseTiming();
    setUp.Fill();
    state.ResumeTiming();
    SkedRecord record;
    for (int i = 0; i < setUp.store.skedCount();) {
      setUp.store.StoreGet(i, record);
      if (SkedDateKeyAtMonthEnd(RecordToLine(record, -1), setUp.today) < setUp.cut)
        setUp.store.StoreRemoveAt(i);
      else
        ++i;
    }
  }
}
BENCHMARK(BM_PurgeByRemovalReference)->Unit(benchmark::kMillisecond);

// Reference: one walk over the full store, each record read and keyed.
void BM_StoreWalkReference(benchmark::State& state) {
  PurgeSetUp setUp;
  setUp.Fill();
  for (auto _ : state) {
    SkedRecord record;
    double sum = 0;
    for (int n = 0; n < setUp.store.skedCount(); ++n) {
      setUp.store.StoreGet(n, record);
      sum += SkedDateKeyAtMonthEnd(RecordToLine(record, -1), setUp.today);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreWalkReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nuv
