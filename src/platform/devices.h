#pragma once
// The narrow seams to the machine: keyboard and display, speaker, clock, memory
// and printer. The terminal backend implements them for the real program, the
// headless backend for tests; nothing above the platform knows which one runs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/calendar.h"
#include "platform/video_memory.h"

namespace nuv {

// One PC key press: ASCII code (0 for an extended key), scan code, Ctrl state.
// A press with hangUp set is no key: the terminal is gone (SIGHUP), the program
// is told to end (SIGTERM), or the operator chose to quit at the "terminal too
// small" notice (Esc, Ctrl+C or Alt+X there). The program then ends as on a
// hang-up: line entry keeps its work, anything else is left untouched, and it
// ends normally (farewell, exit status 0). Once it has ended, the backend ends
// the process by the signal that caused the press, if one did (the parent sees
// 128 + N); after the notice no signal was recorded and nothing is raised.
// ToKeyCode makes it 1000, the code of no key: test hangUp before it.
struct KeyPress {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  bool ctrl = false;
  bool hangUp = false;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until a key arrives; the display shows the current video memory first.
  // While a hang-up is pending it returns the hang-up press at once, on this
  // and every later call (keys typed before it are dropped, none follow it);
  // KeyWaiting and WaitForKey answer true then.
  virtual KeyPress ReadKey() = 0;
  virtual bool KeyWaiting() = 0;
  // Waits up to the given time for a key without taking it; true when one waits.
  virtual bool WaitForKey(int milliseconds) = 0;
  virtual void DiscardKeys() = 0;
  virtual bool CtrlHeld() = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Sends what changed in video memory since the last call.
  virtual void Show() = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;
  virtual void Wait(int milliseconds) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() = 0;
  virtual TimeOfDay Now() = 0;
  // Running tick count, 18.2 per second, monotonic.
  virtual uint32_t Ticks() = 0;
};

class Memory {
 public:
  virtual ~Memory() = default;
  virtual std::size_t TotalFree() = 0;
  virtual std::size_t LargestFreeBlock() = 0;
};

// Where a finished print job went.
enum class JobOutcome : uint8_t {
  Printed,          // the spooler took it (or there was nothing to print)
  Filed,            // no spooler: appended to the printer file, as set up
  RefusedAndFiled,  // the spooler refused it: appended to the printer file instead
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual uint8_t Status() = 0;  // 0x90 ready, 0xC0 when nothing can take a job
  virtual void Write(std::string_view bytes) = 0;
  virtual JobOutcome EndJob() = 0;  // hands what was written to the spooler
};

// A notice on the operator's desktop beside the terminal, where there is one;
// where there is none it does nothing. It never waits for the desktop.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Notify(std::string_view summary, std::string_view body) = 0;
};

// The machine as the program sees it; one backend provides all of it.
struct Platform {
  VideoMemory& video;
  Keyboard& keyboard;
  Display& display;
  Speaker& speaker;
  Clock& clock;
  Memory& memory;
  Printer& printer;
};

}  // namespace nuv
