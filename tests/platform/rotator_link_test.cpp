// The rotator connection against the real daemon (rotctld's dummy rotator),
// a port nobody listens on, and a listener that never answers.
#include "platform/rotator_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <thread>

#include "support/rotctld_daemon.h"

namespace nuv {
namespace {

// Milliseconds from the steady clock, so that setting the wall clock can't stretch or cut a
// timeout. The link is handed its time on each call, and these tests take it from here.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Checks until something happens or two seconds pass.
LinkEvent NextEvent(RotatorLink& link) {
  const int64_t end = Now() + 2000;
  for (;;) {
    LinkEvent event = link.Check(Now());
    // Check runs before the deadline is tested, so at least one check is made. Running out of time
    // returns None, which the caller's comparison then reports.
    if (event != LinkEvent::None || Now() > end) return event;
    link.WaitReady(10);
  }
}

// ASSERT_EQ leaves only this helper: when the connection fails, the calling test still runs on
// with the unconnected link.
void Connect(RotatorLink& link) {
  link.Connect(Now());
  ASSERT_EQ(NextEvent(link), LinkEvent::Connected);
}

TEST(RotatorAddress, ReadsHostAndPort) {
  struct Case {
    const char* text;
    std::optional<RotatorAddress> address;
  };
  // Without a port 4533 is used. Several colons without brackets make the whole text an IPv6 host,
  // so "::1" has no port of its own. Ports 0 and 65536 lie just outside the accepted range.
  const Case cases[] = {
      {"localhost", RotatorAddress{"localhost", 4533}},
      {"shack.local:4600", RotatorAddress{"shack.local", 4600}},
      {"[::1]:4534", RotatorAddress{"::1", 4534}},
      {"::1", RotatorAddress{"::1", 4533}},
      {"", std::nullopt},
      {":4533", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:45x", std::nullopt},
      {"[::1", std::nullopt},
      {"[[::1]:4533", std::nullopt},
      {"shack local", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRotatorAddress(c.text), c.address) << c.text;
  // The brackets come back because the host has colons of its own.
  EXPECT_EQ(RotatorAddressText({"::1", 4534}), "[::1]:4534");
}

TEST(RotatorReply, ReadsTheExtendedBlocks) {
  RotatorReply position;
  // A block stays open, and false is returned, until its RPRT line. The carriage return after
  // -0.50 must not spoil the number.
  for (const char* line : {"get_pos:", "Azimuth: 123.40", "Elevation: -0.50\r"}) EXPECT_FALSE(TakeReplyLine(position, line));
  EXPECT_TRUE(TakeReplyLine(position, "RPRT 0"));
  EXPECT_EQ(position.azimuth, 123.4);
  EXPECT_EQ(position.elevation, -0.5);
  EXPECT_EQ(position.result, 0);

  RotatorReply refused;
  EXPECT_FALSE(TakeReplyLine(refused, "set_pos: 10 -5"));
  EXPECT_TRUE(TakeReplyLine(refused, "RPRT -1"));
  EXPECT_EQ(refused.result, -1);
  EXPECT_FALSE(refused.azimuth);

  // An unreadable angle stays unset, and an unreadable result code must not pass for 0, which
  // means success.
  RotatorReply garbled;
  EXPECT_FALSE(TakeReplyLine(garbled, "Azimuth: north"));
  EXPECT_TRUE(TakeReplyLine(garbled, "RPRT x"));
  EXPECT_FALSE(garbled.azimuth);
  EXPECT_NE(garbled.result, 0);
}

TEST(RotatorReply, PositionCommandKeepsThePointInAnyLocale) {
  // German writes a decimal comma, which the command must not pick up. Where the locale isn't
  // installed setlocale returns null, changes nothing, and only the rounding is checked (5.678 to
  // 5.68).
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(SetPositionCommand(123.4, 5.678), "+P 123.40 5.68");
  if (german) std::setlocale(LC_ALL, "C");
}

TEST(RotatorLink, SetsAndReadsThePositionOfTheDummyRotator) {
  test::RotctldDaemon daemon;
  RotatorLink link(*ReadRotatorAddress(daemon.address()));
  Connect(link);
  link.Send(SetPositionCommand(20, 10), Now());
  ASSERT_EQ(NextEvent(link), LinkEvent::Replied);
  EXPECT_EQ(link.reply().result, 0);
  // The dummy turns a few degrees a second towards what it was sent.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  link.Send("+p", Now());
  ASSERT_EQ(NextEvent(link), LinkEvent::Replied);
  ASSERT_TRUE(link.reply().azimuth && link.reply().elevation);
  // Only a range can be checked, because the rotator is still turning: above 2 shows that it
  // moved, at most 20 that it did not overshoot.
  EXPECT_GT(*link.reply().azimuth, 2);
  EXPECT_LE(*link.reply().azimuth, 20);
  EXPECT_EQ(link.phase(), LinkPhase::Idle);
}

TEST(RotatorLink, FaultsCloseTheConnectionAndSayWhy) {
  {
    RotatorLink link(*ReadRotatorAddress("127.0.0.1:" + std::to_string(test::FreePort())));
    link.Connect(Now());
    EXPECT_EQ(NextEvent(link), LinkEvent::Failed);
    EXPECT_EQ(link.fault(), "Connection refused");
    EXPECT_EQ(link.phase(), LinkPhase::Closed);
  }
  {
    // The .invalid domain is reserved and doesn't resolve. The wording of the error is the
    // resolver's, so only its presence is checked.
    RotatorLink link(RotatorAddress{"no-such-host.invalid", 4533});
    link.Connect(Now());
    EXPECT_EQ(NextEvent(link), LinkEvent::Failed);
    EXPECT_FALSE(link.fault().empty());
  }
  {
    test::RotctldDaemon daemon;
    RotatorLink link(*ReadRotatorAddress(daemon.address()));
  Connect(link);
    // No command is outstanding here, so the loss has to be noticed by Check on an idle link.
    daemon.Kill();
    EXPECT_EQ(NextEvent(link), LinkEvent::Failed);
    // Closed in order, or reset when the daemon had not yet taken the connection.
    EXPECT_TRUE(link.fault() == "connection closed" || link.fault() == "Connection reset by peer") << link.fault();
  }
}

TEST(RotatorLink, AListenerThatNeverAnswersIsGivenUpAfterTheTimeout) {
  test::SilentListener listener;
  RotatorLink link(*ReadRotatorAddress(listener.address()));
  link.Connect(Now());
  ASSERT_EQ(NextEvent(link), LinkEvent::Connected);
  const int64_t sent = Now();
  link.Send("+p", sent);
  // Straight after the send the timeout has not run out, so silence is not yet a failure.
  EXPECT_EQ(link.Check(Now()), LinkEvent::None);
  EXPECT_EQ(NextEvent(link), LinkEvent::Failed);
  EXPECT_GE(Now() - sent, RotatorReplyTimeout);
  EXPECT_EQ(link.fault(), "no reply in 500 ms");
}

}  // namespace
}  // namespace nuv
