#pragma once
// Work the key wait does between keys at set times (the next-sked line each
// minute, the alarms, a rotator poll): each duty says when it is next due and
// what it does then. While a DutiesAwake lives, the console's key wait sleeps
// until the earliest duty or a key, whichever comes first; with no duty due
// it blocks as ever. Keys typed before a duty falls due are read first.
#include <optional>
#include <vector>

namespace nuv {

class Console;

class TimedDuty {
 public:
  virtual ~TimedDuty() = default;
  // Milliseconds until the duty is due (0 or less: due now); nullopt while it
  // has nothing to do.
  virtual std::optional<int> MillisecondsUntilDue() = 0;
  // Does it; afterwards MillisecondsUntilDue answers for the next time. The
  // console is the caller's, its window and attribute to be left as found.
  virtual void Do(Console& console) = 0;
};

class TimedDuties {
 public:
  // The duty stays the caller's; it is in the list until removed.
  void Add(TimedDuty& duty);
  void Remove(TimedDuty& duty);
  // Milliseconds until the earliest duty is due (0 or less: one is due now);
  // nullopt when none has anything to do.
  std::optional<int> NextDue() const;
  // Does every duty that is due now.
  void DoDue(Console& console);
  // True while a duty is being done: the key waits inside it stay plain.
  bool Busy() const { return busy_; }

 private:
  std::vector<TimedDuty*> duties_;
  bool busy_ = false;
};

}  // namespace nuv
