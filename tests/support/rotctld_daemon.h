#pragma once
// The real rotator daemon for the tests: hamlib's rotctld with its dummy
// rotator (model 1) on a free local port, started by a test and stopped when
// it ends; and a plain TCP listener that takes connections and never answers.
// Header only, for every test program that talks to a rotator.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace nuv::test {

// A port nobody listens on just now: the kernel's choice for a socket bound to port 0.
inline int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// True once something accepts connections on the local port.
inline bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return accepted;
}

class RotctldDaemon {
 public:
  // With a log, the daemon writes what it is told to do into it (its
  // "dummy_rot_set_position called" and "dummy_rot_stop called" lines).
  explicit RotctldDaemon(int port = FreePort(), std::string log = "") : port_(port), log_(std::move(log)) { Start(); }
  ~RotctldDaemon() { Kill(SIGTERM); }
  RotctldDaemon(const RotctldDaemon&) = delete;
  RotctldDaemon& operator=(const RotctldDaemon&) = delete;

  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  void Start() {
    pid_ = fork();
    if (pid_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      const int log = log_.empty() ? quiet : open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      dup2(quiet, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
      const std::string port = std::to_string(port_);
      if (log_.empty()) execlp("rotctld", "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(), nullptr);
      execlp("rotctld", "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(), "-vvvv", nullptr);
      _exit(127);
    }
    for (int i = 0; i < 200 && !Accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!Accepts(port_)) throw std::runtime_error("rotctld did not come up on port " + std::to_string(port_));
  }
  void Kill(int signal = SIGKILL) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  int port_;
  std::string log_;
  pid_t pid_ = -1;
};

// Accepts connections (the kernel does, into its backlog) and reads nothing.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 8);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { close(fd_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace nuv::test
