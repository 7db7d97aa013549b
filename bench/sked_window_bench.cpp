// The windows and the call search on a full book: 5000 skeds, 99 of them for
// one station, beside a copy of every record out of the store.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "common/helpers.h"
#include "control/command_loop.h"
#include "control/line_entry.h"
#include "skeds/directory.h"
#include "skeds/freq_list.h"
#include "platform/key_names.h"
#include "control/call_search.h"
#include "skeds/sked_window.h"
#include "control/window_fixture.h"

namespace nuv {
namespace {

constexpr std::string_view Big = "SM5BIG";

using bench::StationCall;

// 99 skeds of the big station spread through the book, the rest among 800 others.
struct FullBook : test::WindowFixture {
  FullBook() {
    std::mt19937 random(7);
    for (int i = 0; i < StoreCapacity; ++i) {
      int month = static_cast<int>(random() % 13);
      int day = 1 + static_cast<int>(random() % 28);
      int hour = static_cast<int>(random() % 24);
      int minute = static_cast<int>(random() % 60);
      std::string a = StationCall(static_cast<int>(random() % 800));
      std::string b = StationCall(static_cast<int>(random() % 800));
      if (i % 50 == 7 && i / 50 < 99) (i % 100 == 7 ? a : b) = std::string(Big);
      SkedRecord r = test::Sked(a, b, month, day, hour, minute, "1296", i % 3 ? 'P' : 0);
      r.notes = "NOTES OF A FULL LENGTH SKED";
      Add(r);
    }
  }
};

FullBook& Book() {
  static FullBook book;
  return book;
}

void BM_CopyEveryRecord(benchmark::State& state) { bench::CopyEveryRecord(state, Book().store); }
BENCHMARK(BM_CopyEveryRecord)->Unit(benchmark::kMicrosecond);

void BM_FillSortOrient99(benchmark::State& state) {
  FullBook& f = Book();
  const Date today{2026, 12, 21};
  for (auto _ : state) {
    FillSkedWindow(f.windows.upper, WhichWindow::Upper, Big, f.store, f.windows.upper);
    SortWindow(f.windows.upper, WhichWindow::Upper, today);
    OrientWindow(f.windows.upper, Big);
    benchmark::DoNotOptimize(f.windows.upper.lines[0]);
  }
  if (f.windows.upper.lineCount != 100) state.SkipWithError("the big station should have 99 skeds");
}
BENCHMARK(BM_FillSortOrient99)->Unit(benchmark::kMicrosecond);

void BM_NextCall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(NextCall(Book().store, "SM"));
}
BENCHMARK(BM_NextCall)->Unit(benchmark::kMicrosecond);

void BM_PrevCall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PrevCall(Book().store, "SM"));
}
BENCHMARK(BM_PrevCall)->Unit(benchmark::kMicrosecond);

void BM_NextMatch(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(NextMatch(Book().store, "5B", "0000"));
}
BENCHMARK(BM_NextMatch)->Unit(benchmark::kMicrosecond);

void BM_PrevMatch(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PrevMatch(Book().store, "5B", "ZZZZ"));
}
BENCHMARK(BM_PrevMatch)->Unit(benchmark::kMicrosecond);

// One Up arrow at the Sort Call prompt: the scan, the window load and drawing,
// and the prompt's redraw before the next key.
void BM_SortCallUpArrowAtThePrompt(benchmark::State& state) {
  FullBook& f = Book();
  CallIndex index;
  CallSearch search{f.windows, f.store, index, f.screen};
  Directory directory;
  FreqList freqList;
  LineEntryEditor editor{f.console, f.settings, f.store, f.windows, directory, freqList, f.screen, f.machine};
  CommandPrompt prompt{f.windows, search, f.screen, f.settings, f.store, f.console, editor};
  prompt.sortCallMode = true;
  const auto up = ParseKeyScript("<Up>");
  const auto quit = ParseKeyScript("<A-x>");
  for (auto _ : state) {
    state.PauseTiming();
    search.sortPosition = "SM5BIF";  // the big station is next
    f.machine.keys.assign(up.begin(), up.end());
    f.machine.keys.insert(f.machine.keys.end(), quit.begin(), quit.end());
    f.keyboard.pictures.clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(prompt.CommandPass());
  }
  if (f.windows.currentCall != Big) state.SkipWithError("the step should find the big station");
}
BENCHMARK(BM_SortCallUpArrowAtThePrompt)->Unit(benchmark::kMicrosecond);

// One Up arrow on the whole program, driven only by its keys, is measured in
// program_key_bench.cpp (BM_KeyUpRollCall, BM_KeyUpSortCall).

}  // namespace
}  // namespace nuv
