#pragma once
// The real keyboard, display and speaker: a terminal in raw mode on the
// alternate screen. Every mode switched on at the start is switched off again
// on every way out, by one literal write and tcsetattr, which the signal
// handlers can do too.
#include <signal.h>
#include <termios.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/terminal/screen_output.h"

namespace nuv {

// Decodes the keys typed at the "terminal too small" notice, consuming what it
// decodes (an unfinished sequence stays); true when one of them is Esc, Ctrl+C
// or Alt+X, which quit there. The others are dropped: they would act on a
// screen nobody saw.
bool QuitTypedAtNotice(std::string& typed, bool moreBytesMayFollow);

class Terminal final : public Keyboard, public Display, public Speaker {
 public:
  Terminal(VideoMemory& video, int inputFd, int outputFd);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Raw mode, alternate screen, unambiguous key reports, signal handlers.
  // False when input or output is not a terminal.
  bool Start();
  // Takes everything back (once), then leaves the final picture of the video
  // memory on the normal screen, and `lastLine` after it unless the picture
  // already shows it.
  void Finish(std::string_view lastLine);

  // Keyboard. The keyboard has no Ctrl state of its own here: CtrlHeld answers
  // for the key read last.
  KeyPress ReadKey() override;
  bool KeyWaiting() override;
  bool WaitForKey(int milliseconds) override;
  void DiscardKeys() override;
  bool CtrlHeld() override { return lastCtrl_; }

  // Display: the cells changed since the last frame, in one write. On a
  // terminal of 24 rows, the screen as OneRowShort makes it.
  void Show() override;
  bool ShowsColour() const override { return !form_.greyOnly; }
  bool LegendHidden() const override { return form_.rows < ScreenRows; }

  // Speaker: one bell per tone sequence (a sequence ends when the program
  // turns to the keyboard again); the waits are kept.
  void ToneOn(int hertz) override;
  void ToneOff() override {}
  void Wait(int milliseconds) override;

  // For the signal handlers: restore and leave the picture, without allocating.
  void EmergencyRestore(bool withPicture) noexcept;

  // SIGHUP and SIGTERM only wake the key wait; ReadKey then hands the program
  // a hang-up press (see KeyPress). The signal is kept: once the program has
  // ended and Finish has run, EndByHangUpSignal ends the process by it, with
  // its default action, so the parent sees why. Answers 0 while none came.
  int HangUpSignal() const;
  void EndByHangUpSignal();

 private:
  // Waits up to the time (-1: for ever) for input and keeps it; false when none came.
  bool ReadInput(int timeoutMilliseconds);
  void DecodePending(bool final);
  // Decodes what has arrived, without looking for more; true when a key is ready.
  bool KeyDecoded();
  bool EscapeTimedOut() const;
  // Milliseconds until the bytes kept would be taken as typed alone (at least 1).
  int EscapeWaitLeft() const;
  void EndToneSequence() { belled_ = false; }
  // Raw mode and the modes of the setup sequence, then the size.
  void EnterModes();
  // A stop from outside (SIGTSTP): the terminal as it was, the process stopped;
  // once continued, everything set up again and drawn anew.
  void StopAndContinue();
  // Acts on a stop or continue that came during a wait.
  void TakeStopSignals();
  void CheckSize();
  // The picture of the video memory on the normal screen, into picture_.
  std::size_t RenderFinalPicture() noexcept;
  void SendNotice();
  void WaitUntilFits();
  void Sleep(int milliseconds);
  // The pauses of Wait are owed, not slept at once: a tone sequence of many
  // short waits then costs one sleep, taken before the next frame that shows
  // something or the next look at the keys, so what the operator sees and
  // types keeps its timing.
  void PayOwedPause();
  void Send(std::string_view bytes);
  bool HangUpPending() const;
  void TerminalGone();
  KeyPress HangUpPress();

  VideoMemory& video_;
  VideoMemory shown_;
  int in_;
  int out_;
  int writeFd_ = -1;  // out_, or a non-blocking description of the same terminal
  bool started_ = false;
  bool utf8_ = true;
  bool fullRepaint_ = true;
  bool tooSmall_ = false;
  bool quitAtNotice_ = false;  // Esc, Ctrl+C or Alt+X at the "too small" notice
  int hangUpAsks_ = 0;
  int columns_ = 0, rows_ = 0;
  TerminalForm form_;
  VideoMemory view_;  // what a terminal of 24 rows shows
  termios saved_{};
  termios raw_{};
  std::array<struct sigaction, 12> savedActions_{};
  sigset_t savedMask_{};
  sigset_t waitMask_{};  // the mask during waits: SIGWINCH, SIGTSTP, SIGCONT, SIGHUP, SIGTERM let through

  std::string pending_;             // bytes read, not yet decoded
  std::size_t discardBytes_ = 0;    // leading bytes of pending_ typed before DiscardKeys
  uint64_t lastByteMilliseconds_ = 0;
  std::deque<KeyPress> keys_;
  bool lastCtrl_ = false;

  bool belled_ = false;
  bool bellPending_ = false;
  int owedMilliseconds_ = 0;

  std::array<char, PictureCapacity> picture_{};
};

}  // namespace nuv
