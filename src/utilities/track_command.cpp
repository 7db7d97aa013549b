/*
 * Runs the rotator without a screen, from finding the station's place to the closing stop. Track
 * settles call, place, settings and book, lets a RotatorTracker make its first connection attempt,
 * and enters the timed loop only when that has succeeded. Intervals and the end are measured on
 * the monotonic clock, while the UT clock serves the tracking and the printed times.
 */
#include "utilities/track_command.h"

#include "common/helpers.h"
#include "platform/cp437.h"
#include "platform/stop_signals.h"
#include "skeds/directory.h"
#include "skeds/station_file.h"
#include "sky/common_window.h"
#include "utilities/export_import.h"
#include "utilities/rotator_tracker.h"

namespace nuv {
namespace {

constexpr int64_t StatusInterval = 60000;

// The status in the output's own characters.
std::string ForOutput(const std::string& text, bool utf8) {
  if (utf8) return Cp437ToUtf8(text);
  std::string ascii;
  for (char byte : text) ascii += GlyphAscii(static_cast<uint8_t>(byte));
  return ascii;
}

}  // namespace

// The length is checked before any digit is indexed. "2359" gives 23 * 60 + 59 = 1439, while
// "2400" and "9:30" are refused.
std::optional<int> ReadUntilTime(const std::string& text) {
  if (text.size() != 4) return std::nullopt;
  for (char digit : text)
    if (digit < '0' || digit > '9') return std::nullopt;
  const int hour = (text[0] - '0') * 10 + (text[1] - '0');
  const int minute = (text[2] - '0') * 10 + (text[3] - '0');
  if (hour > 23 || minute > 59) return std::nullopt;
  return hour * 60 + minute;
}

int Track(const TrackOptions& options, Clock& clock, Memory& memory, const std::function<int64_t()>& monotonic,
          std::ostream& out, std::ostream& err) {
  const StationFile station = StationFile::Load();
  const std::string call = options.ownCall.value_or(station.OwnCall());
  if (call.empty()) {
    err << NoOwnStationMessage;
    return NoOwnStationExit;
  }
  Directory directory;
  DirEntry entry;
  entry.call = call;
  directory.DirLookup(entry);
  if (entry.locator.empty()) {
    err << "nuv: " << call << " is not in DIR.NUV, so its place is not known\n";
    return 1;
  }
  const CommonStation place = CommonStationOf(call, entry.latText, entry.lonText);
  RotatorSettings settings = WithChoice(RotatorSettingsOf(station), options.rotator);
  settings.park = options.park;
  // The own skeds as the book holds them at the start: the lead before each.
  SkedStore book(memory);
  // An unreadable book does not end the run: tracking goes on as if no sked were coming.
  const bool bookRead = LoadBookInto(book, clock, err).has_value();
  auto secondsToSked = [&]() -> std::optional<double> {
    if (!bookRead) return std::nullopt;
    return SecondsToOwnSked(book, call, clock);
  };

  // Comes before the first attempt, so that a stop signal can already end the connecting loop.
  CatchStopSignals();
  RotatorTracker tracker(settings, {place.latitude, place.longitude}, monotonic);
  while (!tracker.Settled() && !StopSignalled()) {
    tracker.Work(UtcNow(clock), secondsToSked());
    if (!tracker.Settled()) tracker.WaitUntilDue();
  }
  if (!tracker.Connected()) {
    err << "nuv: " << ForOutput(tracker.Status().substr(5), options.utf8) << "\n";  // without "Rot: "
    return 1;
  }

  const int64_t start = monotonic();
  std::optional<int64_t> end;
  // Multiplied in 64 bits, since from 35792 minutes on the product would overflow a 32-bit int.
  if (options.forMinutes) end = start + *options.forMinutes * int64_t{60000};
  // When both limits are given, this one replaces the end set from forMinutes.
  if (options.untilMinute) {
    const UtcInstant now = UtcNow(clock);
    const int secondsOfDay = now.hour * 3600 + now.minute * 60 + static_cast<int>(now.second);
    // Adding a day keeps the remainder from going negative: at 23:50:00 with 0010 named, 600 -
    // 85800 + 86400 = 1200 seconds.
    int ahead = (*options.untilMinute * 60 - secondsOfDay + 86400) % 86400;
    if (ahead == 0) ahead = 86400;  // the time named is the next one to come
    end = start + ahead * int64_t{1000};
  }
  // The first line once the first position has been read, then one a minute.
  int64_t nextStatus = start + RotatorPollInterval + RotatorPollInterval / 2;
  while (!StopSignalled() && (!end || monotonic() < *end)) {
    const UtcInstant now = UtcNow(clock);
    tracker.Work(now, secondsToSked());
    if (monotonic() >= nextStatus) {
      out << TwoDigits(now.hour) << TwoDigits(now.minute) << " " << ForOutput(tracker.Status(), options.utf8) << std::endl;
      // Counted from the last due time, not from now, so delays in the loop do not add up.
      nextStatus += StatusInterval;
    }
    // The end and the stop signal are looked at again only after this wait returns.
    tracker.WaitUntilDue();
  }
  tracker.Stop();
  const UtcInstant last = UtcNow(clock);
  out << TwoDigits(last.hour) << TwoDigits(last.minute) << " Rot: stopped" << std::endl;
  return 0;
}

}  // namespace nuv
