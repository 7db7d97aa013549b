// The precise ephemeris: the figures of one sked pair and the precise common
// window (41 rows, two stations, moon events), each beside a floor measured in
// the same run: the bare Moon place of one instant (one eraMoon98 call), the
// net's own pointing texts of one station, and the net's own common window.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <vector>

#include "sky/common_window.h"
#include "sky/eme_details.h"
#include "sky/moon.h"

namespace nuv {
namespace {

const CommonStation StationA{"W1AW", 42.520833, 70.958333};
const CommonStation StationB{"PA0XYZ", 52.0, -5.0};
const GroundStation GroundA{StationA.latitude, StationA.longitude};
const GroundStation GroundB{StationB.latitude, StationB.longitude};

void BM_FloorMoon98(benchmark::State& state) {
  double pv[2][3];
  int minute = 0;
  for (auto _ : state) {
    eraMoon98(2461000.5, minute / 1440.0, pv);
    benchmark::DoNotOptimize(pv);
    minute = (minute + 1) % 1440;
  }
}
BENCHMARK(BM_FloorMoon98);

void BM_FloorSpecifiedMoonPointing(benchmark::State& state) {
  int minute = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MoonPointing(42.520833, 70.958333, 2026, 12, 21, 14, minute, 0));
    minute = (minute + 1) % 60;
  }
}
BENCHMARK(BM_FloorSpecifiedMoonPointing);

// From the sked's texts to every figure of the pair, as a screen would ask for them.
void BM_EmeDetailsOfOneSkedPair(benchmark::State& state) {
  int minute = 0;
  for (auto _ : state) {
    SkedFrequency frequency = ChooseSkedFrequency("10G", "", "");
    benchmark::DoNotOptimize(EmeDetailsAt(GroundA, GroundB, {2026, 12, 21, 14, minute, 0}, frequency));
    minute = (minute + 1) % 60;
  }
}
BENCHMARK(BM_EmeDetailsOfOneSkedPair);

std::vector<double> Keys(int offsetMinutes) {
  std::vector<double> keys;
  for (int i = 0; i < 100; ++i) keys.push_back(DayNumber(2026, 6, 1) - 2 + (i * 73 + offsetMinutes) / 1440.0);
  return keys;
}

// Days through a month: each has its own rises and sets to search.
void BM_PreciseCommonWindowCalc(benchmark::State& state) {
  PreciseCommonTable table;
  std::vector<double> upper = Keys(0), lower = Keys(37);
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        PreciseCommonWindowCalc(table, {StationA.call, GroundA}, {StationB.call, GroundB}, 2026, 6, day, 12, 15, upper, lower));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_PreciseCommonWindowCalc)->Unit(benchmark::kMicrosecond);

void BM_FloorSpecifiedCommonWindowCalc(benchmark::State& state) {
  CommonTable table;
  std::vector<double> upper = Keys(0), lower = Keys(37);
  int day = 1;
  for (auto _ : state) {
    CommonWindowCalc(table, StationA, StationB, 2026, 6, day, 12, 15, upper, lower);
    benchmark::DoNotOptimize(table);
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_FloorSpecifiedCommonWindowCalc)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuv
