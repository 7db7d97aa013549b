#pragma once
// The machine for tests: a scripted key queue, readable video memory, a
// settable clock and memory, a recorded speaker and printer.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace nuv {

// Thrown when the program waits for a key and the script has none left.
struct ScriptEnded {};

class HeadlessPlatform final : public Keyboard, public Display, public Speaker, public Clock, public Memory,
                               public Printer, public Notifier {
 public:
  HeadlessPlatform();
  Platform& platform() { return platform_; }
  const VideoMemory& video() const { return video_; }

  // ---- set-up by the test ----
  // A hang-up press stays at the front once reached: it is read again on every
  // later ReadKey and the keys behind it are never read, as at a terminal.
  std::deque<KeyPress> keys;
  // Keys typed later: each joins `keys` once the program has waited until
  // its instant (milliseconds of elapsedMilliseconds).
  struct LaterKey {
    uint64_t atMilliseconds;
    KeyPress key;
  };
  std::deque<LaterKey> laterKeys;
  // When set, today and the time of day move on with elapsedMilliseconds
  // from the values below, as a wall clock does; and a wait with no key left
  // in the script, later ones included, ends the run (ScriptEnded) at once.
  bool clockRuns = false;
  int keyWaits = 0;  // every WaitForKey and ReadKey that found no key
  // When set, a WaitForKey that finds no key sleeps as long as it waits, for
  // tests beside a real daemon that answers in real time.
  bool waitsTakeTime = false;
  Date today{2026, 12, 21};
  TimeOfDay time{14, 35, 41};
  std::size_t totalFree = 600000;
  std::size_t largestBlock = 600000;
  uint8_t printerStatus = 0x90;

  // ---- what the program did ----
  struct Tone {
    int hertz;  // 0 for a pause with the speaker off
    int milliseconds;
  };
  std::vector<Tone> tones;
  std::string printed;
  int printJobs = 0;
  JobOutcome jobOutcome = JobOutcome::Printed;  // what every job ends in
  int shows = 0;
  uint64_t elapsedMilliseconds = 0;  // advanced by waits and idle key waits
  // The screen as it stood when the program waited for a key the script did
  // not have (boxes closing while the stop unwinds change the live one).
  VideoMemory waitingScreen;

  // Keyboard
  KeyPress ReadKey() override;
  bool KeyWaiting() override { return !keys.empty(); }
  bool WaitForKey(int milliseconds) override;
  void DiscardKeys() override {}  // a script's keys are typed deliberately, one after another
  bool CtrlHeld() override { return ctrlHeld; }
  bool ctrlHeld = false;
  // Display
  void Show() override {
    ++shows;
    if (recordShows) shownScreens.push_back(video_);
  }
  // When set, every picture the program shows is kept, to see transient screens.
  bool recordShows = false;
  std::vector<VideoMemory> shownScreens;
  bool ShowsColour() const override { return showsColour; }
  bool LegendHidden() const override { return legendHidden; }
  bool showsColour = true;    // false: as under NO_COLOR
  bool legendHidden = false;  // true: as on a terminal of 24 rows
  // Speaker
  void ToneOn(int hertz) override { toneHertz_ = hertz; }
  void ToneOff() override { toneHertz_ = 0; }
  void Wait(int milliseconds) override;
  // Clock
  Date Today() override;
  TimeOfDay Now() override;
  uint32_t Ticks() override { return static_cast<uint32_t>(elapsedMilliseconds * 182 / 10000); }
  // Memory
  std::size_t TotalFree() override { return totalFree; }
  std::size_t LargestFreeBlock() override { return largestBlock; }
  // Notifier: each desktop notice as "summary|body".
  void Notify(std::string_view summary, std::string_view body) override {
    desktopNotices.push_back(std::string(summary) + "|" + std::string(body));
  }
  std::vector<std::string> desktopNotices;
  // Printer
  uint8_t Status() override { return printerStatus; }
  void Write(std::string_view bytes) override { printed.append(bytes); }
  JobOutcome EndJob() override {
    ++printJobs;
    return jobOutcome;
  }

 private:
  VideoMemory video_;
  Platform platform_;
  int toneHertz_ = 0;
  // The later keys whose instant has come, moved to `keys`.
  void TakeLaterKeys();
  int64_t SecondsSinceStartOfToday() const;
  int idleWaits_ = 0;
  int hangUpReads_ = 0;
};

}  // namespace nuv
