// Building the whole main screen beside the plainest full-screen draw (every
// cell written once), and one sked line drawn into the upper window.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_platform.h"
#include "screen/main_screen.h"

namespace nuv {
namespace {

void BM_BuildMainScreen(benchmark::State& state) {
  HeadlessPlatform machine;
  Console console{machine.platform()};
  Settings settings;
  settings.upperWindowLines = static_cast<uint8_t>(state.range(0));
  MainScreen screen{console, settings};
  for (auto _ : state) {
    screen.BuildMainScreen(4999, false);
    benchmark::DoNotOptimize(machine.platform().video.cells.data());
  }
}
BENCHMARK(BM_BuildMainScreen)->Arg(5)->Arg(10)->Arg(14);

// Reference: every cell of the screen written once.
void BM_FillWholeScreen(benchmark::State& state) {
  HeadlessPlatform machine;
  Console console{machine.platform()};
  uint8_t attr = 0x17;
  for (auto _ : state) {
    console.SetWindow(1, 1, ScreenColumns, ScreenRows);
    console.FillActiveWindow(' ', attr);
    attr ^= 0x01;
    benchmark::DoNotOptimize(machine.platform().video.cells.data());
  }
}
BENCHMARK(BM_FillWholeScreen);

void BM_ShowSkedLine(benchmark::State& state) {
  HeadlessPlatform machine;
  Console console{machine.platform()};
  Settings settings;
  MainScreen screen{console, settings};
  screen.BuildMainScreen(4999, false);
  SkedLine line;
  line.callA = "W1AAA";
  line.callB = "K2BBB";
  line.month = "03";
  line.day = "05";
  line.time = "1400";
  line.freq = "144";
  line.notes = "SSB";
  for (auto _ : state) {
    screen.ShowSkedLine(WhichWindow::Upper, LinePlacement::AddedAtBottom, line, true, false);
    benchmark::DoNotOptimize(machine.platform().video.cells.data());
  }
}
BENCHMARK(BM_ShowSkedLine);

}  // namespace
}  // namespace nuv
