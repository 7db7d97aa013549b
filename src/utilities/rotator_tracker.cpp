/*
 * Keeps an antenna rotator on the Moon through a daemon reached over a link. The owner calls Work
 * again and again; it connects, polls the position and hands replies to Reply, which sends a new
 * target once the Moon has moved far enough. Between calls, WaitUntilDue sleeps until the next
 * step is due. One command is in flight at a time, and awaited_ records which answer is expected.
 * Stop ends the tracking with blocking exchanges and closes the link.
 */
#include "utilities/rotator_tracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/real_text.h"
#include "skeds/own_skeds.h"

namespace nuv {
namespace {

constexpr char Degree = static_cast<char>(248);

std::string Figures(const Pointing& pointing) {
  return RealToText(pointing.azimuth, 0, 1) + "/" + RealToText(pointing.elevation, 0, 1);
}

// Degrees within 0.05 of a whole number print without a decimal: 5.02 gives 5, while 5.5 stays
// 5.5.
std::string Limit(double degrees) {
  const bool whole = std::abs(degrees - std::round(degrees)) < 0.05;
  return RealToText(degrees, 0, whole ? 0 : 1) + Degree;
}

}  // namespace

UtcInstant UtcNow(Clock& clock) {
  const Date today = clock.Today();
  const TimeOfDay now = clock.Now();
  return {today.year, today.month, today.day, now.hour, now.minute, static_cast<double>(now.second)};
}

// Skeds that have begun, even in this very second, are passed over. At 12:00:30 a sked at 12:02
// gives 90 seconds.
std::optional<double> SecondsToOwnSked(const SkedStore& store, std::string_view ownCall, Clock& clock) {
  const Date today = clock.Today();
  const TimeOfDay now = clock.Now();
  const int64_t nowMinute = UniversalMinute(today, now.hour, now.minute);
  const double nowSeconds = static_cast<double>(nowMinute) * 60 + now.second;
  for (const OwnSked& sked : OwnComingSkeds(store, ownCall, today, nowMinute))
    if (static_cast<double>(sked.at) * 60 > nowSeconds) return static_cast<double>(sked.at) * 60 - nowSeconds;
  return std::nullopt;
}

RotatorTracker::RotatorTracker(const RotatorSettings& settings, const GroundStation& station,
                               std::function<int64_t()> monotonic)
    : settings_(settings),
      station_(station),
      monotonic_(std::move(monotonic)),
      link_(settings.address),
      status_("Rot: connecting to " + RotatorAddressText(settings.address)) {
  // Due at once: the first call of Work opens the connection, not the constructor.
  nextConnect_ = monotonic_();
}

bool RotatorTracker::Connected() const { return link_.phase() == LinkPhase::Idle || link_.phase() == LinkPhase::Awaiting; }

void RotatorTracker::Work(const UtcInstant& utc, std::optional<double> secondsToSked) {
  // Read once for the whole loop, so a poll or retry set for later cannot fall due within the same
  // call.
  const int64_t now = monotonic_();
  // Each pass either acts or ends the loop: a connection begun or a command
  // sent is looked at again at once, in case it is already answered.
  for (;;) {
    switch (link_.Check(now)) {
      case LinkEvent::Connected:
        settled_ = true;
        // The first position is asked for in the same pass, without waiting for a poll interval.
        nextPoll_ = now;
        break;
      case LinkEvent::Replied:
        Reply(utc, secondsToSked, now);
        // Reply has sent a new target; its answer may already be there.
        if (link_.phase() == LinkPhase::Awaiting) continue;
        break;
      case LinkEvent::Failed:
        Fault(now);
        break;
      case LinkEvent::None:
        break;
    }
    if (link_.phase() == LinkPhase::Closed && now >= nextConnect_) {
      link_.Connect(now);
      continue;
    }
    if (link_.phase() == LinkPhase::Idle && now >= nextPoll_) {
      // Counted from now, not from the missed due time, so a late call does not set off a burst of
      // polls.
      nextPoll_ = now + RotatorPollInterval;
      awaited_ = Awaited::Position;
      link_.Send("+p", now);
      continue;
    }
    return;
  }
}

void RotatorTracker::Reply(const UtcInstant& utc, std::optional<double> secondsToSked, int64_t now) {
  const RotatorReply& reply = link_.reply();
  // Cleared before the reply is handled, because sending a target below sets it again.
  const Awaited awaited = std::exchange(awaited_, Awaited::Nothing);
  if (awaited == Awaited::NewPosition) {
    if (reply.result == 0) {
      // Only an accepted target counts as sent. After a refusal the next poll still compares with
      // the last accepted one, and so can send again.
      sent_ = sending_;
    } else {
      status_ = "Rot: the rotator refused " + Figures(sending_) + " (RPRT " + std::to_string(reply.result) + ")";
    }
    return;
  }
  if (awaited != Awaited::Position) return;
  if (reply.result != 0 || !reply.azimuth || !reply.elevation) {
    status_ = "Rot: no position from " + RotatorAddressText(settings_.address) + " (RPRT " +
              std::to_string(reply.result) + ")";
    return;
  }
  read_ = Pointing{*reply.azimuth, *reply.elevation};
  const double lead = PointingLead(secondsToSked, settings_.leadMinutes);
  // The Moon is taken at the present time plus the lead, so before a sked the antenna can already
  // point at where the Moon will be.
  const TrackTarget target =
      TrackTargetAt(station_, Later(EphemerisTimeOf(utc), lead), settings_.limits, read_->azimuth);
  // No command goes out while the Moon is below the limit; the rotator is left where it is.
  if (target.below) {
    status_ = "Rot: Moon below " + Limit(settings_.limits.minElevation);
    return;
  }
  status_ = "Rot " + Figures(*read_) + " -> Moon " + Figures(target.moon) + (lead > 0 ? " for the sked" : "");
  // Moves smaller than the step are not sent, which spares the rotator constant small corrections.
  if (!TargetMoved(sent_, target.rotator, settings_.limits.step)) return;
  sending_ = target.rotator;
  awaited_ = Awaited::NewPosition;
  link_.Send(SetPositionCommand(sending_.azimuth, sending_.elevation), now);
}

void RotatorTracker::Fault(int64_t now) {
  settled_ = true;
  awaited_ = Awaited::Nothing;
  // A daemon that comes back may have been restarted: it is sent the target anew.
  read_.reset();
  sent_.reset();
  nextConnect_ = now + RotatorRetryInterval;
  status_ = "Rot: no answer from " + RotatorAddressText(settings_.address) + " (" + link_.fault() + ")";
}

int64_t RotatorTracker::MillisecondsUntilDue() const {
  const int64_t now = monotonic_();
  switch (link_.phase()) {
    case LinkPhase::Closed:
      return std::max<int64_t>(0, nextConnect_ - now);
    case LinkPhase::Idle:
      return std::max<int64_t>(0, nextPoll_ - now);
    case LinkPhase::Connecting:
    case LinkPhase::Awaiting:
      break;
  }
  // A wait for the daemon is cut into slices, so the caller gets control back before a distant
  // deadline; a deadline already past gives 0.
  return std::clamp<int64_t>(link_.deadline() - now, 0, RotatorReplySlice);
}

void RotatorTracker::WaitUntilDue() const {
  link_.WaitReady(static_cast<int>(MillisecondsUntilDue()));
}

// Blocks until the answer, a fault or the deadline ends the wait. The link must be idle on entry;
// the reply itself is not looked at.
void RotatorTracker::Exchange(const char* command) {
  link_.Send(command, monotonic_());
  while (link_.phase() == LinkPhase::Awaiting) {
    link_.WaitReady(static_cast<int>(std::max<int64_t>(1, link_.deadline() - monotonic_())));
    link_.Check(monotonic_());
  }
}

void RotatorTracker::Stop() {
  // The exchange in flight is finished first: the daemon answers in order.
  while (link_.phase() == LinkPhase::Awaiting || link_.phase() == LinkPhase::Connecting) {
    link_.WaitReady(static_cast<int>(std::max<int64_t>(1, link_.deadline() - monotonic_())));
    // The event is dropped on purpose: passing it to Reply could send another target while
    // stopping.
    link_.Check(monotonic_());
  }
  if (link_.phase() == LinkPhase::Idle) Exchange("+S");
  // The phase is tested again, since the stop command may have ended in a fault that closed the
  // link.
  if (settings_.park && link_.phase() == LinkPhase::Idle) Exchange("+K");
  link_.Close();
}

}  // namespace nuv
