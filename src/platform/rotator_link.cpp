/*
 * Drives a TCP connection to a rotator daemon step by step: Connect and Send begin work and set a
 * deadline, and repeated Check calls carry it on and report the outcome as an event. The phase
 * goes from Closed through Connecting to Idle, then to Awaiting and back with each command
 * answered. A descriptor of -1 in a phase other than Closed marks a failure already known, whose
 * text stays in pendingFault_ until Check closes the link and reports it. The free functions turn
 * addresses, commands and reply lines to and from text and keep no state.
 */
#include "platform/rotator_link.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace nuv {
namespace {

// More than any reply of the commands sent holds: a peer that sends more is not the daemon.
constexpr std::size_t LongestReply = 4096;

std::optional<int> ReadPort(std::string_view text) {
  int port = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars stops at the first character that does not fit, so the test of end is what refuses
  // "4533x"; a figure too large for int comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

// from_chars skips no leading blanks, so they are cut first. Text after the number is ignored.
std::optional<double> ReadNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RotatorAddress> ReadRotatorAddress(std::string_view text) {
  RotatorAddress address;
  std::string_view host = text;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    std::string_view rest = text.substr(close + 1);
    // With nothing after the bracket the default port stays; otherwise a colon and a valid port
    // must follow, so "[::1]:4000" gives host "::1" and port 4000.
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      std::optional<int> port = ReadPort(rest.substr(1));
      if (!port) return std::nullopt;
      address.port = *port;
    }
  } else if (const std::size_t colon = text.find(':');
             colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
    host = text.substr(0, colon);
    std::optional<int> port = ReadPort(text.substr(colon + 1));
    if (!port) return std::nullopt;
    address.port = *port;
  }
  // A bare IPv6 address has colons of its own and no port. No host name has
  // brackets, blanks or control bytes.
  if (host.empty()) return std::nullopt;
  for (char c : host)
    if (c == '[' || c == ']' || static_cast<unsigned char>(c) <= ' ' || c == 127) return std::nullopt;
  address.host = std::string(host);
  return address;
}

std::string RotatorAddressText(const RotatorAddress& address) {
  // Without brackets the port would read as one more group of an IPv6 address: "::1" with port
  // 4533 becomes "[::1]:4533".
  const bool bracketed = address.host.find(':') != std::string::npos;
  return (bracketed ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

bool TakeReplyLine(RotatorReply& reply, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  auto valueAfter = [&](std::string_view key) -> std::optional<double> {
    // substr stops at the end of the line, so a line shorter than the key just compares unequal.
    if (line.substr(0, key.size()) != key) return std::nullopt;
    return ReadNumber(line.substr(key.size()));
  };
  if (line.substr(0, 5) == "RPRT ") {
    int result = 0;
    std::string_view figure = line.substr(5);
    auto [end, error] = std::from_chars(figure.data(), figure.data() + figure.size(), result);
    // A figure that cannot be read counts as a fault (-1), and the line still ends the reply.
    reply.result = error == std::errc() ? result : -1;
    reply.complete = true;
    return true;
  }
  // Assigned only when a number was read, so other lines leave a value found earlier in place.
  if (auto azimuth = valueAfter("Azimuth:")) reply.azimuth = azimuth;
  if (auto elevation = valueAfter("Elevation:")) reply.elevation = elevation;
  return false;  // the echo of the command, or a line of no interest
}

std::string SetPositionCommand(double azimuth, double elevation) {
  std::string command = "+P";
  for (double value : {azimuth, elevation}) {
    char figure[32];
    // to_chars ignores the locale, so the decimal separator is a point even where the locale
    // writes a comma.
    auto [end, error] = std::to_chars(figure, figure + sizeof figure, value, std::chars_format::fixed, 2);
    command += ' ';
    command.append(figure, error == std::errc() ? end : figure);
  }
  return command;
}

RotatorLink::RotatorLink(RotatorAddress address) : address_(std::move(address)) {}

RotatorLink::~RotatorLink() { Close(); }

// May be called in any phase and more than once. The resolved addresses, the last reply and the
// fault text outlive it.
void RotatorLink::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  phase_ = LinkPhase::Closed;
  received_.clear();
}

LinkEvent RotatorLink::Fail(std::string why) {
  Close();
  fault_ = std::move(why);
  return LinkEvent::Failed;
}

// Goes on from nextAddress_, so a call after a refused connection tries the following address, not
// the first again. True leaves in fd_ a socket whose connection is made or under way; false leaves
// fd_ at -1 and the latest error in pendingFault_.
bool RotatorLink::TryNextAddress() {
  while (nextAddress_ < addresses_.size()) {
    const std::string& bytes = addresses_[nextAddress_++];
    const auto* socketAddress = reinterpret_cast<const sockaddr*>(bytes.data());
    fd_ = socket(socketAddress->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
      pendingFault_ = std::strerror(errno);
      continue;
    }
    // EINPROGRESS is the usual answer of a non-blocking socket; Check learns later how the attempt
    // ended.
    if (connect(fd_, socketAddress, static_cast<socklen_t>(bytes.size())) == 0 || errno == EINPROGRESS) return true;
    pendingFault_ = std::strerror(errno);
    close(fd_);
    fd_ = -1;
  }
  return false;
}

void RotatorLink::Connect(int64_t now) {
  if (phase_ != LinkPhase::Closed) return;
  phase_ = LinkPhase::Connecting;
  deadline_ = now + RotatorReplyTimeout;
  reply_ = {};
  pendingFault_ = "no address";
  // A failed lookup leaves the list empty, so the next Connect asks the resolver again; a filled
  // list is reused.
  if (addresses_.empty()) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address_.port);
    if (int error = getaddrinfo(address_.host.c_str(), port.c_str(), &hints, &found); error != 0) {
      pendingFault_ = gai_strerror(error);
      return;
    }
    // Copied as bytes because freeaddrinfo releases the structures these pointers lead to.
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next)
      addresses_.emplace_back(reinterpret_cast<const char*>(a->ai_addr), a->ai_addrlen);
    freeaddrinfo(found);
  }
  nextAddress_ = 0;
  // The result can be ignored: on failure fd_ stays -1, which the next Check reports.
  TryNextAddress();
}

void RotatorLink::Send(std::string_view command, int64_t now) {
  if (phase_ != LinkPhase::Idle) return;
  phase_ = LinkPhase::Awaiting;
  deadline_ = now + RotatorReplyTimeout;
  reply_ = {};
  received_.clear();
  const std::string line = std::string(command) + "\n";
  // A few bytes into an empty socket buffer go whole or not at all.
  const ssize_t sent = send(fd_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent == static_cast<ssize_t>(line.size())) return;
  pendingFault_ = sent < 0 ? std::strerror(errno) : "command not sent whole";
  // The phase stays Awaiting without a socket, so the next Check reports the failure.
  close(fd_);
  fd_ = -1;
}

LinkEvent RotatorLink::Check(int64_t now) {
  if (phase_ == LinkPhase::Closed) return LinkEvent::None;
  if (fd_ < 0) return Fail(pendingFault_);
  if (phase_ == LinkPhase::Connecting) {
    pollfd ready{fd_, POLLOUT, 0};
    // The socket turns writable when the attempt ends, well or badly; SO_ERROR tells which.
    if (poll(&ready, 1, 0) == 1) {
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
      if (error == 0) {
        phase_ = LinkPhase::Idle;
        return LinkEvent::Connected;
      }
      pendingFault_ = std::strerror(error);
      close(fd_);
      fd_ = -1;
      if (!TryNextAddress()) return Fail(pendingFault_);
    }
    // The deadline was set once in Connect, so all the addresses tried share the same 500 ms.
    if (now >= deadline_) return Fail("no answer in 500 ms");
    return LinkEvent::None;
  }
  // Idle too: a daemon that went away is seen at once, not at the next command.
  char bytes[512];
  for (;;) {
    const ssize_t got = recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got == 0) return Fail("connection closed");
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      if (errno == EINTR) continue;
      return Fail(std::strerror(errno));
    }
    // Bytes read while Idle are dropped, since no command awaits them.
    if (phase_ == LinkPhase::Awaiting) received_.append(bytes, static_cast<std::size_t>(got));
    if (received_.size() > LongestReply) return Fail("not a rotator's reply");
  }
  if (phase_ != LinkPhase::Awaiting) return LinkEvent::None;
  std::size_t start = 0;
  // Only lines ended by a newline are taken. A piece such as "Azimuth: 12" stays in received_
  // until its rest arrives, so it is not read as 12 when 123.40 was sent.
  for (std::size_t end; (end = received_.find('\n', start)) != std::string::npos; start = end + 1) {
    if (TakeReplyLine(reply_, std::string_view(received_).substr(start, end - start))) {
      received_.clear();
      phase_ = LinkPhase::Idle;
      return LinkEvent::Replied;
    }
  }
  received_.erase(0, start);
  // Tested after reading, so a reply that is already there counts even when this call comes late.
  if (now >= deadline_) return Fail("no reply in 500 ms");
  return LinkEvent::None;
}

void RotatorLink::WaitReady(int milliseconds) const {
  // poll takes a negative time as no limit, so such a value must not reach it.
  if (milliseconds <= 0) return;
  if (fd_ < 0) {
    poll(nullptr, 0, milliseconds);  // nothing to wait for but the time (a signal ends it early)
    return;
  }
  pollfd ready{fd_, static_cast<short>(phase_ == LinkPhase::Connecting ? POLLOUT : POLLIN), 0};
  poll(&ready, 1, milliseconds);
}

}  // namespace nuv
