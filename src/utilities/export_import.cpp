/*
 * Writes the sked book as an iCalendar, a CSV table or a list of one station's coming skeds, and
 * merges the calls of an ADIF log into the worked list. The public functions at the end run their
 * workers through Guarded. The two book exports get filtered copies of the records from LoadBook,
 * while the coming skeds are taken from a store that LoadBookInto fills. Results go to out and
 * messages to err, the workers answer the exit code, and book text passes from code page 437 to
 * UTF-8 on its way out.
 */
#include "utilities/export_import.h"

#include <libical/ical.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "common/helpers.h"
#include "skeds/config_file.h"
#include "platform/cp437.h"
#include "skeds/adif.h"
#include "skeds/book_file.h"
#include "skeds/own_skeds.h"
#include "skeds/sked_store.h"
#include "skeds/station_file.h"
#include "skeds/worked_list.h"
#include "common/calendar.h"
#include "platform/files.h"
#include "utilities/batch_command.h"

namespace nuv {
namespace {

// No value means the book could not be loaded and err already says so. An empty vector is a
// success with a note on err. The records are copies, so they outlive the local store.
std::optional<std::vector<SkedRecord>> LoadBook(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& err) {
  SkedStore store(memory);
  const std::optional<std::string> name = LoadBookInto(store, clock, err);
  if (!name) return std::nullopt;
  // Compared without regard to case against both calls of a sked; an empty call takes the whole
  // book.
  std::string wanted = UpperCase(options.call);
  std::vector<SkedRecord> records;
  auto take = [&](const SkedRecord& record) {
    if (wanted.empty() || UpperCase(record.callA) == wanted || UpperCase(record.callB) == wanted)
      records.push_back(record);
  };
  for (int i = 0; i < store.skedCount(); ++i) {
    SkedRecord record;
    store.StoreGet(i, record);
    take(record);
  }
  // The lines the store has no room for are skeds of the book too.
  for (const std::string& line : store.beyondCapacity)
    take(ParseSkedLine(std::string_view(line).substr(0, SkedLineLimit), clock));
  // An empty output alone would not tell a mistyped call from a quiet net.
  if (records.empty()) {
    err << "nuv: " << (wanted.empty() ? *name + " holds no skeds" : "no sked of " + wanted + " in " + *name) << "\n";
  }
  return records;
}

// ---- iCalendar ----

icaltimetype UtcTime(int year, int month, int day, int hour, int minute, int second) {
  // Nothing is checked here: callers pass fields already found to be in range, or the clock's own.
  icaltimetype time = icaltime_null_time();
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  // With is_date at 0 and the UTC zone the value is a moment in Universal Time, not a whole day or
  // a floating local time.
  time.is_date = 0;
  time.zone = icaltimezone_get_utc_timezone();
  return time;
}

// Stamps are Universal Time, as the clock that makes them.
std::optional<icaltimetype> StampUtc(int32_t stamp) {
  // The upper half holds the date (7 bits of years from 1980, 4 of month, 5 of day), the lower
  // half the time (5 bits of hour, 6 of minute, 5 of two-second steps). A date half of 22705 is
  // 44, 5, 17: 17 May 2024. The cast to unsigned comes first because stamps from 2044 on have the
  // top bit set and would shift as negative numbers.
  auto high = static_cast<uint32_t>(stamp) >> 16;
  auto low = static_cast<uint32_t>(stamp) & 0xFFFF;
  std::tm utc{};
  utc.tm_year = static_cast<int>(high >> 9) + 1980 - 1900;
  utc.tm_mon = static_cast<int>((high >> 5) & 15) - 1;
  utc.tm_mday = static_cast<int>(high & 31);
  utc.tm_hour = static_cast<int>(low >> 11);
  utc.tm_min = static_cast<int>((low >> 5) & 63);
  utc.tm_sec = static_cast<int>(low & 31) * 2;
  // The bit fields can hold more than a date or time allows: a zero stamp has month 0 and day 0,
  // and step 30 would be second 60. The month is tested before MonthLength gets it.
  if (utc.tm_mon < 0 || utc.tm_mon > 11 || utc.tm_mday < 1 ||
      utc.tm_mday > MonthLength(utc.tm_year + 1900, utc.tm_mon + 1) || utc.tm_hour > 23 ||
      utc.tm_min > 59 || utc.tm_sec > 59)
    return std::nullopt;
  return UtcTime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Calls may hold any byte; the identifier keeps letters and digits and writes
// every other byte as %XX, so "-" can part its pieces.
std::string UidPart(std::string_view call) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : call) {
    // Made unsigned first, since a char above 127 may be negative and would index outside Hex.
    auto byte = static_cast<uint8_t>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out.push_back(c);
    } else {
      // A "/" becomes %2F. The percent sign is itself written this way, so two different calls
      // cannot give the same text.
      out.push_back('%');
      out.push_back(Hex[byte >> 4]);
      out.push_back(Hex[byte & 15]);
    }
  }
  return out;
}

// Seconds from 2000 to the stamp: it grows with every commit, and stays
// within a calendar's 32-bit sequence number until 2068.
int SequenceOf(const icaltimetype& stamp) {
  constexpr time_t Y2000 = 946684800;
  // A stamp from before 2000 would come out negative and is raised to 0. Stamps move in two-second
  // steps, so two commits within one step share a number.
  return static_cast<int>(std::clamp<time_t>(icaltime_as_timet(stamp) - Y2000, 0, INT32_MAX));
}

// A reminder the calendar shows the given minutes before the event.
icalcomponent* DisplayAlarm(int minutes, const std::string& summary) {
  icalcomponent* alarm = icalcomponent_new_valarm();
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaldurationtype before = icaldurationtype_null_duration();
  // The sign belongs to the whole duration, while the parts stay positive: 90 minutes becomes
  // minus 1 hour 30 minutes, counted from the start of the event.
  before.is_neg = 1;
  before.hours = static_cast<unsigned int>(minutes / 60);
  before.minutes = static_cast<unsigned int>(minutes % 60);
  icaltriggertype trigger{};
  // A null time makes the trigger use the duration instead of a fixed moment.
  trigger.time = icaltime_null_time();
  trigger.duration = before;
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
  return alarm;
}

// A mark of 0 means none and shows as "-". The view is given its length of 1 because a single char
// has no terminator.
std::string PassText(char mark) { return mark == 0 ? std::string("-") : Cp437ToUtf8(std::string_view(&mark, 1)); }

struct CalendarDeleter {
  // Freeing the calendar also frees the events, alarms and properties added to it, so none of them
  // is freed separately.
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

int WriteIcs(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  // The options are checked before the book is loaded, so a bad one costs no work and leaves out
  // empty.
  if (options.minutes < MinEventMinutes || options.minutes > MaxEventMinutes) {
    err << "nuv: --minutes must be from " << MinEventMinutes << " to " << MaxEventMinutes << "\n";
    return 1;
  }
  if (options.alarmMinutes < 0 || options.alarmMinutes > MaxAlarmMinutes) {
    err << "nuv: --alarm must be from 0 to " << MaxAlarmMinutes << "\n";
    return 1;
  }
  std::optional<std::vector<SkedRecord>> book = LoadBook(options, clock, memory, err);
  if (!book) return 1;
  // Keeps the library from aborting the program on an error; a calendar that cannot be turned into
  // text is caught by the null test further down.
  icalerror_set_errors_are_fatal(0);
  std::unique_ptr<icalcomponent, CalendarDeleter> calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//NUV//EME sked book//EN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));

  const Date today = clock.Today();
  const TimeOfDay now = clock.Now();
  std::set<std::string> uids;
  int undated = 0;
  int doubled = 0;
  int events = 0;
  for (const SkedRecord& sked : *book) {
    if (sked.month == 0) continue;  // a request
    // The year is worked out from today's date and HappenedOf. It is needed before the check
    // below, because the length of February depends on it.
    int year = SkedYear(sked.month, sked.day, today, HappenedOf(sked));
    // 29 February in a common year fails here, as does a month without a day. Such skeds are
    // counted and reported at the end, not given a guessed date.
    if (sked.month > 12 || sked.day < 1 || sked.day > MonthLength(year, sked.month) || sked.hour > 23 ||
        sked.minute > 59) {
      ++undated;
      continue;
    }
    // A sked of 17 May 2024 at 13:45 begins 20240517T134500Z. Only date, time and calls enter, so
    // changed notes, passes or frequency keep the identifier and a new export updates the same
    // event. The calls go in as stored, so A-B and B-A are different events.
    std::string uid = IntToText(year) + TwoDigits(sked.month) + TwoDigits(sked.day) + "T" + TwoDigits(sked.hour) +
                      TwoDigits(sked.minute) + "00Z-" + UidPart(sked.callA) + "-" + UidPart(sked.callB) + "@nuv";
    // One event per identifier, or a calendar would take the second as a change of the first.
    if (!uids.insert(uid).second) {
      ++doubled;
      continue;
    }
    std::string callA = Cp437ToUtf8(sked.callA);
    std::string callB = Cp437ToUtf8(sked.callB);
    std::string summary = "EME sked " + callA + " - " + callB;
    if (!sked.freq.empty()) summary += " on " + Cp437ToUtf8(sked.freq);
    std::string description = "Pass A: " + PassText(sked.passA) + "\nPass B: " + PassText(sked.passB);
    if (!sked.notes.empty()) description += "\nNotes: " + Cp437ToUtf8(sked.notes);

    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    const std::optional<icaltimetype> changed = StampUtc(sked.stamp);
    std::optional<icaltimetype> stamp = changed;
    // Every event needs a DTSTAMP. Without a valid stamp of its own the sked gets the present
    // time, first in packed form and then from the plain fields, for a year outside the 1980 to
    // 2107 that seven bits can hold.
    if (!stamp) stamp = StampUtc(PackStamp(today, now));
    if (!stamp) stamp = UtcTime(today.year, today.month, today.day, now.hour, now.minute, now.second);
    icalcomponent_add_property(event, icalproperty_new_dtstamp(*stamp));
    // Each commit stamps the sked anew: a calendar that has the event takes
    // the later stamp, and the higher sequence, as its new version.
    if (changed) {
      // Written only from the sked's own stamp; the time of the export must not pass for the time
      // of a change.
      icalcomponent_add_property(event, icalproperty_new_lastmodified(*changed));
      icalcomponent_add_property(event, icalproperty_new_sequence(SequenceOf(*changed)));
    }
    icalcomponent_add_property(event, icalproperty_new_dtstart(
                                          UtcTime(year, sked.month, sked.day, sked.hour, sked.minute, 0)));
    icaldurationtype duration = icaldurationtype_null_duration();
    // 90 minutes is split into 1 hour and 30 minutes. The range check at the top lets neither part
    // go negative, which matters as the fields are unsigned.
    duration.hours = static_cast<unsigned int>(options.minutes / 60);
    duration.minutes = static_cast<unsigned int>(options.minutes % 60);
    icalcomponent_add_property(event, icalproperty_new_duration(duration));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    // An alarm of 0 minutes means none, not one at the start.
    if (options.alarmMinutes > 0) icalcomponent_add_component(event, DisplayAlarm(options.alarmMinutes, summary));
    // From here the calendar owns the event and frees it with itself.
    icalcomponent_add_component(calendar.get(), event);
    ++events;
  }
  // This form of the call hands the buffer to the caller, who must give it back with
  // icalmemory_free_buffer, not with delete.
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  if (text == nullptr) {
    err << "nuv: the calendar could not be formed\n";
    return 1;
  }
  out << text;
  icalmemory_free_buffer(text);
  if (undated > 0)
    err << "nuv: " << Counted(undated, "sked", "skeds") << " without a whole date or time left out\n";
  if (doubled > 0)
    err << "nuv: " << Counted(doubled, "sked", "skeds")
        << " left out that repeat another's stations, date and time\n";
  // LoadBook has already spoken when the book or the filter gave nothing, so this is for skeds
  // that were found but made no event.
  if (events == 0 && !book->empty()) err << "nuv: no sked with a date and time: the calendar is empty\n";
  return Finished(out, err);
}

// ---- CSV ----

// A text cell; unless raw, one that a spreadsheet would take for a formula
// (=, +, - or @ first) is led by a single quote, so it is shown as text. A
// TAB or CR never leads one: control bytes leave as their glyphs.
std::string CsvField(std::string_view text, bool raw) {
  std::string utf8 = Cp437ToUtf8(text);
  // The test is on the first character only: -12 becomes '-12, while 5-12 stays as it is. The
  // empty test must come first, since front() needs a character.
  if (!raw && !utf8.empty() && std::string_view("=+-@").find(utf8.front()) != std::string_view::npos)
    utf8.insert(0, 1, '\'');
  // Quoting follows the prefix, so the single quote lands inside the double ones. A cell holding
  // 5" dish, new is written as "5"" dish, new".
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

// Unlike the calendar, the table has a row for every record: requests and skeds with odd dates are
// kept, and repeats are not dropped.
int WriteCsv(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<SkedRecord>> book = LoadBook(options, clock, memory, err);
  if (!book) return 1;
  const Date today = clock.Today();
  // Written even when no sked follows, so a reader finds the columns in an empty table too.
  out << "call_a,call_b,date,time_utc,freq,pass_a,pass_b,notes\r\n";
  for (const SkedRecord& sked : *book) {
    std::string date;
    std::string time;
    // As in the book file: a month without a day is a date of the month, and
    // only a whole date carries a time.
    if (sked.month > 0) {
      // Month 5 without a day gives 2024-05 and no time; with day 17 it gives 2024-05-17 and a
      // time such as 13:45. A request leaves both cells empty.
      date = IntToText(SkedYear(sked.month, sked.day, today, HappenedOf(sked))) + "-" + TwoDigits(sked.month);
      if (sked.day > 0) {
        date += "-" + TwoDigits(sked.day);
        time = TwoDigits(sked.hour) + ":" + TwoDigits(sked.minute);
      }
    }
    // No mark gives an empty cell instead of a NUL byte. The views point into the record, which
    // stays in place while the row is written.
    std::string_view passA = sked.passA == 0 ? std::string_view() : std::string_view(&sked.passA, 1);
    std::string_view passB = sked.passB == 0 ? std::string_view() : std::string_view(&sked.passB, 1);
    const bool raw = options.raw;
    out << CsvField(sked.callA, raw) << ',' << CsvField(sked.callB, raw) << ',' << date << ',' << time << ','
        << CsvField(sked.freq, raw) << ',' << CsvField(passA, raw) << ',' << CsvField(passB, raw) << ','
        << CsvField(sked.notes, raw) << "\r\n";
  }
  return Finished(out, err);
}

// ---- ADIF ----

// The first few calls of a list, with the lines of their records.
std::string FirstFew(const std::vector<std::pair<std::string, int>>& calls) {
  constexpr std::size_t Few = 5;
  std::string text;
  for (std::size_t i = 0; i < std::min(calls.size(), Few); ++i)
    text += (i == 0 ? "" : ", ") + calls[i].first + " (line " + IntToText(calls[i].second) + ")";
  // Five calls are listed whole; a sixth is replaced by the dots.
  return calls.size() > Few ? text + ", ..." : text;
}

// The log is read and recognised before the folder is locked, so a wrong file leaves the worked
// list as it was and never takes the lock.
int MergeLog(const std::string& logPath, const LogFilter& filter, std::ostream& out, std::ostream& err) {
  std::optional<AdifLog> read =
      ReadOutsideFile(logPath, WorkedListFile, err, [](const ByteSource& source) { return ReadAdif(source); });
  if (!read) return 1;
  const AdifLog& log = *read;
  if (!log.isAdif) {
    err << "nuv: " << logPath << " is not an ADIF log (no field, <EOR> or <EOH> in it); " << WorkedListFile
        << " is unchanged\n";
    return 1;
  }
  // Held until the function returns, so the reading, merging and writing of the worked list are
  // one step for others who take the same lock.
  FolderLock lock;
  if (!TakeFolderFor(lock, WorkedListFile, err)) return 1;
  // A worked list that cannot be had counts as empty, so the merge starts from nothing.
  std::vector<std::string> existing = ReadWorkedList().value_or(std::vector<std::string>{});
  const WorkedFromLogResult worked = WorkedFromLog(log.qsos, filter);
  WorkedMerge merge = MergeWorked(existing, worked.calls);
  // A merge that adds and confirms nothing new leaves the file untouched.
  if (merge.changed()) WriteWorkedList(merge.lines);
  if (log.badRecords > 0)
    err << "nuv: " << Counted(log.badRecords, "bad record", "bad records") << " skipped, the first at line "
        << log.firstBadLine << " of " << logPath << "\n";
  if (!worked.longCalls.empty())
    err << "nuv: " << Counted(static_cast<int>(worked.longCalls.size()), "call", "calls")
        << " longer than 11 characters left out: " << FirstFew(worked.longCalls) << "\n";
  // The summary goes to out and the complaints above to err. Counts of what was left out appear
  // only when above zero; the added and confirmed figures are always given.
  out << Counted(static_cast<int>(log.qsos.size()), "QSO", "QSOs") << " read: " << worked.taken << " taken";
  if (worked.notByMoon > 0) out << ", " << worked.notByMoon << " not EME";
  if (worked.otherBand > 0) out << ", " << worked.otherBand << " not on " << filter.band;
  if (!worked.longCalls.empty()) out << ", " << worked.longCalls.size() << " with a call over 11 characters";
  out << "; " << Counted(merge.added, "line", "lines") << " added, " << merge.confirmed << " confirmed\n";
  return Finished(out, err);
}

// ---- the coming skeds ----

int WriteNext(const NextOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  // A call given in the options wins over the one in the station file.
  const std::string call = options.ownCall.empty() ? StationFile::Load().OwnCall() : UpperCase(options.ownCall);
  if (call.empty()) {
    err << NoOwnStationMessage;
    // A code of its own lets a caller tell a missing station call from a failed load.
    return NoOwnStationExit;
  }
  SkedStore store(memory);
  if (!LoadBookInto(store, clock, err)) return 1;
  const TimeOfDay now = clock.Now();
  // Now and the skeds are compared as whole minutes on one scale, so a span across midnight or New
  // Year is a plain subtraction.
  const int64_t nowMinute = UniversalMinute(clock.Today(), now.hour, now.minute);
  int shown = 0;
  for (const OwnSked& sked : OwnComingSkeds(store, call, clock.Today(), nowMinute)) {
    // Stopping here instead of skipping relies on the skeds coming in time order. With 2 hours, a
    // sked 120 minutes away is still listed and one at 121 ends the list; without a limit all are
    // listed.
    if (options.withinHours && sked.at - nowMinute > *options.withinHours * 60) break;
    // One line holds date, time, partner, frequency and the minutes still to go. A missing
    // frequency is written as "-" so the later columns keep their places.
    out << IntToText(sked.date.year) << '-' << TwoDigits(sked.date.month) << '-' << TwoDigits(sked.date.day) << ' '
        << TwoDigits(sked.hour) << TwoDigits(sked.minute) << ' ' << Cp437ToUtf8(sked.partner) << ' '
        << (sked.freq.empty() ? std::string("-") : Cp437ToUtf8(sked.freq)) << ' ' << (sked.at - nowMinute)
        << '\n';
    ++shown;
  }
  const int finished = Finished(out, err);
  // A failure to write the output goes before the answer about the skeds. Otherwise 1 means that
  // nothing was listed, which a script can test without reading the text.
  if (finished != 0) return finished;
  return shown > 0 ? 0 : 1;
}

}  // namespace

// Answers the name of the book for use in messages, or no value once the reason is on err. The
// settings are loaded first because they name the book, and the store is allocated before it is
// filled. A book that cannot be loaded is an error here, not an empty book.
std::optional<std::string> LoadBookInto(SkedStore& store, Clock& clock, std::ostream& err) {
  Settings settings;
  ConfigLoad(settings);
  if (!store.StoreAllocate()) {
    err << "nuv: not enough memory for the sked book\n";
    return std::nullopt;
  }
  std::string name = settings.SkedFileName();
  SkedLoadResult loaded = SkedFileLoad(store, name, clock);
  if (!loaded) {
    err << "nuv: cannot read the sked book " << name << "\n";
    return std::nullopt;
  }
  // Builds the indexes now if loading has put them off, so callers get a finished store.
  store.IndexIfDue();
  return name;
}

int NextSkeds(const NextOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return WriteNext(options, clock, memory, out, err); });
}

// The calendar text is formed whole before any of it goes to out, so a failure in forming it
// leaves no partial calendar behind.
int ExportIcs(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return WriteIcs(options, clock, memory, out, err); });
}

// Rows go to out one at a time, so a failure midway can leave the earlier rows written.
int ExportCsv(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return WriteCsv(options, clock, memory, out, err); });
}

// Takes no clock or memory because the sked book plays no part: only the log and the worked list
// are read.
int ImportAdif(const std::string& logPath, const LogFilter& filter, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return MergeLog(logPath, filter, out, err); });
}

}  // namespace nuv
