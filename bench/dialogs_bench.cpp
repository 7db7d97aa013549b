// One confirmation box opened, answered and closed, beside a plain copy of the
// whole screen as the reference.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_platform.h"
#include "screen/console.h"
#include "screen/dialogs.h"

namespace nuv {
namespace {

void BM_ConfirmDialogOpenAndClose(benchmark::State& state) {
  HeadlessPlatform machine;
  Console console(machine.platform());
  for (auto _ : state) {
    machine.keys.push_back({13, 28, false});
    machine.tones.clear();
    benchmark::DoNotOptimize(ConfirmDialog(console, "About to delete a line!", "Ok to proceed [Y/n] ?"));
  }
}
BENCHMARK(BM_ConfirmDialogOpenAndClose);

void BM_ReferenceWholeScreenCopy(benchmark::State& state) {
  HeadlessPlatform machine;
  VideoMemory copy;
  for (auto _ : state) {
    copy = machine.platform().video;
    benchmark::DoNotOptimize(copy);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReferenceWholeScreenCopy);

}  // namespace
}  // namespace nuv
