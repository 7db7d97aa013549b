#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/key_decoder.h"
#include "platform/cp437.h"
#include "platform/terminal/locale_utf8.h"
#include "platform/terminal/posix_clock.h"
#include "platform/terminal/terminal_environment.h"
#include "platform/key_codes.h"

namespace nuv {
namespace {

// The operator's Meta and Alt modes saved (XTSAVE), then: alternate screen,
// kitty keys (pushed on the alternate screen's own stack), modifyOtherKeys,
// Meta and Alt as an ESC prefix (a stock xterm sends Meta as an 8-bit byte),
// no autowrap (the bottom-right cell must not scroll), hidden cursor.
constexpr std::string_view SetupSequence =
    "\x1b[?1036;1039s\x1b[?1049h\x1b[>1u\x1b[>4;1m\x1b[?1036h\x1b[?1039h\x1b[?7l\x1b[?25l";
// Each mode of SetupSequence taken back: the kitty keys popped, modifyOtherKeys
// to the terminal's own setting, Meta and Alt as the operator had them
// (XTRESTORE). One literal, so a signal handler can send it.
constexpr char RestoreSequence[] =
    "\x1b[<u\x1b[>4m\x1b[?1036;1039r\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h\x1b[?1049l";

// Handed to the program as a hang-up press; re-raised once it has ended.
constexpr std::array<int, 2> HangUpSignals = {SIGTERM, SIGHUP};
// End the program at once, the terminal restored.
constexpr std::array<int, 2> EndSignals = {SIGINT, SIGQUIT};
constexpr std::array<int, 5> FaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Let through only while waiting, like the hang-up signals: a stop from outside
// (SIGTSTP; Ctrl+Z is a key) and the continue after any stop.
constexpr std::array<int, 3> WaitSignals = {SIGWINCH, SIGTSTP, SIGCONT};
// HangUpSignals, EndSignals, FaultSignals, then WaitSignals: the order of Terminal::savedActions_.
constexpr std::size_t HandledSignals =
    HangUpSignals.size() + EndSignals.size() + FaultSignals.size() + WaitSignals.size();

// A program that keeps asking for keys this often after a hang-up does not
// heed it; it is ended as if it knew nothing of hang-ups.
constexpr int UnheededHangUpAsks = 10000;

// A signal handler can reach no object; these are all it shares with the
// terminal, which is why they live outside one.
std::atomic<Terminal*> activeTerminal{nullptr};
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t hangUpSignal = 0;  // SIGHUP or SIGTERM received, 0 before
volatile std::sig_atomic_t outputGone = 0;    // a write failed: the terminal is gone
volatile std::sig_atomic_t stopAsked = 0;     // SIGTSTP: stop once the terminal is restored
volatile std::sig_atomic_t continued = 0;     // SIGCONT: the terminal may have been changed meanwhile

// The key wait wakes on it; the program does the rest.
void OnHangUpSignal(int number) {
  if (hangUpSignal == 0) hangUpSignal = number;
}

// Restores, then ends the process by the same signal, so the parent sees why.
void OnEndSignal(int number) {
  if (Terminal* terminal = activeTerminal.exchange(nullptr)) terminal->EmergencyRestore(true);
  std::signal(number, SIG_DFL);
  std::raise(number);
}

void OnFaultSignal(int number) {
  // The video memory may be what broke: no picture.
  if (Terminal* terminal = activeTerminal.exchange(nullptr)) terminal->EmergencyRestore(false);
  std::signal(number, SIG_DFL);
  std::raise(number);
}

constexpr uint64_t EscapeWait = EscapeTimeoutMs;

void OnWaitSignal(int number) {
  if (number == SIGWINCH) resized = 1;
  if (number == SIGTSTP) stopAsked = 1;
  if (number == SIGCONT) continued = 1;
}



timespec ToTimespec(int milliseconds) {
  return {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
}

// Before a hang-up a slow terminal is waited for, with the signal mask of the
// key wait, so that a hang-up still comes in. After one, a terminal that takes
// nothing for a second counts as gone, so that the program can still end; once
// a write has failed, nothing more is sent.
void WriteRaw(int fd, const char* data, std::size_t size, const sigset_t& waitMask) noexcept {
  int waited = 0;
  while (size > 0 && outputGone == 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (hangUpSignal != 0 && waited >= 1000) {
        outputGone = 1;
        return;
      }
      pollfd out{fd, POLLOUT, 0};
      const timespec wait{0, 100 * 1000000L};
      ppoll(&out, 1, &wait, &waitMask);
      waited += 100;
      continue;
    }
    if (n <= 0) {  // EIO, EPIPE: the terminal is gone; the input side notices
      outputGone = 1;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

bool QuitTypedAtNotice(std::string& typed, bool moreBytesMayFollow) {
  constexpr KeyCode CtrlC = 3000 + 3;
  bool quit = false;
  std::size_t done = 0;
  while (done < typed.size()) {
    DecodeStep step = DecodeNext(std::string_view(typed).substr(done), moreBytesMayFollow);
    if (step.consumed == 0) break;
    done += step.consumed;
    if (!step.key) continue;
    const KeyCode code = ToKeyCode(*step.key);
    quit = quit || code == Key::Esc || code == CtrlC || code == Key::AltX;
  }
  typed.erase(0, done);
  return quit;
}

Terminal::Terminal(VideoMemory& video, int inputFd, int outputFd) : video_(video), in_(inputFd), out_(outputFd) {}

Terminal::~Terminal() {
  if (started_) Finish("");
  if (writeFd_ != out_ && writeFd_ >= 0) close(writeFd_);
}

bool Terminal::Start() {
  if (started_) return true;
  if (!isatty(in_) || !isatty(out_) || tcgetattr(in_, &saved_) != 0) return false;
  utf8_ = LocaleIsUtf8();
  form_ = FormFromEnvironment(std::getenv("COLORTERM"), std::getenv("NO_COLOR"));

  hangUpSignal = 0;
  outputGone = 0;
  // Output goes through a description of its own that does not block, so that
  // a terminal that stops taking output cannot hold the program after a
  // hang-up; the flag stays off the description the shell shares.
  writeFd_ = out_;
  if (const char* name = ttyname(out_)) {
    const int fd = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) writeFd_ = fd;
  }

  // SIGWINCH, SIGTSTP, SIGCONT, SIGHUP and SIGTERM are let through only while
  // waiting, so none can slip in between a check and the wait, and a stop never
  // lands inside a frame.
  sigset_t waitSignals;
  sigemptyset(&waitSignals);
  for (int number : WaitSignals) sigaddset(&waitSignals, number);
  for (int number : HangUpSignals) sigaddset(&waitSignals, number);
  sigprocmask(SIG_BLOCK, &waitSignals, &savedMask_);
  waitMask_ = savedMask_;
  for (int number : WaitSignals) sigdelset(&waitMask_, number);
  for (int number : HangUpSignals) sigdelset(&waitMask_, number);

  struct sigaction action{};
  sigemptyset(&action.sa_mask);
  std::size_t slot = 0;
  action.sa_handler = OnHangUpSignal;
  action.sa_flags = 0;
  for (int number : HangUpSignals) sigaction(number, &action, &savedActions_[slot++]);
  action.sa_handler = OnEndSignal;
  action.sa_flags = SA_RESETHAND;
  for (int number : EndSignals) sigaction(number, &action, &savedActions_[slot++]);
  action.sa_handler = OnFaultSignal;
  for (int number : FaultSignals) sigaction(number, &action, &savedActions_[slot++]);
  action.sa_handler = OnWaitSignal;
  action.sa_flags = 0;  // no SA_RESTART: the wait must wake up
  for (int number : WaitSignals) {
    struct sigaction& saved = savedActions_[slot++];
    sigaction(number, &action, &saved);
    // A stop the parent chose to ignore (a shell without job control) stays ignored.
    if (number == SIGTSTP && saved.sa_handler == SIG_IGN) sigaction(number, &saved, nullptr);
  }
  static_assert(HandledSignals == std::tuple_size_v<decltype(savedActions_)>);

  started_ = true;
  activeTerminal.store(this);

  raw_ = saved_;
  termios& raw = raw_;
  // No echo, no line editing, no signals from keys (Ctrl+C, Ctrl+Z are keys),
  // no flow control (Ctrl+S, Ctrl+Q are keys), no CR/LF translation either way.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  EnterModes();
  if (tooSmall_) {
    // Many terminals grow on request; the resize that follows brings the answer.
    Send("\x1b[8;" + std::to_string(std::max(rows_, ScreenRows)) + ";" +
         std::to_string(std::max(columns_, ScreenColumns)) + "t");
  }
  fullRepaint_ = true;
  return true;
}

void Terminal::EnterModes() {
  tcsetattr(in_, TCSANOW, &raw_);
  Send(SetupSequence);
  CheckSize();
}

void Terminal::StopAndContinue() {
  stopAsked = 0;
  Send(std::string_view(RestoreSequence, sizeof RestoreSequence - 1));
  tcsetattr(in_, TCSADRAIN, &saved_);
  // Stopped by the signal's own action, so that the shell sees a stopped job.
  struct sigaction ours{};
  struct sigaction byDefault{};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  std::raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the stop happens here
  sigprocmask(SIG_BLOCK, &only, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  continued = 0;
  EnterModes();
  fullRepaint_ = true;
}

void Terminal::TakeStopSignals() {
  if (stopAsked) StopAndContinue();
  if (continued) {
    // Stopped by a signal that cannot be caught: the modes are likely still
    // set, but the shell may have changed the line settings and the screen.
    continued = 0;
    tcsetattr(in_, TCSANOW, &raw_);
    CheckSize();
    fullRepaint_ = true;
  }
}

std::size_t Terminal::RenderFinalPicture() noexcept {
  if (form_.rows == ScreenRows) return RenderPicture(video_, utf8_, picture_.data(), picture_.size(), form_);
  OneRowShort(video_, view_);
  return RenderPicture(view_, utf8_, picture_.data(), picture_.size(), form_);
}

void Terminal::EmergencyRestore(bool withPicture) noexcept {
  if (!started_) return;
  WriteRaw(writeFd_, RestoreSequence, sizeof RestoreSequence - 1, waitMask_);
  tcsetattr(in_, TCSANOW, &saved_);
  if (withPicture) WriteRaw(writeFd_, picture_.data(), RenderFinalPicture(), waitMask_);
}

void Terminal::Finish(std::string_view lastLine) {
  if (!started_) return;
  // An end signal during the restore would restore a second time over it.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  for (int number : EndSignals) sigaddset(&endSignals, number);
  for (int number : HangUpSignals) sigaddset(&endSignals, number);
  sigprocmask(SIG_BLOCK, &endSignals, nullptr);
  activeTerminal.store(nullptr);

  Send(std::string_view(RestoreSequence, sizeof RestoreSequence - 1));
  // After a hang-up the output may never drain.
  tcsetattr(in_, hangUpSignal != 0 ? TCSANOW : TCSADRAIN, &saved_);
  started_ = false;

  std::string text(picture_.data(), RenderFinalPicture());
  bool shown = lastLine.empty();
  for (int row = 1; row <= ScreenRows && !shown; ++row) {
    std::string rowText;
    for (int column = 1; column <= ScreenColumns; ++column) rowText.push_back(static_cast<char>(video_.At(column, row).ch));
    shown = rowText.find(lastLine) != std::string::npos;
  }
  if (!shown) {
    for (char c : lastLine) {
      const uint8_t byte = static_cast<uint8_t>(c);
      if (utf8_) {
        text.append(GlyphUtf8(byte));
      } else {
        text.push_back(GlyphAscii(byte));
      }
    }
    text.append("\r\n");
  }
  Send(text);

  std::size_t slot = 0;
  for (int number : HangUpSignals) sigaction(number, &savedActions_[slot++], nullptr);
  for (int number : EndSignals) sigaction(number, &savedActions_[slot++], nullptr);
  for (int number : FaultSignals) sigaction(number, &savedActions_[slot++], nullptr);
  for (int number : WaitSignals) sigaction(number, &savedActions_[slot++], nullptr);
  sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
}

void Terminal::Send(std::string_view bytes) { WriteRaw(writeFd_, bytes.data(), bytes.size(), waitMask_); }

int Terminal::HangUpSignal() const { return hangUpSignal; }

bool Terminal::HangUpPending() const { return hangUpSignal != 0 || quitAtNotice_; }

void Terminal::EndByHangUpSignal() {
  const int number = hangUpSignal;
  if (number == 0) return;
  std::signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(number);
  _exit(128 + number);
}

void Terminal::TerminalGone() {
  // No key will come and nothing sent arrives: the same as a hangup.
  if (hangUpSignal == 0) hangUpSignal = SIGHUP;
  outputGone = 1;
}

KeyPress Terminal::HangUpPress() {
  keys_.clear();
  pending_.clear();
  discardBytes_ = 0;
  lastCtrl_ = false;
  if (++hangUpAsks_ > UnheededHangUpAsks) {
    Finish("");
    EndByHangUpSignal();
    _exit(0);  // the quit asked for at the notice
  }
  return KeyPress{.hangUp = true};
}

void Terminal::CheckSize() {
  winsize size{};
  if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
    // One row short is the common default of terminals: run without the key legend.
    tooSmall_ = columns_ < ScreenColumns || rows_ < ScreenRows - 1;
    form_.rows = rows_ == ScreenRows - 1 ? ScreenRows - 1 : ScreenRows;
  } else {
    tooSmall_ = false;  // a terminal that does not say is taken to fit
    form_.rows = ScreenRows;
  }
}

void Terminal::SendNotice() {
  constexpr std::string_view WayOut = "Enlarge the window, or press Esc to quit.";
  std::string notice = "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1HTerminal too small:\x1b[2;1H" + std::to_string(columns_) +
                       " x " + std::to_string(rows_) + ", needs\x1b[3;1H80 x 24.\x1b[4;1H";
  if (static_cast<std::size_t>(columns_) >= WayOut.size()) {
    notice.append(WayOut);
  } else {
    notice.append("Enlarge the window,\x1b[5;1Hor press Esc to quit.");
  }
  Send(notice);
}

void Terminal::WaitUntilFits() {
  std::string typed;
  while (tooSmall_ && !HangUpPending()) {
    SendNotice();
    while (!resized && !HangUpPending()) {
      if (stopAsked || continued) {
        TakeStopSignals();
        break;
      }
      pollfd input{in_, POLLIN, 0};
      // A lone ESC is the Esc key once no further byte follows in time.
      const timespec escapeWait = ToTimespec(EscapeTimeoutMs);
      const int ready = ppoll(&input, 1, typed.empty() ? nullptr : &escapeWait, &waitMask_);
      if (ready < 0) {
        if (errno != EINTR) TerminalGone();
        continue;
      }
      if (ready == 0) {
        if (QuitTypedAtNotice(typed, false)) quitAtNotice_ = true;
      } else if (input.revents & POLLIN) {
        std::array<char, 4096> buffer{};
        const ssize_t n = read(in_, buffer.data(), buffer.size());
        if (n > 0) {
          typed.append(buffer.data(), static_cast<std::size_t>(n));
          if (QuitTypedAtNotice(typed, true)) quitAtNotice_ = true;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          TerminalGone();
        }
      } else if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        TerminalGone();
      }
    }
    if (resized) {
      resized = 0;
      CheckSize();
    }
  }
  if (tooSmall_) return;  // left at the notice: the picture is never drawn
  pending_.clear();
  discardBytes_ = 0;
  fullRepaint_ = true;
}

void Terminal::Show() {
  if (!started_) return;
  TakeStopSignals();
  if (resized) {
    resized = 0;
    CheckSize();
    fullRepaint_ = true;  // terminals differ in what a resize leaves on the screen
  }
  if (tooSmall_) WaitUntilFits();
  if (tooSmall_) return;
  const VideoMemory* now = &video_;
  if (form_.rows < ScreenRows) {
    OneRowShort(video_, view_);
    now = &view_;
  }
  std::string frame = fullRepaint_ ? RenderFull(*now, shown_, utf8_, form_) : RenderChanges(*now, shown_, utf8_, form_);
  fullRepaint_ = false;
  if (bellPending_) {
    frame.push_back('\a');
    bellPending_ = false;
  }
  if (frame.empty()) return;
  PayOwedPause();
  Send(frame);
}

bool Terminal::ReadInput(int timeoutMilliseconds) {
  if (HangUpPending()) return false;
  const uint64_t deadline = MonotonicMilliseconds() + static_cast<uint64_t>(std::max(timeoutMilliseconds, 0));
  for (;;) {
    pollfd input{in_, POLLIN, 0};
    timespec wait{};
    if (timeoutMilliseconds >= 0) {
      uint64_t now = MonotonicMilliseconds();
      wait = ToTimespec(now >= deadline ? 0 : static_cast<int>(deadline - now));
    }
    int ready = ppoll(&input, 1, timeoutMilliseconds < 0 ? nullptr : &wait, &waitMask_);
    if (ready < 0) {
      if (errno != EINTR) {
        TerminalGone();
        return false;
      }
      if (resized || stopAsked || continued) Show();
      if (HangUpPending()) return false;
      continue;
    }
    if (ready == 0) return false;
    if (input.revents & POLLIN) {
      std::array<char, 4096> buffer{};
      ssize_t n = read(in_, buffer.data(), buffer.size());
      if (n > 0) {
        pending_.append(buffer.data(), static_cast<std::size_t>(n));
        lastByteMilliseconds_ = MonotonicMilliseconds();
        return true;
      }
      if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        TerminalGone();
        return false;
      }
      continue;
    }
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) {
      TerminalGone();
      return false;
    }
  }
}

bool Terminal::EscapeTimedOut() const {
  return MonotonicMilliseconds() - lastByteMilliseconds_ >= EscapeWait;
}

int Terminal::EscapeWaitLeft() const {
  const uint64_t waited = MonotonicMilliseconds() - lastByteMilliseconds_;
  return waited < EscapeWait ? static_cast<int>(EscapeWait - waited) : 1;
}

void Terminal::DecodePending(bool final) {
  std::size_t done = 0;
  while (done < pending_.size()) {
    DecodeStep step = DecodeNext(std::string_view(pending_).substr(done), !final);
    if (step.consumed == 0) break;
    const bool typedBeforeDiscard = discardBytes_ > 0;
    discardBytes_ -= std::min(discardBytes_, step.consumed);
    done += step.consumed;
    if (step.key && !typedBeforeDiscard) keys_.push_back(*step.key);
  }
  pending_.erase(0, done);
}

bool Terminal::KeyDecoded() {
  DecodePending(false);
  if (!pending_.empty() && EscapeTimedOut()) DecodePending(true);
  return !keys_.empty();
}

// Each wait below is one ppoll, which also takes the bytes that arrived
// before it: a key costs one look at the terminal, a lone ESC one more.
KeyPress Terminal::ReadKey() {
  Show();
  PayOwedPause();
  EndToneSequence();
  while (!HangUpPending() && !KeyDecoded()) ReadInput(pending_.empty() ? -1 : EscapeWaitLeft());
  if (HangUpPending()) return HangUpPress();
  KeyPress key = keys_.front();
  keys_.pop_front();
  lastCtrl_ = key.ctrl;
  return key;
}

bool Terminal::KeyWaiting() { return WaitForKey(0); }

bool Terminal::WaitForKey(int milliseconds) {
  Show();
  PayOwedPause();
  EndToneSequence();
  const uint64_t deadline = MonotonicMilliseconds() + static_cast<uint64_t>(std::max(milliseconds, 0));
  bool looked = false;  // the terminal is looked at once even when no time is given
  while (!HangUpPending() && !KeyDecoded()) {
    const uint64_t now = MonotonicMilliseconds();
    if (looked && now >= deadline) return false;
    int wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
    if (!pending_.empty()) wait = std::min(wait, EscapeWaitLeft());
    ReadInput(wait);
    looked = true;
  }
  if (HangUpPending()) HangUpPress();
  return true;
}

void Terminal::DiscardKeys() {
  PayOwedPause();
  EndToneSequence();
  keys_.clear();
  for (int reads = 0; reads < 16 && ReadInput(0); ++reads) {
  }
  // A sequence cut off by the discard is dropped when its last bytes come.
  discardBytes_ = pending_.size();
  DecodePending(!pending_.empty() && EscapeTimedOut());
}

void Terminal::ToneOn(int) {
  if (belled_) return;
  belled_ = true;
  bellPending_ = true;
}

void Terminal::Wait(int milliseconds) {
  if (bellPending_ && started_) {
    Send("\a");
    bellPending_ = false;
  }
  owedMilliseconds_ += std::max(milliseconds, 0);
}

void Terminal::PayOwedPause() {
  const int owed = owedMilliseconds_;
  owedMilliseconds_ = 0;
  if (owed > 0) Sleep(owed);
}

void Terminal::Sleep(int milliseconds) {
  const uint64_t deadline = MonotonicMilliseconds() + static_cast<uint64_t>(std::max(milliseconds, 0));
  for (;;) {
    const uint64_t now = MonotonicMilliseconds();
    if (now >= deadline || HangUpPending()) return;
    timespec wait = ToTimespec(static_cast<int>(deadline - now));
    if (ppoll(nullptr, 0, &wait, started_ ? &waitMask_ : nullptr) < 0 && errno == EINTR &&
        (resized || stopAsked || continued)) {
      Show();
    }
  }
}

}  // namespace nuv
