// Key decoding per byte for a realistic mix of operator input: calls, times and
// notes typed, cursor and function keys, Alt and Ctrl keys, a few code page
// characters; beside a plain scan of the same bytes for scale.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/key_decoder.h"

namespace nuv {
namespace {

std::string OperatorInput() {
  const std::string session =
      "W1ABC\r"                                      // a call at the prompt
      "\x1b[B\x1b[B\x1b[A\x1bOP"                     // browse, F1
      "DL9XYZ\t12\t21\t1430\t144.300\tO\tO\tTNX 73 \xc2\xb0\r"  // a sked typed field by field
      "\x1b[5;5~\x1b[6;5~\x1b[1~\x1b[4~\x1b[3~"      // resize, Home, End, Del
      "\x1b[1;3P\x1bp\x04\x15\x1b[109;5u\x0e"        // Alt+F1, Alt+P, Ctrl+D, Ctrl+U, Ctrl+M
      "\x1b[15~\x1b[21~\x1b[Z\x7f\x7f"               // F5, F10, Shift+Tab, Backspace
      "\x1bx";                                       // Alt+X
  std::string input;
  while (input.size() < 64 * 1024) input += session;
  return input;
}

void BM_DecodeOperatorInput(benchmark::State& state) {
  const std::string input = OperatorInput();
  std::size_t keys = 0;
  for (auto _ : state) {
    DecodeResult result = DecodeKeys(input, false);
    keys = result.keys.size();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
  state.counters["time_per_byte"] = benchmark::Counter(
      static_cast<double>(input.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_key"] = static_cast<double>(input.size()) / static_cast<double>(keys);
}
BENCHMARK(BM_DecodeOperatorInput);

// One key as the terminal delivers it: a read holding one sequence.
void BM_DecodeOneKeyRead(benchmark::State& state) {
  const std::string read = "\x1b[1;3P";
  for (auto _ : state) benchmark::DoNotOptimize(DecodeNext(read, true));
}
BENCHMARK(BM_DecodeOneKeyRead);

// Reference: touching every byte of the same input once.
void BM_ScanOperatorInputReference(benchmark::State& state) {
  const std::string input = OperatorInput();
  for (auto _ : state) {
    std::size_t escapes = 0;
    for (char c : input) escapes += c == '\x1b';
    benchmark::DoNotOptimize(escapes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
  state.counters["time_per_byte"] = benchmark::Counter(
      static_cast<double>(input.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanOperatorInputReference);

}  // namespace
}  // namespace nuv
