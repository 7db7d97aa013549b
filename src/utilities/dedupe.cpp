#include "utilities/dedupe.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "common/helpers.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "skeds/book_file.h"
#include "screen/file_failures.h"

namespace nuv {
namespace {

// The two calls in a fixed order, so A-B and B-A are the same pair.
std::pair<std::string, std::string> StationPair(const SkedRecord& sked) {
  std::string a = sked.callA.str();
  std::string b = sked.callB.str();
  if (b < a) std::swap(a, b);
  return {std::move(a), std::move(b)};
}

}  // namespace

bool IsBareRequest(const SkedRecord& sked) {
  return sked.month == 0 && sked.day == 0 && sked.freq.empty() && sked.notes.empty();
}

int RemoveRepeatedRequests(SkedStore& store, const std::function<void(int removed, int count, int percent)>& progress) {
  // One pass that closes the gaps as it goes: the same book, and the same
  // figures after every step, as removing each repeat where it stands, without
  // moving the rest of the book once per removal. The requests kept so far are
  // exactly the requests standing before the current position.
  store.IndexLater();  // every kept sked may move: the indexes are built once, after the pass
  std::set<std::pair<std::string, std::string>> pairsKept;
  const int total = store.skedCount();
  int kept = 0;
  int removed = 0;
  SkedRecord sked;
  for (int examined = 0; examined < total; ++examined) {
    store.StoreGet(examined, sked);
    if (IsBareRequest(sked) && !pairsKept.insert(StationPair(sked)).second) {
      ++removed;
    } else {
      if (kept != examined) store.StorePut(kept, sked);
      ++kept;
    }
    const int standing = total - removed;
    progress(removed, standing, static_cast<int>(int64_t{kept} * 100 / standing));
  }
  store.StoreTruncate(kept);
  store.IndexIfDue();
  return removed;
}

UtilityOutcome RemoveDuplicateRequests(const UtilityContext& context) {
  Console& console = context.console;
  if (ConfirmDialog(console, "Remove Duplicate Sked Requests", "Sure you want to remove dupes [Y/n] ?")) {
    MenuWin.ClearInside(console, console.palette().MenuBg);
    ShowBoxText(console, 8, 4, "Removing Duplicate Requests!");
    ShowBoxText(console, 16, 6, "Please Wait.");
    int shownPercent = -1;
    RemoveRepeatedRequests(context.store, [&](int removed, int count, int percent) {
      ShowBoxText(console, 6, 9, " Dupes Removed : " + IntToText(removed));
      // Padded, so a shorter count leaves nothing of the longer one behind.
      ShowBoxText(console, 6, 10, PadRight("SCHED.NUV size : " + IntToText(count) + " lines.", ' ', 28));
      ShowBoxText(console, 6, 12, "      Progress : " + IntToText(percent) + "% Complete.");
      // The terminal is sent a new picture only when the figure moves.
      if (percent != shownPercent) {
        shownPercent = percent;
        context.display.Show();
      }
    });
    SaveUntilDone(console, [&] { SkedFileSave(context.store, context.settings.SkedFileName()); });
  }
  return UtilityOutcome::StoreChanged | UtilityOutcome::Reload;
}

}  // namespace nuv
