// Line entry at full capacity: 5000 skeds, 99 of them for the station being
// worked on, 2800 stations in the directory, every pane on, beside a copy of
// every record out of the store.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "common/helpers.h"
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"
#include "control/line_entry.h"
#include "control/line_entry_fixture.h"

namespace nuv {
namespace {

constexpr std::string_view Worked = "K1XYZ";
constexpr int Stations = 2800;
const char* const Frequencies[] = {"144", "432", "1296"};

using bench::StationCall;

// The worked station's skeds lie at 0000, 0600, 1200 and 1800, every other
// sked of the book at 0330, so that the clash check scans all of it and finds
// nothing to chirp about.
struct FullDesk : test::EntryDesk {
  FullDesk() {
    std::string directoryFile = std::string(Worked) + ",42.52 N,70.96 W,Joe,432 SSB,,,\r\n";
    std::string workedFile, freqFile;
    for (int n = 0; n < Stations; ++n) {
      directoryFile += StationCall(n) + "," + IntToText(10 + n % 70) + ".50 N," + IntToText(n % 180) +
                       ".25 W,Name" + IntToText(n % 100) + ",NOTE ONE,NOTE TWO,,\r\n";
      if (n % 3 == 0) workedFile += StationCall(n) + ",FN42," + (n % 2 ? "Y" : "N") + ",\r\n";
      if (n < 500) freqFile += StationCall(n) + "," + Frequencies[n % 3] + ",\r\n";
    }
    test::TempFolder::WriteFile("DIR.NUV", directoryFile);
    test::TempFolder::WriteFile("MYQSOS.NUV", workedFile);
    test::TempFolder::WriteFile("FREQ.NUV", freqFile);
    directory.DirCacheInit();
    directory.DirCacheLoad();
    freqList.FreqLoad();

    for (int i = 0, own = 0; i < StoreCapacity; ++i) {
      SkedRecord r;
      if (i % 50 == 7 && own < 99) {
        r = test::Sked(Worked, StationCall(own * 7), 12, 1 + own % 28, own / 28 * 6, 0, "144", own % 2 ? 'P' : 0);
        ++own;
      } else {
        r = test::Sked(StationCall(i % Stations), StationCall((i * 13 + 5) % Stations), 1 + i % 12, 1 + i % 28, 3, 30,
                       Frequencies[i % 3], i % 3 ? 'P' : 0);
      }
      r.notes = "NOTES OF A FULL LENGTH SKED";
      Add(r);
    }
    settings.alwaysShowAzEl = true;
    settings.alwaysShowPersonals = true;
    settings.alwaysShowFrequencies = true;
  }

  // The stay's first steps without the key loop: the window loaded, the
  // cursor on the entry line.
  void OpenWindow() {
    windows.LoadUpperWindow(Worked);
    editor.PlaceOnEntryLine();
    editor.changes().StartStay();
    editor.MoveCursor(windows.upper.lineCount - 1, 1, true);
  }
};

FullDesk& Desk() {
  static FullDesk desk;
  return desk;
}

void BM_LineEntryReferenceCopyEveryRecord(benchmark::State& state) { bench::CopyEveryRecord(state, Desk().store); }
BENCHMARK(BM_LineEntryReferenceCopyEveryRecord)->Unit(benchmark::kMicrosecond);

// Up and Down between two skeds of different partners: the three panes follow,
// the sky pane looks the new partner up and computes both stations' Moon.
void BM_MoveCursorToAnotherLine(benchmark::State& state) {
  FullDesk& d = Desk();
  d.OpenWindow();
  SkedWindow& upper = d.windows.upper;
  d.editor.MoveCursor(upper.currentLine - 1, 1, true);
  int step = -1;
  for (auto _ : state) {
    d.editor.MoveCursor(upper.currentLine + step, upper.currentField, true);
    step = -step;
  }
  if (upper.lineCount != 100) state.SkipWithError("the station should have 99 skeds");
}
BENCHMARK(BM_MoveCursorToAnotherLine)->Unit(benchmark::kMicrosecond);

// Tab and Shift+Tab within a dated line on 144: the clash check scans both
// windows and the whole book, the station boxes are drawn again.
void BM_MoveCursorToAnotherField(benchmark::State& state) {
  FullDesk& d = Desk();
  d.OpenWindow();
  SkedWindow& upper = d.windows.upper;
  d.editor.MoveCursor(upper.currentLine - 1, 1, true);
  int step = 1;
  for (auto _ : state) {
    d.editor.MoveCursor(upper.currentLine, upper.currentField + step, true);
    step = -step;
  }
  if (!d.machine.tones.empty()) state.SkipWithError("the clash check should find nothing");
}
BENCHMARK(BM_MoveCursorToAnotherField)->Unit(benchmark::kMicrosecond);

void BM_ClashCheckWholeBook(benchmark::State& state) {
  FullDesk& d = Desk();
  d.OpenWindow();
  d.windows.LoadLowerWindow(d.Line(50).callB);
  const SkedLine line = d.Line(50);
  for (auto _ : state) benchmark::DoNotOptimize(d.editor.changes().ClashCheck(line));
}
BENCHMARK(BM_ClashCheckWholeBook)->Unit(benchmark::kMicrosecond);

// Ten of the station's skeds deleted, spread through the book, and five
// edited; the book is read back from its file between the rounds.
void BM_CommitTenDeletions(benchmark::State& state) {
  FullDesk& d = Desk();
  SkedFileSave(d.store, "FULL.NUV");
  for (auto _ : state) {
    state.PauseTiming();
    SkedFileLoad(d.store, "FULL.NUV", d.machine);
    d.store.IndexIfDue();
    d.OpenWindow();
    WindowChanges& changes = d.editor.changes();
    for (int i = 0; i < 10; ++i) changes.deletedPositions.push_back(d.Line(i * 9).storeIndex);
    for (int i = 0; i < 5; ++i) d.Line(i * 9 + 4).changed = true;
    state.ResumeTiming();

    benchmark::DoNotOptimize(changes.CommitUpperWindow());
  }
  SkedFileLoad(d.store, "FULL.NUV", d.machine);
  d.store.IndexIfDue();
}
BENCHMARK(BM_CommitTenDeletions)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuv
