// The tracker against the real daemon (rotctld's dummy rotator): it follows
// the Moon, leaves the rotator alone while the Moon is below the limit, says
// what is wrong when the daemon is missing, dies or never answers, and takes
// up tracking again when a daemon comes back on the port.
#include "utilities/rotator_tracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/real_text.h"
#include "platform/headless/headless_platform.h"
#include "support/sked_builder.h"
#include "support/rotator_watch.h"
#include "support/rotctld_daemon.h"

namespace nuv {
namespace {

// 35 S, 150 E: the Moon stands low in the north on this morning, a few
// seconds' turn of the dummy from where it starts (0/0).
const GroundStation Station{-35, -150};
constexpr UtcInstant MoonUp{2026, 12, 21, 10, 0, 0};
constexpr UtcInstant MoonDown{2026, 12, 21, 20, 0, 0};

// The address must be one that ReadRotatorAddress accepts, as its result is dereferenced
// unchecked; the other settings keep their defaults.
RotatorSettings SettingsFor(const std::string& address) {
  RotatorSettings settings;
  settings.address = *ReadRotatorAddress(address);
  return settings;
}

// The expected pointing comes from the program's own TrackTargetAt under default limits, so these
// tests show that the rotator arrives where the program aims, not that the Moon is really there.
// The lead is in seconds and moves the instant forward.
Pointing TargetAt(const UtcInstant& when, double lead = 0) {
  return TrackTargetAt(Station, Later(EphemerisTimeOf(when), lead), TrackingLimits{}, std::nullopt).rotator;
}

TEST(RotatorTracker, TheLeadCountsToTheNextSkedStillToCome) {
  HeadlessPlatform machine;
  machine.today = {2026, 12, 21};
  machine.time = {10, 0, 30};
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  EXPECT_FALSE(SecondsToOwnSked(store, "VK9QXD", machine));
  ASSERT_TRUE(store.StoreAppend(test::Sked("VK9QXD", "W1QXA", 12, 21, 9, 58, "144")));   // under way
  EXPECT_FALSE(SecondsToOwnSked(store, "VK9QXD", machine));
  ASSERT_TRUE(store.StoreAppend(test::Sked("W1QXA", "VK9QXD", 12, 21, 10, 2, "144")));
  // From 10:00:30 to 10:02:00 is 90 seconds. The 9:58 sked is still in the store but has begun, so
  // it must not be picked, and the own call counts in second place too.
  EXPECT_EQ(SecondsToOwnSked(store, "VK9QXD", machine), 90.0);
}

TEST(RotatorTracker, FollowsTheMoonAndSaysWhere) {
  test::RotctldDaemon daemon;
  const RotatorSettings settings = SettingsFor(daemon.address());
  RotatorTracker tracker(settings, Station, test::SteadyMilliseconds);
  const Pointing target = TargetAt(MoonUp);
  const std::optional<Pointing> position = test::SettledPosition(tracker, settings.address, MoonUp, target, 1.0);
  ASSERT_TRUE(position);
  EXPECT_NEAR(position->azimuth, target.azimuth, 1.0);
  EXPECT_NEAR(position->elevation, target.elevation, 1.0);
  const std::string moon = "-> Moon " + RealToText(target.azimuth, 0, 1) + "/" + RealToText(target.elevation, 0, 1);
  // With a space after Rot the status reports a position; trouble and a Moon below the limit are
  // written with a colon.
  EXPECT_EQ(tracker.Status().substr(0, 4), "Rot ");
  EXPECT_NE(tracker.Status().find(moon), std::string::npos) << tracker.Status();
  // Polled once a second, not more.
  EXPECT_GT(tracker.MillisecondsUntilDue(), 0);
  EXPECT_LE(tracker.MillisecondsUntilDue(), RotatorPollInterval);
  tracker.Stop();
  EXPECT_FALSE(tracker.Connected());
}

TEST(RotatorTracker, ASkedWithinTheLeadIsPointedAtItsStart) {
  test::RotctldDaemon daemon;
  RotatorSettings settings = SettingsFor(daemon.address());
  // The sked passed below is 3600 seconds off, exactly these 60 minutes, so the end of the lead
  // still counts as within it.
  settings.leadMinutes = 60;
  RotatorTracker tracker(settings, Station, test::SteadyMilliseconds);
  const Pointing atSked = TargetAt(MoonUp, 3600);
  // Without this gap, well over the tolerance of 1.0 used below, a rotator that follows the
  // present Moon could pass as one waiting at the sked's place.
  ASSERT_GT(std::abs(atSked.azimuth - TargetAt(MoonUp).azimuth), 5);  // the Moon moves on meanwhile
  const std::optional<Pointing> position =
      test::SettledPosition(tracker, settings.address, MoonUp, atSked, 1.0, 3600.0);
  ASSERT_TRUE(position);
  EXPECT_NEAR(position->azimuth, atSked.azimuth, 1.0);
  EXPECT_NE(tracker.Status().find("for the sked"), std::string::npos) << tracker.Status();
}

TEST(RotatorTracker, MoonBelowTheLimitLeavesTheRotatorAlone) {
  test::RotctldDaemon daemon;
  const RotatorSettings settings = SettingsFor(daemon.address());
  RotatorTracker tracker(settings, Station, test::SteadyMilliseconds);
  test::TrackUntil(tracker, MoonDown, 2500, nullptr);
  EXPECT_EQ(tracker.Status(), "Rot: Moon below 0\xF8");
  const std::optional<Pointing> position = test::DaemonPosition(settings.address);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->azimuth, 0);  // where the dummy starts: no position was sent
  EXPECT_EQ(position->elevation, 0);

  RotatorSettings high = settings;
  // The Moon is up at this instant, so only the raised limit can hold the tracker back; the status
  // must show the limit with its decimal.
  high.limits.minElevation = 40.5;  // above this morning's Moon
  RotatorTracker limited(high, Station, test::SteadyMilliseconds);
  test::TrackUntil(limited, MoonUp, 1500, nullptr);
  EXPECT_EQ(limited.Status(), "Rot: Moon below 40.5\xF8");
}

TEST(RotatorTracker, NoDaemonIsSaidAndTriedAgainAfterTenSeconds) {
  const std::string address = "127.0.0.1:" + std::to_string(test::FreePort());
  RotatorTracker tracker(SettingsFor(address), Station, test::SteadyMilliseconds);
  // Settled also becomes true when the attempt has failed, so it has to be read together with
  // Connected.
  test::TrackUntil(tracker, MoonUp, 2000, [&] { return tracker.Settled(); });
  EXPECT_TRUE(tracker.Settled());
  EXPECT_FALSE(tracker.Connected());
  EXPECT_EQ(tracker.Status(), "Rot: no answer from " + address + " (Connection refused)");
  // The second taken off allows for time spent between the failed attempt and this check.
  EXPECT_GT(tracker.MillisecondsUntilDue(), RotatorRetryInterval - 1000);
}

TEST(RotatorTracker, AListenerThatNeverAnswersIsDroppedAfterHalfASecond) {
  test::SilentListener listener;
  RotatorTracker tracker(SettingsFor(listener.address()), Station, test::SteadyMilliseconds);
  const int64_t start = test::SteadyMilliseconds();
  // The listener gives no refusal to react to, so only the reply timeout can end the wait. The
  // 3000 ms allowed here are shorter than the retry interval, so the time measured covers a single
  // attempt, and the upper bound of two timeouts catches one that waits twice.
  test::TrackUntil(tracker, MoonUp, 3000, [&] { return tracker.Status().find("no answer") != std::string::npos; });
  const int64_t took = test::SteadyMilliseconds() - start;
  EXPECT_EQ(tracker.Status(), "Rot: no answer from " + listener.address() + " (no reply in 500 ms)");
  EXPECT_GE(took, RotatorReplyTimeout);
  EXPECT_LT(took, 2 * RotatorReplyTimeout);
  EXPECT_GT(tracker.MillisecondsUntilDue(), RotatorRetryInterval - 1000);
}

TEST(RotatorTracker, TakesUpTrackingWhenTheDaemonComesBack) {
  test::RotctldDaemon daemon;
  const RotatorSettings settings = SettingsFor(daemon.address());
  RotatorTracker tracker(settings, Station, test::SteadyMilliseconds);
  // Tracking must be under way before the daemon is killed, or the test would show a failed first
  // connection instead of a lost one.
  ASSERT_TRUE(test::TrackUntil(tracker, MoonUp, 3000, [&] { return tracker.Status().substr(0, 4) == "Rot "; }));
  daemon.Kill();
  ASSERT_TRUE(test::TrackUntil(tracker, MoonUp, 3000, [&] { return !tracker.Connected(); }));
  // Only the start is compared, as the reason in brackets may depend on how the connection broke.
  EXPECT_EQ(tracker.Status().find("Rot: no answer from " + daemon.address()), 0u) << tracker.Status();
  // The tracker and its settings are kept, so the daemon has to return on the same port. Since the
  // new dummy starts away from the target, reaching it proves that positions are being sent again,
  // not that an old one was left standing.
  daemon.Start();  // a new daemon, at 0/0 again
  const Pointing target = TargetAt(MoonUp);
  const std::optional<Pointing> position =
      test::SettledPosition(tracker, settings.address, MoonUp, target, 1.0);
  ASSERT_TRUE(position);
  EXPECT_NEAR(position->azimuth, target.azimuth, 1.0);
  EXPECT_NEAR(position->elevation, target.elevation, 1.0);
}

}  // namespace
}  // namespace nuv
