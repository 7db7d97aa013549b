// The sky figures and directory work of one highlighted sked line, at full
// size (2800 stations, a worked list of 3000 lines), each beside a reference:
// the pointing beside the bare figures without texts, the lookups beside
// reading the same files line by line, the rewrite beside writing the same bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/files.h"
#include "skeds/directory.h"
#include "sky/moon.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

constexpr int Stations = 2800;
constexpr int WorkedLines = 3000;

std::string StationCall(int i) { return "ST" + std::to_string(i); }

// A fresh folder holding a full directory and worked list for one benchmark.
class FullNet {
 public:
  FullNet() {
    std::ofstream directory("DIR.NUV", std::ios::binary);
    for (int i = 1; i <= Stations; ++i)
      directory << StationCall(i) << ",42.52 N,70.96 W,Name" << i << ",432 SSB,2m,EME,\r\n";
    std::ofstream worked("MYQSOS.NUV", std::ios::binary);
    for (int i = 1; i <= WorkedLines; ++i) worked << "WK" << i << ",FN" << (i % 100) << ",R\r\n";
  }

 private:
  test::TempFolder folder_;
};

void BM_MoonPointing(benchmark::State& state) {
  int minute = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MoonPointing(42.520833, 70.958333, 2026, 12, 21, 14, minute, 0));
    minute = (minute + 1) % 60;
  }
}
BENCHMARK(BM_MoonPointing);

void BM_ReferenceMoonFiguresWithoutTexts(benchmark::State& state) {
  int minute = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MoonPointingFigures(42.520833, 70.958333, 2026, 12, 21, 14, minute, 0));
    minute = (minute + 1) % 60;
  }
}
BENCHMARK(BM_ReferenceMoonFiguresWithoutTexts);

// The last station: the scan passes every line before it.
void LookupLast(benchmark::State& state, bool cached) {
  FullNet net;
  Directory directory;
  if (cached) {
    directory.DirCacheInit();
    directory.DirCacheLoad();
  }
  for (auto _ : state) {
    DirEntry entry;
    entry.call = StationCall(Stations);
    directory.DirLookup(entry);
    benchmark::DoNotOptimize(entry);
  }
}
void BM_DirLookupCached(benchmark::State& state) { LookupLast(state, true); }
void BM_DirLookupUncached(benchmark::State& state) { LookupLast(state, false); }
BENCHMARK(BM_DirLookupCached);
BENCHMARK(BM_DirLookupUncached);

void BM_ReferenceReadDirAndWorkedLines(benchmark::State& state) {
  FullNet net;
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const char* name : {"DIR.NUV", "MYQSOS.NUV"}) {
      auto reader = OpenForReading(name, "Bench");
      while (!reader->AtEnd()) bytes += reader->ReadLine(255).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReferenceReadDirAndWorkedLines);

// A save of the middle station; with the cache in use the cache is rebuilt too.
void SaveMiddle(benchmark::State& state, bool cached) {
  FullNet net;
  Directory directory;
  if (cached) {
    directory.DirCacheInit();
    directory.DirCacheLoad();
  }
  DirEntry entry;
  entry.call = StationCall(Stations / 2);
  directory.DirLookup(entry);
  for (auto _ : state) directory.DirWrite(entry, DirWriteMode::Save);
}
void BM_DirWriteCached(benchmark::State& state) { SaveMiddle(state, true); }
void BM_DirWriteUncached(benchmark::State& state) { SaveMiddle(state, false); }
BENCHMARK(BM_DirWriteCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirWriteUncached)->Unit(benchmark::kMillisecond);

void BM_ReferenceWriteSameBytes(benchmark::State& state) {
  FullNet net;
  std::string lines[Stations];
  for (int i = 0; i < Stations; ++i) lines[i] = StationCall(i + 1) + ",42.52 N,70.96 W,Name,432 SSB,2m,EME,";
  for (auto _ : state) {
    TextWriter out = CreateAnew("COPY.NUV", "Bench");
    for (const std::string& line : lines) out.WriteLine(line);
    out.Close();
  }
}
BENCHMARK(BM_ReferenceWriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nuv
