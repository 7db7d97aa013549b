#include "screen/timed_duties.h"

#include <algorithm>
#include <utility>

namespace nuv {

void TimedDuties::Add(TimedDuty& duty) {
  if (std::find(duties_.begin(), duties_.end(), &duty) == duties_.end()) duties_.push_back(&duty);
}

void TimedDuties::Remove(TimedDuty& duty) { std::erase(duties_, &duty); }

std::optional<int> TimedDuties::DoDue(Console& console) {
  std::optional<int> earliest;
  // A copy: a duty may add or remove duties while it is done.
  const std::vector<TimedDuty*> duties = duties_;
  for (TimedDuty* duty : duties) {
    std::optional<int> due = duty->MillisecondsUntilDue();
    if (due && *due <= 0) {
      busy_ = true;
      duty->Do(console);
      busy_ = false;
      due = duty->MillisecondsUntilDue();
    }
    // One that is still due after being done is looked at again at once; a
    // duty never due sooner than it says keeps the wait from spinning.
    if (due) earliest = std::min(earliest.value_or(*due), std::max(*due, 0));
  }
  return earliest;
}

}  // namespace nuv
