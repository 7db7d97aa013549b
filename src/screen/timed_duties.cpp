/*
 * Keeps pointers to the callers' duties, reports the shortest wait among them and runs those whose
 * wait has reached zero, in the order they were added.
 */
#include "screen/timed_duties.h"

#include <algorithm>

namespace nuv {

void TimedDuties::Add(TimedDuty& duty) {
  if (std::find(duties_.begin(), duties_.end(), &duty) == duties_.end()) duties_.push_back(&duty);
}

void TimedDuties::Remove(TimedDuty& duty) { std::erase(duties_, &duty); }

std::optional<int> TimedDuties::NextDue() const {
  std::optional<int> earliest;
  // Waits of 500, none and -20 give -20; value_or makes the first wait found its own minimum.
  for (TimedDuty* duty : duties_)
    if (const std::optional<int> due = duty->MillisecondsUntilDue()) earliest = std::min(earliest.value_or(*due), *due);
  return earliest;
}

void TimedDuties::DoDue(Console& console) {
  // A copy: a duty may add or remove duties while it is done.
  const std::vector<TimedDuty*> duties = duties_;
  for (TimedDuty* duty : duties) {
    const std::optional<int> due = duty->MillisecondsUntilDue();
    if (!due || *due > 0) continue;
    // The destructor clears the flag even if Do throws.
    struct Busy {
      bool& flag;
      explicit Busy(bool& f) : flag(f) { flag = true; }
      ~Busy() { flag = false; }
    } busy(busy_);
    duty->Do(console);
  }
}

}  // namespace nuv
