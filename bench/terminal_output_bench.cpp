// Bytes sent to the terminal per frame against cells changed: one edited field,
// a redrawn sked window, a cursor step, a full repaint.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/terminal/screen_output.h"

namespace nuv {
namespace {

// A busy screen: every cell written, in the colours of the main screen.
VideoMemory BusyScreen() {
  VideoMemory video;
  const std::string line = "W1ABC   DL9XYZ  12/21 1430 144.300 O O TNX 73 \xf8\xc4\xc4\xc4 JO62QM FN42 -3.2dB ";
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      video.At(column, row) = {static_cast<uint8_t>(line[static_cast<std::size_t>(column - 1) % line.size()]),
                               static_cast<uint8_t>(row < 3 ? 0x71 : row % 2 ? 0x70 : 0x1E)};
    }
  }
  return video;
}

// Changes `cells` cells starting at (column, row), row after row, then renders.
void RenderAfterChange(benchmark::State& state, int cells, int column, int row, bool moveCursor) {
  VideoMemory now = BusyScreen();
  VideoMemory shown;
  RenderFull(now, shown, true);
  std::size_t bytes = 0;
  uint8_t toggle = 0;
  for (auto _ : state) {
    toggle ^= 1;
    for (int i = 0; i < cells; ++i) {
      int c = column + i, r = row;
      while (c > ScreenColumns) {
        c -= ScreenColumns;
        ++r;
      }
      Cell& cell = now.At(c, r);
      cell.ch = static_cast<uint8_t>(toggle ? 'X' : 'Y');
      cell.attr = toggle ? 0x1F : 0x70;
    }
    if (moveCursor) now.cursorColumn = toggle ? column : column + cells + 1;
    std::string frame = RenderChanges(now, shown, true);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["bytes_sent"] = static_cast<double>(bytes);
  state.counters["cells_changed"] = cells;
  state.counters["bytes_per_cell"] = cells ? static_cast<double>(bytes) / cells : 0.0;
}

void BM_FrameOneFieldChanged(benchmark::State& state) { RenderAfterChange(state, 6, 30, 8, true); }
BENCHMARK(BM_FrameOneFieldChanged);

void BM_FrameSkedWindowRedrawn(benchmark::State& state) { RenderAfterChange(state, 10 * ScreenColumns, 1, 4, false); }
BENCHMARK(BM_FrameSkedWindowRedrawn);

void BM_FrameCursorStepOnly(benchmark::State& state) { RenderAfterChange(state, 0, 30, 8, true); }
BENCHMARK(BM_FrameCursorStepOnly);

void BM_FrameFullRepaint(benchmark::State& state) {
  const VideoMemory now = BusyScreen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    VideoMemory shown;
    std::string frame = RenderFull(now, shown, true);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["bytes_sent"] = static_cast<double>(bytes);
  state.counters["cells_changed"] = ScreenColumns * ScreenRows;
  state.counters["bytes_per_cell"] = static_cast<double>(bytes) / (ScreenColumns * ScreenRows);
}
BENCHMARK(BM_FrameFullRepaint);

// Reference: comparing the two screens cell by cell, which every frame does.
void BM_CompareScreensReference(benchmark::State& state) {
  const VideoMemory a = BusyScreen();
  VideoMemory b = a;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b);
    int differing = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i) differing += !(a.cells[i] == b.cells[i]);
    benchmark::DoNotOptimize(differing);
  }
}
BENCHMARK(BM_CompareScreensReference);

}  // namespace
}  // namespace nuv
