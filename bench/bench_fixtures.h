#pragma once
// Synthetic stations and books that several benchmarks build on.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>

#include "bench_net.h"
#include "common/helpers.h"
#include "skeds/sked_store.h"

namespace nuv::bench {

// A net of sixteen stations.
inline constexpr const char* NetCalls[] = {"W9QXA",  "K9QQX",  "DL9QXA", "SM9QXB", "G9QXC", "VK9QXD",
                                           "JA9QXE", "OH9QXF", "ZS9QXG", "VE9QXH", "PA9QXI", "I9QXJ",
                                           "F9QXK",  "ON9QXL", "OK9QXM", "HB9QXO"};

// The stations of sked n of the net: every station meets each of the others in turn.
inline std::pair<std::string, std::string> NetPair(int n) {
  return {NetCalls[n % 16], NetCalls[(n / 16 + n + 1) % 16]};
}

// Reference: every record copied out of the store once, the floor under any
// whole-store scan.
inline void CopyEveryRecord(benchmark::State& state, const SkedStore& store) {
  SkedRecord record;
  for (auto _ : state) {
    for (int i = 0; i < store.skedCount(); ++i) {
      store.StoreGet(i, record);
      benchmark::DoNotOptimize(record);
    }
  }
}

}  // namespace nuv::bench
