// Filling the directory cache at start-up at full capacity: 2800 stations and
// a worked list of 3000 lines, as the start-up benchmark's net has them.
// Beside it, in the same run, the floor: the same two files read line by line
// as views, nothing kept.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "platform/files.h"
#include "skeds/directory.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using bench::StationCall;

struct DirectoryNet {
  DirectoryNet() {
    std::vector<std::string> directory;
    for (int i = 0; i < 2800; ++i) directory.push_back(StationCall(i) + ",42.36 N,71.06 W,Alan,8x28el,1kW,432 EME,");
    std::vector<std::string> worked;
    for (int i = 0; i < 3000; ++i) worked.push_back(StationCall(i % 2800) + ",JO99,R");
    test::TempFolder::WriteFile("DIR.NUV", test::CrLfLines(directory));
    test::TempFolder::WriteFile("MYQSOS.NUV", test::CrLfLines(worked));
  }
  test::TempFolder folder;
};

// A directory made anew each time, as at start-up: no memory of an earlier load.
void BM_DirCacheLoad(benchmark::State& state) {
  DirectoryNet net;
  for (auto _ : state) {
    Directory directory;
    directory.DirCacheLoad();
    benchmark::DoNotOptimize(directory);
  }
}
BENCHMARK(BM_DirCacheLoad)->Unit(benchmark::kMicrosecond);

// Floor: both files read line by line, as the cache's load must at least.
void BM_FloorReadDirectoryAndWorked(benchmark::State& state) {
  DirectoryNet net;
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const char* name : {"MYQSOS.NUV", "DIR.NUV"}) {
      auto reader = OpenForReading(name, "bench");
      while (reader && !reader->AtEnd()) bytes += reader->ReadLineView(80).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_FloorReadDirectoryAndWorked)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuv
