#pragma once
// Browsing to a station at the call prompt: Roll Call steps through the call
// index, Sort Call through every call of the book in text order, optionally
// only among calls that contain a search text typed with a "*". Every step
// loads the station found into the upper window.
#include <string>
#include <string_view>

#include "common/text.h"
#include "screen/main_screen.h"
#include "skeds/call_index.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"

namespace nuv {

// What the scans answer when there is nothing further forward or backward.
// Calls beyond them are never found.
inline constexpr std::string_view ForwardEnd = "ZZZZ";
inline constexpr std::string_view BackwardEnd = "0000";
// What the call field shows instead of a sentinel.
inline constexpr std::string_view NoneFound = "--none--";

// Calls of the book, as station A or B of any sked, compared byte by byte:
// the smallest greater than c (at most "ZZZZ"), the greatest less than c (at
// least "0000"), and the same among calls that contain t. An empty t is
// contained in no call.
std::string NextCall(const SkedStore& store, std::string_view c);
std::string PrevCall(const SkedStore& store, std::string_view c);
std::string NextMatch(const SkedStore& store, std::string_view t, std::string_view c);
std::string PrevMatch(const SkedStore& store, std::string_view t, std::string_view c);

enum class Direction : uint8_t { Forward, Backward };

class CallSearch {
 public:
  CallSearch(SkedWindows& windows, const SkedStore& store, const CallIndex& index, MainScreen& screen);

  int rollPosition = 0;  // index position, 1 to count; 0 stands before the first entry
  Text<11> sortPosition;  // the call the last Sort Call step or resolution found
  Text<11> searchText;    // the last typed call with a "*", with the "*"

  // At the start of every work cycle: before the first index entry, no Sort Call position.
  void StartWorkCycle();
  // F9: the Sort Call position and search text start afresh.
  void ClearSortPosition();

  // Up and Down in Roll Call mode; both directions wrap. An empty index shows
  // "--none--" and loads nothing. True when it loaded the upper window.
  bool RollCallStep(Direction direction);
  // Up and Down in Sort Call mode: the next or previous call of the book.
  void SortCallStep(Direction direction);
  // Right and Left in Sort Call mode: likewise among calls that contain the search text.
  void SortCallMatchStep(Direction direction);
  // Enter in Sort Call mode: the call to use. A text with "*" starts a search,
  // shows the first call found (or "--none--") and sets skipLineEntry so that
  // this Enter only shows the station.
  std::string SortCallResolve(std::string_view typed, bool& skipLineEntry);

 private:
  void LoadFound(const std::string& found);

  SkedWindows& windows_;
  const SkedStore& store_;
  const CallIndex& index_;
  MainScreen& screen_;
};

}  // namespace nuv
