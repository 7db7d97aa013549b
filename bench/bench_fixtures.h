#pragma once
// Synthetic stations and books that several benchmarks build on.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>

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

// Station n of a few thousand: a prefix, a digit and three letters.
inline std::string StationCall(int n) {
  static constexpr std::string_view prefixes[] = {"DL", "G", "K", "OH", "SM", "VK", "W", "ZS", "JA", "PA"};
  return std::string(prefixes[n % 10]) + IntToText(n % 9 + 1) + static_cast<char>('A' + n % 26) +
         static_cast<char>('A' + n / 26 % 26) + static_cast<char>('A' + n / 676 % 26);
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
