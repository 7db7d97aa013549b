#include "control/call_search.h"

namespace nuv {
namespace {

bool Contains(std::string_view call, std::string_view t) { return !t.empty() && call.find(t) != std::string_view::npos; }

// One pass over both calls of every record, keeping the best call that
// qualifies; the sentinel stands when none does.
template <typename Better>
std::string ScanCalls(const SkedStore& store, std::string_view sentinel, Better better) {
  std::string best(sentinel);
  SkedRecord record;
  for (int i = 0; i < store.skedCount; ++i) {
    store.StoreGet(i, record);
    for (const Text<11>* call : {&record.callA, &record.callB})
      if (better(std::string_view(*call), std::string_view(best))) best = call->str();
  }
  return best;
}

std::string WithoutFirstStar(std::string_view text) {
  std::string t(text);
  if (auto star = t.find('*'); star != std::string::npos) t.erase(star, 1);
  return t;
}

bool IsSentinel(std::string_view call) { return call == ForwardEnd || call == BackwardEnd; }

}  // namespace

// Calls outside the two sentinels are never found, whichever way a scan looks
// and wherever it starts. A call better than the best so far already lies on
// the sentinel's side, so only the far bound needs a test of its own.
std::string NextCall(const SkedStore& store, std::string_view c) {
  return ScanCalls(store, ForwardEnd, [c](std::string_view x, std::string_view best) {
    return x < best && x > c && x >= BackwardEnd;
  });
}

std::string PrevCall(const SkedStore& store, std::string_view c) {
  return ScanCalls(store, BackwardEnd, [c](std::string_view x, std::string_view best) {
    return x > best && x < c && x <= ForwardEnd;
  });
}

std::string NextMatch(const SkedStore& store, std::string_view t, std::string_view c) {
  if (t.empty()) return std::string(ForwardEnd);
  return ScanCalls(store, ForwardEnd, [t, c](std::string_view x, std::string_view best) {
    return x < best && x > c && x >= BackwardEnd && Contains(x, t);
  });
}

std::string PrevMatch(const SkedStore& store, std::string_view t, std::string_view c) {
  if (t.empty()) return std::string(BackwardEnd);
  return ScanCalls(store, BackwardEnd, [t, c](std::string_view x, std::string_view best) {
    return x > best && x < c && x <= ForwardEnd && Contains(x, t);
  });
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
