#include "utilities/export_import.h"

#include <libical/ical.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "common/helpers.h"
#include "common/program_stop.h"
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

namespace nuv {
namespace {

std::string Counted(int count, std::string_view one, std::string_view many) {
  return IntToText(count) + " " + std::string(count == 1 ? one : many);
}

std::optional<std::vector<SkedRecord>> LoadBook(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& err) {
  SkedStore store(memory);
  if (!LoadBookInto(store, clock, err)) return std::nullopt;
  std::string wanted = UpperCase(options.call);
  std::vector<SkedRecord> records;
  for (int i = 0; i < store.skedCount(); ++i) {
    SkedRecord record;
    store.StoreGet(i, record);
    if (!wanted.empty() && UpperCase(record.callA) != wanted && UpperCase(record.callB) != wanted) continue;
    records.push_back(record);
  }
  return records;
}

// Runs a command, turning a file stop or a failed allocation into a message
// and exit status 1.
template <class Body>
int Guarded(std::ostream& err, Body body) {
  try {
    return body();
  } catch (const ProgramStop& stop) {
    err << "nuv: " << (stop.line.empty() ? ExitMessage(stop.exitCode) : stop.line) << "\n";
  } catch (const std::exception& failure) {
    err << "nuv: " << failure.what() << "\n";
  }
  return 1;
}

int Finished(std::ostream& out, std::ostream& err) {
  out.flush();
  if (!out) {
    err << "nuv: the output could not be written\n";
    return 1;
  }
  return 0;
}

// ---- iCalendar ----

icaltimetype UtcTime(int year, int month, int day, int hour, int minute, int second) {
  icaltimetype time = icaltime_null_time();
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  time.is_date = 0;
  time.zone = icaltimezone_get_utc_timezone();
  return time;
}

// Stamps are Universal Time, as the clock that makes them.
std::optional<icaltimetype> StampUtc(int32_t stamp) {
  auto high = static_cast<uint32_t>(stamp) >> 16;
  auto low = static_cast<uint32_t>(stamp) & 0xFFFF;
  std::tm utc{};
  utc.tm_year = static_cast<int>(high >> 9) + 1980 - 1900;
  utc.tm_mon = static_cast<int>((high >> 5) & 15) - 1;
  utc.tm_mday = static_cast<int>(high & 31);
  utc.tm_hour = static_cast<int>(low >> 11);
  utc.tm_min = static_cast<int>((low >> 5) & 63);
  utc.tm_sec = static_cast<int>(low & 31) * 2;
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
    auto byte = static_cast<uint8_t>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out.push_back(c);
    } else {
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
  return static_cast<int>(std::clamp<time_t>(icaltime_as_timet(stamp) - Y2000, 0, INT32_MAX));
}

// A reminder the calendar shows the given minutes before the event.
icalcomponent* DisplayAlarm(int minutes, const std::string& summary) {
  icalcomponent* alarm = icalcomponent_new_valarm();
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaldurationtype before = icaldurationtype_null_duration();
  before.is_neg = 1;
  before.hours = static_cast<unsigned int>(minutes / 60);
  before.minutes = static_cast<unsigned int>(minutes % 60);
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  trigger.duration = before;
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
  return alarm;
}

std::string PassText(char mark) { return mark == 0 ? std::string("-") : Cp437ToUtf8(std::string_view(&mark, 1)); }

struct CalendarDeleter {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

int WriteIcs(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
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
  for (const SkedRecord& sked : *book) {
    if (sked.month == 0) continue;  // a request
    int year = SkedYear(sked.month, sked.day, today, HappenedOf(sked));
    if (sked.month > 12 || sked.day < 1 || sked.day > MonthLength(year, sked.month) || sked.hour > 23 ||
        sked.minute > 59) {
      ++undated;
      continue;
    }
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
    if (!stamp) stamp = StampUtc(PackStamp(today, now));
    if (!stamp) stamp = UtcTime(today.year, today.month, today.day, now.hour, now.minute, now.second);
    icalcomponent_add_property(event, icalproperty_new_dtstamp(*stamp));
    // Each commit stamps the sked anew: a calendar that has the event takes
    // the later stamp, and the higher sequence, as its new version.
    if (changed) {
      icalcomponent_add_property(event, icalproperty_new_lastmodified(*changed));
      icalcomponent_add_property(event, icalproperty_new_sequence(SequenceOf(*changed)));
    }
    icalcomponent_add_property(event, icalproperty_new_dtstart(
                                          UtcTime(year, sked.month, sked.day, sked.hour, sked.minute, 0)));
    icaldurationtype duration = icaldurationtype_null_duration();
    duration.hours = static_cast<unsigned int>(options.minutes / 60);
    duration.minutes = static_cast<unsigned int>(options.minutes % 60);
    icalcomponent_add_property(event, icalproperty_new_duration(duration));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    if (options.alarmMinutes > 0) icalcomponent_add_component(event, DisplayAlarm(options.alarmMinutes, summary));
    icalcomponent_add_component(calendar.get(), event);
  }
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
  return Finished(out, err);
}

// ---- CSV ----

std::string CsvField(std::string_view text) {
  std::string utf8 = Cp437ToUtf8(text);
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

int WriteCsv(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<SkedRecord>> book = LoadBook(options, clock, memory, err);
  if (!book) return 1;
  const Date today = clock.Today();
  out << "call_a,call_b,date,time_utc,freq,pass_a,pass_b,notes\r\n";
  for (const SkedRecord& sked : *book) {
    std::string date;
    std::string time;
    // As in the book file: a month without a day is a date of the month, and
    // only a whole date carries a time.
    if (sked.month > 0) {
      date = IntToText(SkedYear(sked.month, sked.day, today, HappenedOf(sked))) + "-" + TwoDigits(sked.month);
      if (sked.day > 0) {
        date += "-" + TwoDigits(sked.day);
        time = TwoDigits(sked.hour) + ":" + TwoDigits(sked.minute);
      }
    }
    std::string_view passA = sked.passA == 0 ? std::string_view() : std::string_view(&sked.passA, 1);
    std::string_view passB = sked.passB == 0 ? std::string_view() : std::string_view(&sked.passB, 1);
    out << CsvField(sked.callA) << ',' << CsvField(sked.callB) << ',' << date << ',' << time << ','
        << CsvField(sked.freq) << ',' << CsvField(passA) << ',' << CsvField(passB) << ',' << CsvField(sked.notes)
        << "\r\n";
  }
  return Finished(out, err);
}

// ---- ADIF ----

std::optional<std::string> ReadWhole(const std::string& path, std::ostream& err) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    err << "nuv: cannot open " << path << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  int error = errno;
  std::fclose(file);
  if (failed) {
    err << "nuv: cannot read " << path << ": " << std::strerror(error) << "\n";
    return std::nullopt;
  }
  return bytes;
}

int MergeLog(const std::string& logPath, std::ostream& out, std::ostream& err) {
  std::optional<std::string> bytes = ReadWhole(logPath, err);
  if (!bytes) return 1;
  AdifLog log = ReadAdif(*bytes);
  if (!log.isAdif) {
    err << "nuv: " << logPath << " is not an ADIF log (no field, <EOR> or <EOH> in it); " << WorkedListFile
        << " is unchanged\n";
    return 1;
  }
  // Held until the worked list is written: a program working in the folder
  // rewrites nothing of it meanwhile, and no second import runs beside this one.
  FolderLock lock;
  if (lock.Take() == FolderLock::State::HeldByAnother) {
    err << "nuv: NUV is already running in this folder; " << WorkedListFile << " is unchanged\n";
    return 1;
  }
  std::vector<std::string> existing = ReadWorkedList().value_or(std::vector<std::string>{});
  WorkedMerge merge = MergeWorked(existing, WorkedFromLog(log.qsos));
  if (merge.changed()) WriteWorkedList(merge.lines);
  if (log.badRecords > 0)
    err << "nuv: " << Counted(log.badRecords, "bad record", "bad records") << " skipped, the first at line "
        << log.firstBadLine << " of " << logPath << "\n";
  out << Counted(static_cast<int>(log.qsos.size()), "QSO", "QSOs") << " read, "
      << Counted(merge.added, "call", "calls") << " added, " << merge.confirmed << " confirmed\n";
  return Finished(out, err);
}

// ---- the coming skeds ----

int WriteNext(const NextOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  const std::string call = options.ownCall.empty() ? StationFile::Load().OwnCall() : UpperCase(options.ownCall);
  if (call.empty()) {
    err << NoOwnStationMessage;
    return NoOwnStationExit;
  }
  SkedStore store(memory);
  if (!LoadBookInto(store, clock, err)) return 1;
  const TimeOfDay now = clock.Now();
  const int64_t nowMinute = UniversalMinute(clock.Today(), now.hour, now.minute);
  int shown = 0;
  for (const OwnSked& sked : OwnComingSkeds(store, call, clock.Today(), nowMinute)) {
    if (options.withinHours && sked.at - nowMinute > *options.withinHours * 60) break;
    out << IntToText(sked.date.year) << '-' << TwoDigits(sked.date.month) << '-' << TwoDigits(sked.date.day) << ' '
        << TwoDigits(sked.hour) << TwoDigits(sked.minute) << ' ' << Cp437ToUtf8(sked.partner) << ' '
        << (sked.freq.empty() ? std::string("-") : Cp437ToUtf8(sked.freq)) << ' ' << (sked.at - nowMinute)
        << '\n';
    ++shown;
  }
  const int finished = Finished(out, err);
  if (finished != 0) return finished;
  return shown > 0 ? 0 : 1;
}

}  // namespace

bool LoadBookInto(SkedStore& store, Clock& clock, std::ostream& err) {
  Settings settings;
  ConfigLoad(settings);
  if (!store.StoreAllocate()) {
    err << "nuv: not enough memory for the sked book\n";
    return false;
  }
  std::string name = settings.SkedFileName();
  SkedLoadResult loaded = SkedFileLoad(store, name, clock);
  if (!loaded) {
    err << "nuv: cannot read the sked book " << name << "\n";
    return false;
  }
  if (loaded.linesBeyondCapacity > 0)
    err << "nuv: " << Counted(loaded.linesBeyondCapacity, "line", "lines") << " of " << name
        << " past the book's capacity left out\n";
  return true;
}

int NextSkeds(const NextOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return WriteNext(options, clock, memory, out, err); });
}

int ExportIcs(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return WriteIcs(options, clock, memory, out, err); });
}

int ExportCsv(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return WriteCsv(options, clock, memory, out, err); });
}

int ImportAdif(const std::string& logPath, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return MergeLog(logPath, out, err); });
}

}  // namespace nuv
