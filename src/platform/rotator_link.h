#pragma once
// The connection to the rotator daemon (rotctld) over TCP, in its text
// protocol with the extended replies ("+p", "+P az el", "+S", "+K"). Nothing
// here ever waits: a connection is begun and later found made, a command is
// sent and its reply later found read, so that the key wait that drives it
// never holds a key back. Times are milliseconds of a monotonic clock, given
// by the caller.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

inline constexpr int DefaultRotatorPort = 4533;
// A connection not made, or a reply not whole, within this is given up.
inline constexpr int64_t RotatorReplyTimeout = 500;

struct RotatorAddress {
  std::string host = "localhost";
  int port = DefaultRotatorPort;
  friend bool operator==(const RotatorAddress&, const RotatorAddress&) = default;
};
// HOST, HOST:PORT or [IPv6]:PORT; nullopt for an empty host or a port outside 1-65535.
std::optional<RotatorAddress> ReadRotatorAddress(std::string_view text);
// "host:port" as the operator wrote it.
std::string RotatorAddressText(const RotatorAddress& address);

// One reply block, line by line: the echo of the command, "Key: value" lines,
// and "RPRT n" that ends it.
struct RotatorReply {
  bool complete = false;
  int result = 0;  // RPRT's figure: 0 done, negative a fault of the rotator
  std::optional<double> azimuth, elevation;
};
// Takes one line (without its end) into the reply; true once "RPRT n" ended it.
bool TakeReplyLine(RotatorReply& reply, std::string_view line);

// A position as a command: "+P 123.40 45.60", whatever the locale.
std::string SetPositionCommand(double azimuth, double elevation);

enum class LinkPhase : uint8_t { Closed, Connecting, Idle, Awaiting };
enum class LinkEvent : uint8_t { None, Connected, Replied, Failed };

class RotatorLink {
 public:
  explicit RotatorLink(RotatorAddress address);
  ~RotatorLink();
  RotatorLink(const RotatorLink&) = delete;
  RotatorLink& operator=(const RotatorLink&) = delete;

  const RotatorAddress& address() const { return address_; }
  LinkPhase phase() const { return phase_; }
  // When the connection or the reply awaited is given up.
  int64_t deadline() const { return deadline_; }
  // Why the last attempt failed ("Connection refused", "no reply in 500 ms").
  const std::string& fault() const { return fault_; }
  // The reply last read whole.
  const RotatorReply& reply() const { return reply_; }

  // Begins a connection (Closed only). A failure known at once is the event
  // the next Check answers.
  void Connect(int64_t now);
  // Sends one command and awaits its reply (Idle only).
  void Send(std::string_view command, int64_t now);
  // Looks without waiting: a connection made, a reply read whole, a fault, a
  // deadline passed (each fault closes the connection).
  LinkEvent Check(int64_t now);
  // Waits up to the given time for the socket to be ready for the phase (or
  // only the time, without a socket): for the last command at the end of a
  // run, and for a loop without keys. A signal ends the wait early.
  void WaitReady(int milliseconds) const;
  void Close();

 private:
  LinkEvent Fail(std::string why);
  bool TryNextAddress();

  RotatorAddress address_;
  LinkPhase phase_ = LinkPhase::Closed;
  int fd_ = -1;
  int64_t deadline_ = 0;
  std::string fault_;
  std::string pendingFault_;  // a failure found while connecting, answered by the next Check
  std::vector<std::string> addresses_;  // socket addresses as bytes: resolved once, tried in turn
  std::size_t nextAddress_ = 0;
  std::string received_;
  RotatorReply reply_;
};

}  // namespace nuv
