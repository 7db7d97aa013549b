#include "control/call_search.h"

#include <algorithm>

namespace nuv {
namespace {

bool Contains(std::string_view call, std::string_view t) { return !t.empty() && call.find(t) != std::string_view::npos; }

// The calls of the book in byte order come from the store's call index, so
// a step reads only the calls between the position and the answer.
std::string Next(const SkedStore& store, std::string_view c, std::string_view t) {
  const auto& calls = store.Calls();
  auto after = std::upper_bound(calls.begin(), calls.end(), c,
                                [](std::string_view x, const SkedStore::CallRow& row) { return x < row.key.call(); });
  for (auto it = after; it != calls.end(); ++it) {
    std::string_view x = it->key.call();
    if (x >= ForwardEnd) break;
    if (x < BackwardEnd) continue;
    if (t.empty() || x.find(t) != std::string_view::npos) return std::string(x);
  }
  return std::string(ForwardEnd);
}

std::string Prev(const SkedStore& store, std::string_view c, std::string_view t) {
  const auto& calls = store.Calls();
  auto from = std::lower_bound(calls.begin(), calls.end(), c,
                               [](const SkedStore::CallRow& row, std::string_view x) { return row.key.call() < x; });
  for (auto it = std::make_reverse_iterator(from); it != calls.rend(); ++it) {
    std::string_view x = it->key.call();
    if (x <= BackwardEnd) break;
    if (x > ForwardEnd) continue;
    if (t.empty() || x.find(t) != std::string_view::npos) return std::string(x);
  }
  return std::string(BackwardEnd);
}

std::string WithoutFirstStar(std::string_view text) {
  std::string t(text);
  if (auto star = t.find('*'); star != std::string::npos) t.erase(star, 1);
  return t;
}

bool IsSentinel(std::string_view call) { return call == ForwardEnd || call == BackwardEnd; }

}  // namespace

// Calls outside the two sentinels are never found, whichever way a scan looks
// and wherever it starts; nor are the sentinels themselves.
std::string NextCall(const SkedStore& store, std::string_view c) { return Next(store, c, {}); }

std::string PrevCall(const SkedStore& store, std::string_view c) { return Prev(store, c, {}); }

std::string NextMatch(const SkedStore& store, std::string_view t, std::string_view c) {
  if (t.empty()) return std::string(ForwardEnd);
  return Next(store, c, t);
}

std::string PrevMatch(const SkedStore& store, std::string_view t, std::string_view c) {
  if (t.empty()) return std::string(BackwardEnd);
  return Prev(store, c, t);
}

CallSearch::CallSearch(SkedWindows& windows, const SkedStore& store, const CallIndex& index, MainScreen& screen)
    : windows_(windows), store_(store), index_(index), screen_(screen) {}

void CallSearch::StartWorkCycle() {
  rollPosition = 0;
  ClearSortPosition();
}

void CallSearch::ClearSortPosition() {
  sortPosition = "";
  searchText = "";
}

bool CallSearch::RollCallStep(Direction direction) {
  int count = index_.Count();
  if (direction == Direction::Forward) {
    if (++rollPosition > count) rollPosition = 1;
  } else {
    if (--rollPosition < 1) rollPosition = count;
  }
  if (count == 0) {
    // No entry to load: the call field says so and the upper window stays.
    windows_.currentCall = NoneFound;
    return false;
  }
  windows_.LoadUpperWindow(index_.IndexAt(rollPosition));
  return true;
}

void CallSearch::LoadFound(const std::string& found) {
  sortPosition = found;
  windows_.LoadUpperWindow(IsSentinel(found) ? NoneFound : std::string_view(found));
}

void CallSearch::SortCallStep(Direction direction) {
  LoadFound(direction == Direction::Forward ? NextCall(store_, sortPosition) : PrevCall(store_, sortPosition));
}

void CallSearch::SortCallMatchStep(Direction direction) {
  std::string t = WithoutFirstStar(searchText);
  LoadFound(direction == Direction::Forward ? NextMatch(store_, t, sortPosition)
                                            : PrevMatch(store_, t, sortPosition));
}

std::string CallSearch::SortCallResolve(std::string_view typed, bool& skipLineEntry) {
  std::string found(typed);
  bool search = typed.find('*') != std::string_view::npos;
  std::string t;
  if (search) {
    searchText = typed;
    t = WithoutFirstStar(typed);
    // "SM*" looks from SM on in text order; a "*" anywhere else looks for the text inside calls.
    found = typed.back() == '*' ? NextCall(store_, t) : NextMatch(store_, t, BackwardEnd);
    skipLineEntry = true;
  }
  sortPosition = found;
  if (search && (IsSentinel(found) || !Contains(found, t))) found = NoneFound;
  screen_.ShowCallText(found);
  return found;
}

}  // namespace nuv
