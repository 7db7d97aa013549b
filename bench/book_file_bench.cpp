// The book file at full capacity beside a plain line-by-line read or write of
// the same bytes, and the list operations at their nominal sizes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "common/helpers.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"
#include "skeds/call_index.h"
#include "skeds/freq_list.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

// A full book of typical lines: dated skeds with pass marks and notes, and
// some requests.
std::vector<std::string> BookLines() {
  std::vector<std::string> lines;
  for (int n = 0; n < StoreCapacity; ++n) {
    auto [a, b] = bench::NetPair(n);
    bool request = n % 10 == 0;
    std::string month = request ? "" : PadLeft(IntToText(n % 12 + 1), '0', 2);
    std::string day = request ? "" : PadLeft(IntToText(n % 28 + 1), '0', 2);
    std::string time = request ? "" : PadLeft(IntToText(n % 24), '0', 2) + PadLeft(IntToText(n % 60), '0', 2);
    lines.push_back(a + "," + b + "," + month + "," + day + "," + time + ",1296," + (n % 3 == 0 ? "P" : "") + ",," +
                    "TNX QSO " + IntToText(n) + ",1570075764,");
  }
  return lines;
}

void WriteBook(const std::vector<std::string>& lines) {
  TextWriter writer = CreateAnew("VHFSCHED.NUV", "Bench");
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Close();
}

void BM_BookLoad(benchmark::State& state) {
  test::TempFolder folder;
  HeadlessPlatform machine;
  SkedStore store(machine);
  store.StoreAllocate();
  WriteBook(BookLines());
  for (auto _ : state) {
    SkedFileLoad(store, "VHFSCHED.NUV", machine);
    store.IndexIfDue();  // the load with its indexes, as the first look after it has them
    benchmark::DoNotOptimize(store.skedCount());
  }
  state.SetItemsProcessed(state.iterations() * StoreCapacity);
}
BENCHMARK(BM_BookLoad)->Unit(benchmark::kMillisecond);

// The first load of a start-up: the working copy as start-up has just
// written it, from memory, without its indexes (built once the screen is up).
void BM_BookLoadFromWorkingCopy(benchmark::State& state) {
  test::TempFolder folder;
  HeadlessPlatform machine;
  SkedStore store(machine);
  store.StoreAllocate();
  WriteBook(BookLines());
  const std::string working = *SkedFileBackup("VHFSCHED.NUV").workingCopy;
  for (auto _ : state) {
    state.PauseTiming();
    std::string copy = working;
    state.ResumeTiming();
    SkedFileLoad(store, "VHFSCHED.NUV", machine, std::move(copy));
    benchmark::DoNotOptimize(store.skedCount());
  }
  state.SetItemsProcessed(state.iterations() * StoreCapacity);
}
BENCHMARK(BM_BookLoadFromWorkingCopy)->Unit(benchmark::kMicrosecond);

void BM_BookLoadReference(benchmark::State& state) {
  test::TempFolder folder;
  WriteBook(BookLines());
  for (auto _ : state) {
    auto reader = OpenForReading("VHFSCHED.NUV", "Bench");
    std::size_t bytes = 0;
    while (!reader->AtEnd()) bytes += reader->ReadLine(SkedLineLimit).size();
    reader->Close();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * StoreCapacity);
}
BENCHMARK(BM_BookLoadReference)->Unit(benchmark::kMillisecond);

void BM_BookSave(benchmark::State& state) {
  test::TempFolder folder;
  HeadlessPlatform machine;
  SkedStore store(machine);
  store.StoreAllocate();
  WriteBook(BookLines());
  SkedFileLoad(store, "VHFSCHED.NUV", machine);
  for (auto _ : state) SkedFileSave(store, "VHFSCHED.NUV");
  state.SetItemsProcessed(state.iterations() * StoreCapacity);
}
BENCHMARK(BM_BookSave)->Unit(benchmark::kMillisecond);

void BM_BookSaveReference(benchmark::State& state) {
  test::TempFolder folder;
  std::vector<std::string> lines = BookLines();
  for (auto _ : state) WriteBook(lines);
  state.SetItemsProcessed(state.iterations() * StoreCapacity);
}
BENCHMARK(BM_BookSaveReference)->Unit(benchmark::kMillisecond);

void BM_ParseSkedLine(benchmark::State& state) {
  HeadlessPlatform machine;
  std::vector<std::string> lines = BookLines();
  std::size_t n = 0;
  for (auto _ : state) {
    SkedRecord record = ParseSkedLine(lines[n], machine);
    benchmark::DoNotOptimize(record);
    n = (n + 1) % lines.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseSkedLine);

// Insertion into a 500-call index, its rewrite of "INDEX.NUV" included; the
// call is taken out again outside the timing.
void BM_IndexInsert(benchmark::State& state) {
  test::TempFolder folder;
  {
    TextWriter writer = CreateAnew(IndexFileName, "Bench");
    for (int n = 0; n < CallIndex::NominalCapacity; ++n) writer.WriteLine("K" + PadLeft(IntToText(n * 2), '0', 4));
    writer.Close();
  }
  CallIndex index;
  index.IndexLoad();
  for (auto _ : state) {
    index.IndexInsert("K0501");
    state.PauseTiming();
    index.IndexDelete("K0501");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IndexInsert)->Unit(benchmark::kMicrosecond);

// An update of one entry of a 500-entry list and the re-sort that follows.
void BM_FreqStore(benchmark::State& state) {
  test::TempFolder folder;
  {
    TextWriter writer = CreateAnew(FreqFileName, "Bench");
    for (int n = 0; n < FreqList::NominalCapacity; ++n)
      writer.WriteLine("C" + IntToText(n) + "," + IntToText((n * 7919) % 10000) + ",");
    writer.Close();
  }
  FreqList list;
  list.FreqLoad();
  int n = 0;
  for (auto _ : state) {
    list.FreqStore(250, "W9QXA", (n++ % 2) == 0 ? "1296" : "144", false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FreqStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuv
