#include "platform/terminal/posix_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "common/program_stop.h"
#include "platform/terminal/search_path.h"

namespace nuv {
namespace {

constexpr const char* FallbackFile = "LPT1.PRN";

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A pipe may take only part of the bytes, so the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Runs the spooler with the job on its standard input; true when it took it.
bool RunSpooler(const std::string& path, bool isLp, std::string_view job) {
  int pipeFds[2];
  // Close-on-exec keeps the write end out of the spooler, which would otherwise never see the end
  // of its input. The copy dup2 makes on standard input stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  // lp and lpr would pass raw bytes through print filters; ask for none.
  const char* lpArgs[] = {"lp", "-o", "raw", nullptr};
  const char* lprArgs[] = {"lpr", "-l", nullptr};
  char* const* argv = const_cast<char* const*>(isLp ? lpArgs : lprArgs);
  pid_t child = fork();
  if (child < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    // The terminal's signal mask is inherited across exec; the spooler gets a clean one,
    // and its messages ("request id is ...") must not land on the screen.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(pipeFds[0], STDIN_FILENO);
    if (devNull >= 0) {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execv(path.c_str(), argv);
    // Reached only when execv fails. The nonzero status makes the job count as refused, and _exit
    // skips the parent's exit handlers in the child.
    _exit(127);
  }
  close(pipeFds[0]);
  // A spooler that ends before reading everything must not end the program by SIGPIPE.
  struct sigaction ignore{}, previous{};
  // Set after the fork, since an ignored signal would stay ignored in the spooler across exec.
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous);
  bool written = WriteAll(pipeFds[1], job);
  // This must come before waitpid: the spooler reads until the pipe closes, and both sides would
  // wait forever.
  close(pipeFds[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void AppendToFile(std::string_view job) {
  int fd = open(FallbackFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) FatalIoStop(errno, std::string("PrinterWrite ") + FallbackFile);
  bool written = WriteAll(fd, job);
  // Saved at once, as close may overwrite errno. An error from close counts only if the writing
  // went well, so the first failure is the one reported.
  int error = errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) FatalIoStop(error, std::string("PrinterWrite ") + FallbackFile);
}

}  // namespace

PosixPrinter::PosixPrinter(std::string searchPath) : searchPath_(std::move(searchPath)) {}

PosixPrinter::Spooler PosixPrinter::FindSpooler() const {
  for (const char* name : {"lp", "lpr"})
    if (std::string path = FindInSearchPath(searchPath_, name); !path.empty())
      return {path, std::string_view(name) == "lp"};
  return {};
}

uint8_t PosixPrinter::Status() {
  if (!FindSpooler().path.empty()) return 0x90;
  // An existing file must be writable itself; otherwise the folder must allow creating it. Nothing
  // is created by asking.
  if (access(FallbackFile, F_OK) == 0 ? access(FallbackFile, W_OK) == 0 : access(".", W_OK) == 0) return 0x90;
  return 0xC0;
}

JobOutcome PosixPrinter::EndJob() {
  std::string job;
  // The swap empties job_ before anything can fail, so the next job starts without these bytes.
  job.swap(job_);
  if (job.empty()) return JobOutcome::Printed;
  Spooler spooler = FindSpooler();
  if (spooler.path.empty()) {
    AppendToFile(job);
    return JobOutcome::Filed;
  }
  if (RunSpooler(spooler.path, spooler.isLp, job)) return JobOutcome::Printed;
  AppendToFile(job);
  return JobOutcome::RefusedAndFiled;
}

std::string EnvironmentSearchPath() {
  const char* path = std::getenv("PATH");
  return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

}  // namespace nuv
