// The common window at full size (100 lines in each sked window for the taken
// marks) beside its reference, the 82 pointings of its 41 rows alone; and the
// whole Alt+F1 round from the sked line to the drawn screen and back on Esc.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "platform/headless/headless_platform.h"
#include "screen/common_window_screen.h"
#include "screen/console.h"
#include "skeds/sked_record.h"
#include "sky/common_window.h"
#include "sky/moon.h"

namespace nuv {
namespace {

const CommonStation StationA{"W1AW", 42.520833, 70.958333};
const CommonStation StationB{"PA0XYZ", 52.0, -5.0};

// A full window's keys, one sked every few hours around the day of the sked.
std::vector<double> FullWindowKeys(int day, int offsetMinutes) {
  std::vector<double> keys;
  for (int i = 0; i < 100; ++i)
    keys.push_back(DayNumber(2026, 6, day) - 2 + (i * 73 + offsetMinutes) / 1440.0);
  return keys;
}

void BM_CommonWindowCalc(benchmark::State& state) {
  CommonTable table;
  int day = 1;
  std::vector<std::vector<double>> upper, lower;
  for (int d = 1; d <= 28; ++d) {
    upper.push_back(FullWindowKeys(d, 0));
    lower.push_back(FullWindowKeys(d, 37));
  }
  for (auto _ : state) {
    CommonWindowCalc(table, StationA, StationB, 2026, 6, day, 12, 15, upper[static_cast<std::size_t>(day - 1)],
                     lower[static_cast<std::size_t>(day - 1)]);
    benchmark::DoNotOptimize(table);
    day = day % 28 + 1;  // a month of skeds, so the rises and sets fall everywhere in the span
  }
}
BENCHMARK(BM_CommonWindowCalc)->Unit(benchmark::kMicrosecond);

// Reference: the two stations' pointing for 41 half hours, nothing else.
void BM_CommonWindowRowsReference(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    for (int row = 0; row < CommonRowCount; ++row) {
      int hour = 2 + row / 2, minute = row % 2 * 30;
      benchmark::DoNotOptimize(MoonPointing(StationA.latitude, StationA.longitude, 2026, 6, day, hour % 24, minute, 0));
      benchmark::DoNotOptimize(MoonPointing(StationB.latitude, StationB.longitude, 2026, 6, day, hour % 24, minute, 0));
    }
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_CommonWindowRowsReference)->Unit(benchmark::kMicrosecond);

// Alt+F1 to Esc: keys of both windows, the table, the drawing, the save and restore of the screen.
void BM_OpenCommonWindow(benchmark::State& state) {
  HeadlessPlatform machine;
  machine.today = {2026, 6, 1};
  Console console(machine.platform());
  DirEntry a, b;
  a.call = "W1AW";
  a.latText = "42.52 N";
  a.lonText = "70.96 W";
  a.locator = "FN42MM";
  b.call = "PA0XYZ";
  b.latText = "52.00 N";
  b.lonText = "5.00 E";
  b.locator = "JO22AA";
  SkedLine sked = BlankLine();
  sked.callA = "W1AW";
  sked.callB = "PA0XYZ";
  sked.month = "06";
  sked.day = "15";
  sked.time = "1215";
  std::vector<SkedLine> upper(100, sked), lower(100, sked);
  for (int i = 0; i < 100; ++i) {
    int minutes = i * 73;
    upper[static_cast<std::size_t>(i)].day = PadLeft(IntToText(10 + minutes / 1440), '0', 2);
    upper[static_cast<std::size_t>(i)].time =
        PadLeft(IntToText(minutes % 1440 / 60), '0', 2) + PadLeft(IntToText(minutes % 60), '0', 2);
    lower[static_cast<std::size_t>(i)] = upper[static_cast<std::size_t>(i)];
  }
  for (auto _ : state) {
    machine.keys = {KeyPress{27, 1, false}};
    OpenCommonWindow(console, sked, a, b, upper, lower, machine);
  }
}
BENCHMARK(BM_OpenCommonWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuv
