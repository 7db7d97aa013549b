// NUV: the schedule book of a moonbounce and VHF net, run in the terminal.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "control/program.h"
#include "platform/terminal/locale_utf8.h"
#include "platform/terminal/posix_clock.h"
#include "platform/terminal/posix_memory.h"
#include "platform/terminal/posix_notifier.h"
#include "platform/terminal/terminal_platform.h"
#include "utilities/export_import.h"
#include "utilities/track_command.h"

#ifndef NUV_VERSION
#error "NUV_VERSION is set by the build from the project's version"
#endif

namespace {

constexpr int UsageError = 2;

// The fixed help text: the command line, then the keys an operator needs on the
// first day, then where the rest is written down.
constexpr const char* HelpText = R"(Usage: nuv [FOLDER]
       nuv --me CALL [--remind N] [ROTATOR OPTIONS] [FOLDER]
       nuv next [--within HOURS] [--me CALL] [FOLDER]
       nuv track [--me CALL] [ROTATOR OPTIONS] [--until HHMM | --for MIN] [FOLDER]
       nuv export ics [--call CALL] [--minutes N] [--alarm N] [FOLDER]
       nuv export csv [--call CALL] [FOLDER]
       nuv import adif LOG.adi [FOLDER]
       nuv -h | --help
       nuv --version

Keeps the sked book of a moonbounce (EME) and VHF net. Without a command it
opens the full-screen program on the net in FOLDER (the current folder when
none is given); FOLDER must exist. The full-screen program needs a terminal of
at least 80x25; the commands below do not.

Commands:
  next          the own station's coming skeds, soonest first, one a line
                (--within: only those so many hours ahead); exit status 1
                when there is none
  export ics    the dated skeds as iCalendar events on standard output
                (--call: one station's only; --minutes: length, default 60;
                --alarm: a calendar alarm N minutes before each)
  export csv    every sked, requests too, as CSV on standard output
  import adif   add the calls worked in an ADIF log to MYQSOS.NUV
  track         the rotator follows the Moon without the screen, one status
                line a minute, until --until (UT), --for minutes or Ctrl+C

Options:
  --me CALL     the own station's call, remembered for the net (STATION.CFG):
                its next sked on screen, alarms, 'nuv next'
  --remind N    the early alarm N minutes before each own sked (default 5,
                0 for none), remembered like the call
  -h, --help    show this help and end
  --version     show the version and end

Rotator options (rotctld; remembered for the net when given to the program,
for one run when given to 'nuv track'):
  --rotator HOST[:PORT]   where rotctld listens (default localhost:4533)
  --rotator-min-el DEG    the Moon is followed from this elevation (default 0)
  --rotator-step DEG      a new position once the Moon moved this far (default 1)
  --rotator-lead MIN      this long before an own sked, point at its start
                          (default 2)
  --rotator-az LOW:HIGH   the rotator's azimuth travel (default 0:360)
  --rotator-el LOW:HIGH   its elevation travel (default 0:90)
  --rotator-park          park the rotator when tracking ends (this run only)

Keys at a glance (call prompt / line entry):
  F1            help pages (PgDn, PgUp, Esc)
  Enter         show the station's skeds and enter line entry /
                add the sked; on an empty line save and leave
  Up, Down      next / previous call / move between lines (edit mode)
  F2 F3 F4      Moon figures, station information, sked frequencies
  F5 to F8      scroll the upper / lower window
  F9            Roll Call / Sort Call          F10  utilities menu
  Alt+F1        common window calculator       Alt+T  rotator follows the Moon
  Alt+P         mark all skeds passed          Alt+F10  repeat one day later
  Ctrl+D        delete all skeds of the upper window
  Ctrl+U        undo every change of the upper window
  Ctrl+M        next clash message (Ctrl+N where Ctrl+M is Enter)
  Alt+X         leave the program

More: man nuv, and the user's guide (guide.md in the documentation folder,
/usr/share/doc/nuv on an installed system).
)";

constexpr const char* UsageHint = "Usage: nuv [FOLDER]; 'nuv --help' tells more.";

// A call the own station may have (letters, digits and "/", at most 11).
CLI::Validator OwnCallCheck() {
  return CLI::Validator(
      [](std::string& call) -> std::string {
        if (!nuv::OwnCallFrom(call)) return "not a call: " + call;
        return "";
      },
      "CALL");
}

// The rotator's options: kept in STATION.CFG by the program, for one run by `nuv track`.
void AddRotatorOptions(CLI::App& app, nuv::RotatorChoice& choice, bool& park) {
  app.add_option_function<std::string>(
         "--rotator", [&choice](const std::string& text) { choice.address = nuv::ReadRotatorAddress(text); })
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            return nuv::ReadRotatorAddress(text) ? "" : "not HOST[:PORT] with a port of 1-65535: " + text;
          },
          "HOST[:PORT]"));
  app.add_option("--rotator-min-el", choice.minElevation)
      ->check(CLI::Range(nuv::LowestMinElevation, nuv::HighestMinElevation));
  app.add_option("--rotator-step", choice.step)->check(CLI::Range(nuv::SmallestStep, nuv::LargestStep));
  app.add_option("--rotator-lead", choice.leadMinutes)->check(CLI::Range(0, nuv::LongestLead));
  auto range = [&app](const char* name, std::optional<nuv::AxisRange>& into, nuv::AxisRange travel) {
    app.add_option_function<std::string>(
           name, [&into, travel](const std::string& text) { into = nuv::ReadAxisRange(text, travel.low, travel.high); })
        ->check(CLI::Validator(
            [travel](std::string& text) -> std::string {
              if (nuv::ReadAxisRange(text, travel.low, travel.high)) return "";
              return "not LOW:HIGH, LOW below HIGH, within " + std::to_string(static_cast<int>(travel.low)) + " and " +
                     std::to_string(static_cast<int>(travel.high)) + ": " + text;
            },
            "LOW:HIGH"));
  };
  range("--rotator-az", choice.azimuth, nuv::AzimuthTravel);
  range("--rotator-el", choice.elevation, nuv::ElevationTravel);
  app.add_flag("--rotator-park", park);
}

// Makes FOLDER the current folder: every file of a net is named relative to it.
bool EnterFolder(const std::string& folder) {
  if (chdir(folder.c_str()) == 0) return true;
  std::cerr << "nuv: " << folder << ": " << std::strerror(errno) << "\n" << UsageHint << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app;
  app.name("nuv");
  app.set_help_flag("-h,--help");
  app.set_version_flag("--version", "nuv " NUV_VERSION);
  std::string folder = ".";
  app.add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  nuv::StationChoice station;
  app.add_option("--me", station.ownCall)->check(OwnCallCheck());
  app.add_option("--remind", station.remindMinutes)->check(CLI::Range(0, nuv::MaxRemindMinutes));
  AddRotatorOptions(app, station.rotator, station.park);

  // The batch commands run without the terminal, each in its FOLDER.
  nuv::ExportOptions options;
  std::string logPath;
  CLI::App* exporting = app.add_subcommand("export", "export the book");
  exporting->require_subcommand(1);
  CLI::App* ics = exporting->add_subcommand("ics", "the dated skeds as iCalendar events");
  ics->add_option("--call", options.call);
  ics->add_option("--minutes", options.minutes)->check(CLI::Range(1, 1440));
  ics->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  ics->add_option("--alarm", options.alarmMinutes)->check(CLI::Range(0, nuv::MaxAlarmMinutes));
  CLI::App* csv = exporting->add_subcommand("csv", "every sked as CSV");
  csv->add_option("--call", options.call);
  csv->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  nuv::NextOptions next;
  CLI::App* coming = app.add_subcommand("next", "the own station's coming skeds");
  coming->add_option("--within", next.withinHours)->check(CLI::Range(0, 24 * 366));
  coming->add_option("--me", next.ownCall)->check(OwnCallCheck());
  coming->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  CLI::App* importing = app.add_subcommand("import", "import into the net's files");
  importing->require_subcommand(1);
  CLI::App* adif = importing->add_subcommand("adif", "the calls worked in an ADIF log into MYQSOS.NUV");
  adif->add_option("LOG", logPath)->required()->check(CLI::ExistingFile);
  adif->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  nuv::TrackOptions tracking;
  CLI::App* track = app.add_subcommand("track", "the rotator follows the Moon without the screen");
  track->add_option("--me", tracking.ownCall)->check(OwnCallCheck());
  AddRotatorOptions(*track, tracking.rotator, tracking.park);
  track->add_option_function<std::string>(
           "--until", [&tracking](const std::string& text) { tracking.untilMinute = nuv::ReadUntilTime(text); })
      ->check(CLI::Validator(
          [](std::string& text) -> std::string { return nuv::ReadUntilTime(text) ? "" : "not a time HHMM: " + text; },
          "HHMM"));
  track->add_option("--for", tracking.forMinutes)->check(CLI::Range(1, 100000))->excludes("--until");
  track->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << HelpText;
    return 0;
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "nuv: " << error.what() << "\n" << UsageHint << "\n";
    return UsageError;
  }

  if (*adif) {
    // The log is named from where the command was given, not from the net's folder.
    std::error_code error;
    logPath = std::filesystem::absolute(logPath, error).string();
  }
  if (!EnterFolder(folder)) return UsageError;
  nuv::PosixClock clock;
  nuv::PosixMemory memory;
  if (*coming) return nuv::NextSkeds(next, clock, memory, std::cout, std::cerr);
  if (*ics) return nuv::ExportIcs(options, clock, memory, std::cout, std::cerr);
  if (*csv) return nuv::ExportCsv(options, clock, memory, std::cout, std::cerr);
  if (*adif) return nuv::ImportAdif(logPath, std::cout, std::cerr);
  if (*track) {
    auto monotonic = [] { return static_cast<int64_t>(nuv::MonotonicMilliseconds()); };
    tracking.utf8 = nuv::LocaleIsUtf8();
    return nuv::Track(tracking, clock, memory, monotonic, std::cout, std::cerr);
  }
  nuv::PosixNotifier desktop = nuv::EnvironmentNotifier();
  return nuv::RunInTerminal([&station, &desktop](nuv::Platform& platform) {
    nuv::Program program(platform, station, &desktop);
    return program.Run();
  });
}
