#include "platform/terminal/posix_notifier.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/terminal/posix_printer.h"
#include "platform/terminal/search_path.h"

namespace nuv {
namespace {

// notify-send reads the body as markup; a "<" or "&" of the book is text.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> NotifyArguments(std::string_view summary, std::string_view body) {
  return {"notify-send", "--app-name=NUV", "--urgency=critical", "--", Cp437ToUtf8(summary),
          Escaped(Cp437ToUtf8(body))};
}

PosixNotifier::PosixNotifier(const std::string& searchPath, std::string_view sessionBus) {
  if (!sessionBus.empty()) program_ = FindInSearchPath(searchPath, "notify-send");
}

void PosixNotifier::Notify(std::string_view summary, std::string_view body) {
  if (program_.empty()) return;
  const std::vector<std::string> arguments = NotifyArguments(summary, body);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Started twice removed, so that it is not the program's child to wait
  // for: the middle one ends at once, and the notice goes on by itself.
  const pid_t middle = fork();
  if (middle < 0) return;
  if (middle == 0) {
    if (fork() != 0) _exit(0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execv(program_.c_str(), argv.data());
    _exit(127);
  }
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
}

PosixNotifier EnvironmentNotifier() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return PosixNotifier(EnvironmentSearchPath(), bus ? bus : "");
}

}  // namespace nuv
