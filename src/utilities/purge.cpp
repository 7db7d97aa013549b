#include "utilities/purge.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/calendar.h"
#include "common/helpers.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "skeds/book_file.h"
#include "sky/moon.h"

namespace nuv {
namespace {

// The number typed at the prompt, asked again until it passes; nothing after Esc.
template <typename Valid>
std::optional<int> AskNumber(Console& console, std::string_view prompt, int x, int y, Valid valid) {
  for (;;) {
    const std::optional<std::string> answer = PromptInput(console, prompt, x, y, 2, 0);
    if (!answer) return std::nullopt;
    const int value = TextToInt(*answer);
    if (valid(value)) return value;
  }
}

}  // namespace

int PurgeSkedsBefore(SkedStore& store, double cut, const Date& today, const std::function<void(int percent)>& progress) {
  // One pass that closes the gaps as it goes: the same result, in the same
  // order, as removing each old sked where it stands, without moving the rest
  // of the book once per removal.
  store.IndexLater();  // every kept sked may move: the indexes are built once, at the next look
  const int total = store.skedCount();
  int kept = 0;
  SkedRecord record;
  for (int examined = 0; examined < total; ++examined) {
    store.StoreGet(examined, record);
    if (SkedDateKeyAtMonthEnd(RecordToLine(record, -1), today) >= cut) {
      if (kept != examined) store.StorePut(kept, record);
      ++kept;
    }
    // Kept skeds are those already passed; the rest still to be examined with them
    // make the book as it then stands. An emptied book has come all the way.
    const int standing = kept + (total - examined - 1);
    progress(standing == 0 ? 100 : static_cast<int>(int64_t{kept} * 100 / standing));
  }
  store.StoreTruncate(kept);
  return total - kept;
}

UtilityOutcome PurgeOldSkeds(const UtilityContext& context) {
  Console& console = context.console;
  SkedStore& store = context.store;
  if (!ConfirmDialog(console, "Purge Old Schedules", "Sure you want to purge data [Y/n] ?")) {
    context.mainScreen.ShowSkedCount(store.skedCount());
    return UtilityOutcome::Stay;
  }
  MenuWin.ClearInside(console, console.palette().MenuBg);
  const Date today = context.clock.Today();

  ShowBoxText(console, 3, 3, "Enter month and day as prompted, using");
  ShowBoxText(console, 3, 4, "numerical values --- i.e. Dec 23 would");
  ShowBoxText(console, 3, 5, "be entered as month 12 , Day 23.   All");
  ShowBoxText(console, 3, 6, "skeds prior to the date you enter will");
  ShowBoxText(console, 3, 7, "be removed from the database.");
  ShowBoxText(console, 3, 9, "Press <Esc> if you wish to abort Purge");

  const std::optional<int> month = AskNumber(console, "Month", 5, 12, [](int m) { return m >= 1 && m <= 12; });
  if (!month) return UtilityOutcome::Stay;
  // The day is checked against the month in the year its first day falls in.
  const int monthLength = MonthLength(SkedYear(*month, 1, today, SkedHappened::NotYet), *month);
  const std::optional<int> day =
      AskNumber(console, "  Day", 5, 13, [&](int d) { return d >= 1 && d <= monthLength; });
  if (!day) return UtilityOutcome::Stay;
  const int year = SkedYear(*month, *day, today, SkedHappened::NotYet);
  const double cut = DayNumber(year, *month, *day) + DayFraction(23, 59, 59);

  ShowBoxText(console, 10, 15, "WORKING... Please wait.");
  PurgeSkedsBefore(store, cut, today, [&console](int percent) {
    ShowBoxText(console, 10, 17, "Progress : " + IntToText(percent) + "% Complete.");
  });
  ShowBoxText(console, 18, 18, "Done!");
  SkedFileSave(store, context.settings.SkedFileName());
  context.mainScreen.ShowSkedCount(store.skedCount());
  return UtilityOutcome::StoreChanged;
}

}  // namespace nuv
