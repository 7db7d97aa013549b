// The whole program, one key at a time: the real program on a machine whose
// display renders every frame for the terminal and writes it to /dev/null.
// Each key is replayed on the full-capacity net and on a 100-sked net; the
// figures are CPU time per key (the key's work, the frame and the write) and
// terminal bytes per key. Beside them, in the same run, the floors: a scan of
// the packed store that compares one field, a write of one changed row, and a
// line-by-line read of the net's files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "bench_net.h"
#include "common/settings.h"
#include "control/program.h"
#include "platform/files.h"
#include "platform/key_names.h"
#include "platform/terminal/screen_output.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {


double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int DevNull() {
  static const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return fd;
}

struct BenchEnd {};

// One replayed step: the timed key, and keys typed untimed after it (to come
// back to where the step started).
struct Step {
  std::string key;
  std::string after;
};

class KeyMachine final : public Keyboard, public Display, public Speaker, public Clock, public Memory, public Printer {
 public:
  KeyMachine() : platform_{video_, *this, *this, *this, *this, *this, *this} {}
  Platform& platform() { return platform_; }

  benchmark::State* state = nullptr;  // null: end at the first key (start-up)
  std::string setUp;                  // typed once before the first timed key
  Step step;
  int64_t timedBytes = 0;
  int64_t timedKeys = 0;
  // Start-up: to the last frame sent before the first key is read (the
  // first full screen), and to that read (what the program does once the
  // screen is up and no key waits, included).
  double startUpSeconds = 0;
  double readySeconds = 0;

  KeyPress ReadKey() override {
    const double now = ThreadCpuSeconds();
    if (timing_) {
      state->SetIterationTime(now - started_);
      timing_ = false;
    }
    if (!state) {
      startUpSeconds = shownAt_ - started_;
      readySeconds = now - started_;
      throw BenchEnd{};
    }
    if (!queued_.empty()) return Pop();
    if (!setUpDone_) {
      setUpDone_ = true;
      Queue(setUp);
      if (!queued_.empty()) return Pop();
    }
    if (!state->KeepRunning()) throw BenchEnd{};
    Queue(step.after);
    return StartTimed(ParseKeyScript(step.key).front());
  }
  bool KeyWaiting() override { return !queued_.empty(); }
  // The operator pauses between keys: every timed wait runs out.
  bool WaitForKey(int milliseconds) override {
    elapsedMs_ += static_cast<uint64_t>(milliseconds);
    return false;
  }
  void DiscardKeys() override {}
  bool CtrlHeld() override { return false; }

  void Show() override {
    const std::string bytes = first_ ? RenderFull(video_, shown_, true) : RenderChanges(video_, shown_, true);
    first_ = false;
    if (!bytes.empty()) {
      benchmark::DoNotOptimize(write(DevNull(), bytes.data(), bytes.size()));
      shownAt_ = ThreadCpuSeconds();
    }
    if (timing_) timedBytes += static_cast<int64_t>(bytes.size());
  }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Wait(int milliseconds) override { elapsedMs_ += static_cast<uint64_t>(milliseconds); }
  Date Today() override { return {2026, 12, 21}; }
  TimeOfDay Now() override { return {14, 35, 41}; }
  uint32_t Ticks() override { return static_cast<uint32_t>(elapsedMs_ * 182 / 10000); }
  std::size_t TotalFree() override { return 600000; }
  std::size_t LargestFreeBlock() override { return 600000; }
  uint8_t Status() override { return 0x90; }
  void Write(std::string_view) override {}
  JobOutcome EndJob() override { return JobOutcome::Printed; }

  void StartClock() { started_ = ThreadCpuSeconds(); }

 private:
  void Queue(const std::string& script) {
    for (const KeyPress& k : ParseKeyScript(script)) queued_.push_back(k);
  }
  KeyPress Pop() {
    KeyPress k = queued_.front();
    queued_.pop_front();
    return k;
  }
  KeyPress StartTimed(KeyPress k) {
    ++timedKeys;
    timing_ = true;
    started_ = ThreadCpuSeconds();
    return k;
  }

  VideoMemory video_;
  VideoMemory shown_;
  Platform platform_;
  std::deque<KeyPress> queued_;
  bool first_ = true;
  bool setUpDone_ = false;
  bool timing_ = false;
  double started_ = 0;
  double shownAt_ = 0;
  uint64_t elapsedMs_ = 0;
};

using bench::Big;
using bench::ClashCall;
using bench::Extra;

// The net in a fresh folder.
struct Net {
  explicit Net(int skeds, Extra extra = Extra::None) : files(bench::MakeNet(skeds, extra)) {
    for (const auto& [name, lines] : files) test::TempFolder::WriteFile(name, test::CrLfLines(lines));
  }
  test::TempFolder folder;
  bench::NetFiles files;
};

void RunKey(benchmark::State& state, const std::string& setUp, const Step& step, Extra extra = Extra::None) {
  Net net(static_cast<int>(state.range(0)), extra);
  KeyMachine machine;
  machine.state = &state;
  machine.setUp = setUp;
  machine.step = step;
  {
    Program program(machine.platform());
    try {
      program.Run();
    } catch (const BenchEnd&) {
    }
  }
  state.counters["bytes/key"] =
      machine.timedKeys ? static_cast<double>(machine.timedBytes) / static_cast<double>(machine.timedKeys) : 0;
}

// The keys of the table. Roll Call steps through the index from its start;
// line entry is on the big station with the cursor on one of its skeds.
constexpr const char* IntoLineEntry = "SM5BIG<Enter><Up>";

void BM_KeyUpRollCall(benchmark::State& s) { RunKey(s, "", {"<Up>", ""}); }
// Sort Call between the two calls that sort first, three skeds each in both books.
void BM_KeyUpSortCall(benchmark::State& s) { RunKey(s, "<F9><Up>", {"<Up>", "<Down>"}, Extra::SortPair); }
// Sort Call from the third call of the book to the fourth: whichever calls
// they are, so the windows are not the same size in both books (about 3.5
// skeds a call at full capacity against one at 100).
void BM_KeyUpSortCallFourthCall(benchmark::State& s) { RunKey(s, "<F9><Up><Up><Up>", {"<Up>", "<Down>"}); }
void BM_KeyEnterLoadsCall(benchmark::State& s) { RunKey(s, "SM5BIG", {"<Enter>", "<Esc>"}); }
void BM_KeyUpEditMode(benchmark::State& s) { RunKey(s, IntoLineEntry, {"<Up>", "<Down>"}); }
void BM_KeyTabClashCheck(benchmark::State& s) { RunKey(s, IntoLineEntry, {"<Tab>", "<S-Tab>"}); }
// A sked typed between ClashCall's two on the last day of the year: the
// check finds the same two clashes in every book. The fuller book has room
// for the one typed.
void BM_KeyTabClashCheckSameClash(benchmark::State& s) {
  RunKey(s, std::string(ClashCall) + "<Enter>SM5CLS<Tab>12<Tab>31<Tab>0300", {"<Tab>", "<S-Tab>"}, Extra::ClashPair);
}
void BM_KeyAltF1CommonWindow(benchmark::State& s) { RunKey(s, IntoLineEntry, {"<A-F1>", "<Esc>"}); }

#define NUV_KEY_BENCH(name) \
  BENCHMARK(name)->Arg(100)->Arg(StoreCapacity)->UseManualTime()->Unit(benchmark::kMicrosecond)
NUV_KEY_BENCH(BM_KeyUpRollCall);
NUV_KEY_BENCH(BM_KeyUpSortCall);
NUV_KEY_BENCH(BM_KeyUpSortCallFourthCall);
NUV_KEY_BENCH(BM_KeyEnterLoadsCall);
NUV_KEY_BENCH(BM_KeyUpEditMode);
NUV_KEY_BENCH(BM_KeyTabClashCheck);
BENCHMARK(BM_KeyTabClashCheckSameClash)
    ->Arg(100)
    ->Arg(StoreCapacity - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
NUV_KEY_BENCH(BM_KeyAltF1CommonWindow);

// Floor of the start-up: the same files read line by line, and the two copies
// of the book that start-up must make before the operator types (the backup
// and the working copy, the same bytes for a book in line form, each written
// at once), each an atomic replace with its fsync as the program's writer
// makes it. CPU time, as the start-up's: the wait for the disk is in neither.
double FloorReadNetFilesAndCopiesOnce(const Net& net, const std::string& book) {
  const double started = ThreadCpuSeconds();
  std::size_t bytes = 0;
  for (const auto& [name, lines] : net.files) {
    auto reader = OpenForReading(name, "bench");
    while (reader && !reader->AtEnd()) bytes += reader->ReadLineView(255).size();
  }
  TextWriter backup = CreateAnew("FLOOR.BAK", "bench");
  backup.Write(book);
  backup.Close();
  TextWriter working = CreateAnew("FLOOR.NUV", "bench");
  working.Write(book);
  working.Close();
  benchmark::DoNotOptimize(bytes);
  return ThreadCpuSeconds() - started;
}

// Start-up to the first full screen, the program built anew each time. The
// floor above runs before each start-up, so that the ratio of the two
// ("x_floor") is taken under the same load of the machine.
void BM_StartUpToFirstScreen(benchmark::State& state) {
  Net net(static_cast<int>(state.range(0)));
  const std::string book = test::TempFolder::ReadFile("VHFSCHED.NUV");
  double startUp = 0, ready = 0, floor = 0;
  for (auto _ : state) {
    floor += FloorReadNetFilesAndCopiesOnce(net, book);
    KeyMachine machine;
    machine.StartClock();
    Program program(machine.platform());
    try {
      program.Run();
    } catch (const BenchEnd&) {
    }
    state.SetIterationTime(machine.startUpSeconds);
    startUp += machine.startUpSeconds;
    ready += machine.readySeconds;
  }
  const auto perRun = [&state](double seconds) { return seconds * 1e6 / static_cast<double>(state.iterations()); };
  state.counters["ready_us"] = perRun(ready);
  state.counters["floor_us"] = perRun(floor);
  state.counters["x_floor"] = startUp / floor;
}
BENCHMARK(BM_StartUpToFirstScreen)->Arg(100)->Arg(StoreCapacity)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Floor: the same files read line by line.
void BM_FloorReadNetFiles(benchmark::State& state) {
  Net net(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& [name, lines] : net.files) {
      auto reader = OpenForReading(name, "bench");
      while (reader && !reader->AtEnd()) bytes += reader->ReadLineView(255).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_FloorReadNetFiles)->Arg(100)->Arg(StoreCapacity)->Unit(benchmark::kMicrosecond);

void BM_FloorReadNetFilesAndCopies(benchmark::State& state) {
  Net net(static_cast<int>(state.range(0)));
  const std::string book = test::TempFolder::ReadFile("VHFSCHED.NUV");
  for (auto _ : state) state.SetIterationTime(FloorReadNetFilesAndCopiesOnce(net, book));
}
BENCHMARK(BM_FloorReadNetFilesAndCopies)
    ->Arg(100)
    ->Arg(StoreCapacity)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Floor: one field of every packed record compared, no record unpacked.
void BM_FloorPackedScanOneField(benchmark::State& state) {
  KeyMachine machine;
  SkedStore store(machine);
  store.StoreAllocate();
  SkedRecord r;
  for (int i = 0; i < state.range(0); ++i) {
    r.freq = i % 4 ? "432" : "1296";
    store.StoreAppend(r);
  }
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < store.skedCount(); ++i) hits += store.FreqIs(i, "1296");
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_FloorPackedScanOneField)->Arg(100)->Arg(StoreCapacity)->Unit(benchmark::kMicrosecond);

// Floor: one changed row rendered and written.
void BM_FloorWriteOneRow(benchmark::State& state) {
  VideoMemory now;
  VideoMemory shown;
  int64_t bytes = 0;
  uint8_t ch = 'A';
  for (auto _ : state) {
    ch = ch == 'A' ? 'B' : 'A';
    for (int column = 1; column <= ScreenColumns; ++column) now.At(column, 8) = Cell{ch, 0x1F};
    const std::string text = RenderChanges(now, shown, true);
    bytes += static_cast<int64_t>(text.size());
    benchmark::DoNotOptimize(write(DevNull(), text.data(), text.size()));
  }
  state.counters["bytes/key"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FloorWriteOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuv
