// The chronological view's preparation, duplicate removal and the directory
// sort at full size, each beside a reference of the least work of its kind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "skeds/sked_store.h"
#include "support/temp_folder.h"
#include "utilities/chron_list.h"
#include "utilities/dedupe.h"
#include "utilities/dir_sort.h"

namespace nuv {
namespace {

constexpr int Stations = 2800;
constexpr int WorkedLines = 3000;
constexpr int DirLines = 2400;
constexpr Date Today{2026, 12, 21};

// Station n: a prefix, a digit and a three-letter suffix, all different.
std::string Call(int n) {
  static const char* const Prefixes[] = {"W", "K", "DL", "G", "JA", "VK", "SM", "OH", "PA", "ZS"};
  std::string call = Prefixes[n % 10];
  call += static_cast<char>('0' + (n / 10) % 10);
  int rest = n / 100;
  for (int i = 0; i < 3; ++i, rest /= 26) call += static_cast<char>('A' + rest % 26);
  return call;
}

// Longitudes spread round the globe, a few stations without one.
DirLongitudes Longitudes() {
  DirLongitudes table;
  for (int n = 0; n < Stations; ++n)
    table.entries.push_back({Call(n), n % 97 == 0 ? 1000.0 : (n * 37 % 360) - 179.5});
  return table;
}

std::vector<std::string> WorkedCalls() {
  std::vector<std::string> calls;
  for (int n = 0; n < WorkedLines; ++n) calls.push_back(Call(n * 7 % (Stations + 300)));
  return calls;
}

// A full book: dated skeds all over the year between stations of the
// directory (and some not in it), and one request in ten.
std::vector<SkedRecord> Book() {
  std::vector<SkedRecord> book;
  std::mt19937 random(7);
  for (int n = 0; n < StoreCapacity; ++n) {
    SkedRecord r;
    r.callA = Call(static_cast<int>(random() % (Stations + 100)));
    r.callB = Call(static_cast<int>(random() % (Stations + 100)));
    if (n % 10 != 0) {
      r.month = static_cast<uint8_t>(random() % 12 + 1);
      r.day = static_cast<uint8_t>(random() % 28 + 1);
      r.hour = static_cast<uint8_t>(random() % 24);
      r.minute = static_cast<uint8_t>(random() % 60);
      r.freq = "1296";
    }
    r.notes = "TNX QSO";
    book.push_back(r);
  }
  return book;
}

void BM_ChronPreparation(benchmark::State& state) {
  const std::vector<SkedRecord> book = Book();
  const DirLongitudes table = Longitudes();
  const std::vector<std::string> worked = WorkedCalls();
  for (auto _ : state) {
    std::vector<ChronSked> skeds = EliminateRequests(book, Today);
    std::vector<std::string> notInDir = OrientSkeds(skeds, table);
    MarkSkeds(skeds, worked);
    SortByKey(skeds);
    benchmark::DoNotOptimize(skeds.data());
    benchmark::DoNotOptimize(notInDir.data());
  }
  state.SetItemsProcessed(state.iterations() * StoreCapacity);
}
BENCHMARK(BM_ChronPreparation)->Unit(benchmark::kMillisecond);

// The preparation's parts, to see where the time goes.
void BM_ChronSortOnly(benchmark::State& state) {
  const std::vector<ChronSked> prepared = EliminateRequests(Book(), Today);
  for (auto _ : state) {
    std::vector<ChronSked> skeds = prepared;
    SortByKey(skeds);
    benchmark::DoNotOptimize(skeds.data());
  }
}
BENCHMARK(BM_ChronSortOnly)->Unit(benchmark::kMillisecond);

void BM_ChronOrientAndMarkOnly(benchmark::State& state) {
  const std::vector<ChronSked> prepared = EliminateRequests(Book(), Today);
  const DirLongitudes table = Longitudes();
  const std::vector<std::string> worked = WorkedCalls();
  for (auto _ : state) {
    std::vector<ChronSked> skeds = prepared;
    OrientSkeds(skeds, table);
    MarkSkeds(skeds, worked);
    benchmark::DoNotOptimize(skeds.data());
  }
}
BENCHMARK(BM_ChronOrientAndMarkOnly)->Unit(benchmark::kMillisecond);

// Reference: the same skeds copied and put in order by a library sort.
void BM_ChronReferenceCopyAndSort(benchmark::State& state) {
  const std::vector<ChronSked> prepared = EliminateRequests(Book(), Today);
  for (auto _ : state) {
    std::vector<ChronSked> skeds = prepared;
    std::stable_sort(skeds.begin(), skeds.end(), [](const ChronSked& a, const ChronSked& b) { return a.key < b.key; });
    benchmark::DoNotOptimize(skeds.data());
  }
}
BENCHMARK(BM_ChronReferenceCopyAndSort)->Unit(benchmark::kMillisecond);

// The two reports and the two files read, as the view makes them.
void BM_ChronFiles(benchmark::State& state) {
  test::TempFolder folder;
  {
    TextWriter dir = CreateAnew("DIR.NUV", "Bench");
    for (int n = 0; n < Stations; ++n) dir.WriteLine(Call(n) + ",42.52 N,70.96 W,Joe,432 SSB,,,");
    dir.Close();
    TextWriter worked = CreateAnew("MYQSOS.NUV", "Bench");
    for (const std::string& call : WorkedCalls()) worked.WriteLine(call + ",FN42,R");
    worked.Close();
  }
  std::vector<ChronSked> skeds = EliminateRequests(Book(), Today);
  for (auto _ : state) {
    DirLongitudes table;
    DirLoadLongitudes(table);
    std::vector<std::string> worked = ReadWorkedCalls();
    WriteDirInfo({"K9MISS"}, Today, table.modified);
    WriteChronFile(skeds);
    benchmark::DoNotOptimize(worked.data());
  }
}
BENCHMARK(BM_ChronFiles)->Unit(benchmark::kMillisecond);

// A book of 5000 with 2000 requests among 300 pairs of stations.
void FillDedupeBook(SkedStore& store) {
  store.StoreClear();
  std::mt19937 random(11);
  for (int n = 0; n < StoreCapacity; ++n) {
    SkedRecord r;
    if (n % 5 < 2) {
      int pair = static_cast<int>(random() % 300);
      r.callA = Call(pair);
      r.callB = Call(pair + 1000);
      if (random() % 2 == 0) std::swap(r.callA, r.callB);
    } else {
      r.callA = Call(static_cast<int>(random() % Stations));
      r.callB = Call(static_cast<int>(random() % Stations));
      r.month = 5;
      r.day = 12;
      r.freq = "144";
    }
    store.StoreAppend(r);
  }
}

void BM_RemoveDuplicates(benchmark::State& state) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  store.StoreAllocate();
  int removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillDedupeBook(store);
    state.ResumeTiming();
    removed = RemoveRepeatedRequests(store, [](int, int, int) {});
    store.IndexIfDue();  // with the indexes built anew, as the next look builds them
    benchmark::DoNotOptimize(store.skedCount());
  }
  state.counters["removed"] = removed;
}
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond);

// Reference: one pass that reads every sked and puts it back.
void BM_RemoveDuplicatesReferencePass(benchmark::State& state) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  store.StoreAllocate();
  FillDedupeBook(store);
  SkedRecord sked;
  for (auto _ : state) {
    for (int n = 0; n < store.skedCount(); ++n) {
      store.StoreGet(n, sked);
      store.StorePut(n, sked);
    }
    benchmark::DoNotOptimize(sked);
  }
}
BENCHMARK(BM_RemoveDuplicatesReferencePass)->Unit(benchmark::kMillisecond);

std::vector<std::string> DirectoryLines(bool reversed) {
  std::vector<std::string> lines;
  for (int n = 0; n < DirLines; ++n) lines.push_back(Call(n) + ",42.52 N,70.96 W,Joe,432 SSB,,,");
  if (reversed) std::sort(lines.rbegin(), lines.rend());
  else std::shuffle(lines.begin(), lines.end(), std::mt19937(3));
  return lines;
}

void BM_DirSort(benchmark::State& state) {
  const std::vector<std::string> source = DirectoryLines(state.range(0) != 0);
  LineStore lines;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> keys;
    for (int n = 0; n < DirLines; ++n) {
      lines.LinePut(n, source[static_cast<std::size_t>(n)]);
      keys.push_back(DirSortKey(source[static_cast<std::size_t>(n)]));
    }
    state.ResumeTiming();
    ExchangeSortLines(lines, keys, [](int) {});
    benchmark::DoNotOptimize(keys.data());
  }
}
BENCHMARK(BM_DirSort)->Arg(0)->Arg(1)->ArgName("reversed")->Unit(benchmark::kMillisecond);

// Reference: the same lines sorted by their keys with a library sort.
void BM_DirSortReference(benchmark::State& state) {
  const std::vector<std::string> source = DirectoryLines(false);
  for (auto _ : state) {
    std::vector<std::string> lines = source;
    std::sort(lines.begin(), lines.end(),
              [](const std::string& a, const std::string& b) { return DirSortKey(a) < DirSortKey(b); });
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_DirSortReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nuv
