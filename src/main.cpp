// NUV: the schedule book of a moonbounce and VHF net, run in the terminal.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "control/program.h"
#include "platform/terminal/locale_utf8.h"
#include "platform/terminal/posix_clock.h"
#include "platform/terminal/posix_memory.h"
#include "platform/terminal/posix_notifier.h"
#include "platform/terminal/terminal_platform.h"
#include "skeds/adif.h"
#include "utilities/batch_command.h"
#include "utilities/call3_commands.h"
#include "utilities/export_import.h"
#include "utilities/track_command.h"

#ifndef NUV_VERSION
#error "NUV_VERSION is set by the build from the project's version"
#endif

namespace {

// Turns one command line into one run: CLI11 parses it into locals of main, the values kept as
// text are checked by hand, and then a batch command or the full-screen program takes over. The
// options are bound by reference, so parsing itself fills the structs that are later handed on.
// The order of the steps matters: parse errors come first, then leftover arguments, then values,
// then the path of a log to import, and the change of folder comes last, because a relative log
// path must be resolved before it. A refusal is worded by Usage on standard error and ends with
// status 2, while a command that runs supplies its own exit status.
constexpr int UsageError = 2;

// The fixed help text: the command line, then the keys an operator needs on the
// first day, then where the rest is written down.
constexpr const char* HelpText = R"(Usage: nuv [FOLDER]
       nuv --me CALL [--remind N] [ROTATOR OPTIONS] [FOLDER]
       nuv next [--within HOURS] [--me CALL] [FOLDER]
       nuv track [--me CALL] [ROTATOR OPTIONS] [--until HHMM | --for MIN] [FOLDER]
       nuv export ics [--call CALL] [--minutes N] [--alarm N] [FOLDER]
       nuv export csv [--call CALL] [--raw] [FOLDER]
       nuv export call3 [--eme] [FOLDER]
       nuv import adif [--eme-only] [--band BAND] LOG.adi [FOLDER]
       nuv import call3 [--update] CALL3.TXT [FOLDER]
       nuv -h | --help
       nuv --version

Keeps the sked book of a moonbounce (EME) and VHF net. Without a command it
opens the full-screen program on the net in FOLDER (the current folder when
none is given); FOLDER must exist. The full-screen program needs a terminal of
at least 80x24; the commands below do not.

Commands:
  next          the own station's coming skeds, soonest first, one a line
                (--within: only those so many hours ahead); exit status 1
                when there is none
  export ics    the dated skeds as iCalendar events on standard output
                (--call: one station's only; --minutes: length, default 60;
                --alarm: a calendar alarm N minutes before each)
  export csv    every sked, requests too, as CSV on standard output; a cell
                that begins with = + - or @ is led by ' so that a
                spreadsheet shows it as text (--raw: as it is)
  export call3  the station directory as a CALL3.TXT list on standard
                output (--eme: every station flagged EME)
  import adif   add the calls and grid squares worked in an ADIF log to
                MYQSOS.NUV (--eme-only: the QSOs by the Moon only;
                --band: one band's only, such as 2m, 70cm or 23cm)
  import call3  add the stations of a CALL3.TXT list that DIR.NUV lacks
                (--update: also move those whose locator differs)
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
  Alt+P         mark all skeds passed          Alt+F10  last sked again, a day on
  Ctrl+D        delete all skeds of the upper window
  Ctrl+U        undo every change of the upper window
  Ctrl+M        next clash message (Ctrl+N where Ctrl+M is Enter)
  Alt+X         leave the program

More: man nuv, and the user's guide (guide.md in the documentation folder,
/usr/share/doc/nuv on an installed system).
)";

// A wrong command line in the form of the system's own tools: what is wrong,
// then where to read more; the status is UsageError.
int Usage(const std::string& what) {
  // Goes to standard error because the export commands write their data to standard output, which
  // may be piped into a file.
  std::cerr << "nuv: " << what << "\nTry 'nuv --help' for more information.\n";
  // Handing back the status lets main refuse and end in one statement, return Usage(...).
  return UsageError;
}

// An argument the command line did not take.
std::string Unexpected(const std::string& argument) {
  // With a start position of 0, rfind can match at the front only, so this is a prefix test. It
  // must come before the single-dash test, which would also take "--foo" and report "-" as the
  // option letter.
  if (argument.rfind("--", 0) == 0) return "unrecognized option '" + argument + "'";
  // Names the first letter alone: "-xyz" is reported as 'x'. A lone "-" is too short for this test
  // and counts as an extra operand.
  if (argument.size() > 1 && argument[0] == '-') return "invalid option -- '" + argument.substr(1, 1) + "'";
  return "extra operand '" + argument + "'";
}

// The last parameter is the hint in parentheses: "9000" for "--within" gives: invalid argument
// '9000' for '--within' (0 to 8784).
std::string InvalidArgument(const std::string& value, const std::string& option, const std::string& takes) {
  return "invalid argument '" + value + "' for '" + option + "' (" + takes + ")";
}

// A whole number from low to high, in plain digits.
bool ReadWhole(const std::string& text, int low, int high, int& value) {
  // The end is needed twice: as the limit for from_chars, and to see afterwards whether the whole
  // text was used.
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no leading "+", so " 5" and "+5" fail, as does an empty
  // text. A number too large for int is reported as a failure instead of wrapping round.
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  // Comparing stop with end refuses "12x", of which from_chars reads the 12. The value may already
  // be overwritten when the answer is false, so a caller must not use it then.
  return failure == std::errc() && stop == end && value >= low && value <= high;
}

std::string Range(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

// The part of CLI11's message before its first colon: the option it names.
std::string Named(const CLI::ParseError& error) {
  // Without a colon, find gives npos and substr returns the whole message, so the result is still
  // usable in a sentence.
  const std::string text = error.what();
  return text.substr(0, text.find(':'));
}

// The rotator's options: kept in STATION.CFG by the program, for one run by `nuv track`.
void AddRotatorOptions(CLI::App& app, nuv::RotatorChoice& choice, bool& park) {
  // The callbacks keep references to the caller's choice, which must therefore outlive the parse.
  // The text is read twice: the check below decides whether it is accepted, and after that this
  // callback stores the result.
  app.add_option_function<std::string>(
         "--rotator", [&choice](const std::string& text) { choice.address = nuv::ReadRotatorAddress(text); })
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // To CLI11 an empty string from a validator means accepted; other text becomes the
            // message of a parse error, which main prints through Usage.
            return nuv::ReadRotatorAddress(text) ? "" : "not HOST[:PORT] with a port of 1-65535: " + text;
          },
          "HOST[:PORT]"));
  // CLI::Range includes both bounds, and a value outside them fails inside the parse, unlike the
  // numbers that main reads with ReadWhole.
  app.add_option("--rotator-min-el", choice.minElevation)
      ->check(CLI::Range(nuv::LowestMinElevation, nuv::HighestMinElevation));
  app.add_option("--rotator-step", choice.step)->check(CLI::Range(nuv::SmallestStep, nuv::LargestStep));
  app.add_option("--rotator-lead", choice.leadMinutes)->check(CLI::Range(0, nuv::LongestLead));
  // Builds one LOW:HIGH option. The callbacks run long after this lambda has returned, so they
  // copy travel, a parameter that is gone by then, while the reference into leads to the caller's
  // own field and stays valid.
  auto range = [&app](const char* name, std::optional<nuv::AxisRange>& into, nuv::AxisRange travel) {
    app.add_option_function<std::string>(
           name, [&into, travel](const std::string& text) { into = nuv::ReadAxisRange(text, travel.low, travel.high); })
        ->check(CLI::Validator(
            [travel](std::string& text) -> std::string {
              if (nuv::ReadAxisRange(text, travel.low, travel.high)) return "";
              // The casts keep the limits short in the message: to_string of a floating value
              // would write 360 as 360.000000.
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
  // On failure the reason is printed here and the status from Usage is dropped; the caller has
  // only to return UsageError.
  if (chdir(folder.c_str()) == 0) return true;
  Usage(folder + ": " + std::strerror(errno));
  return false;
}

}  // namespace

// The variables bound to options below must stay in scope until the parse is over, since CLI11
// writes into them through references.
int main(int argc, char** argv) {
  CLI::App app;
  app.name("nuv");
  // Set before the subcommands are added, because CLI11 passes the help flag and the allow_extras
  // setting on to a subcommand when it is created. The text shown is HelpText, printed by the
  // handler below, not the one CLI11 would build.
  app.set_help_flag("-h,--help");
  // The two literals are joined by the compiler, so NUV_VERSION must be defined as a quoted
  // string.
  app.set_version_flag("--version", "nuv " NUV_VERSION);
  // Arguments it does not take are refused after parsing, in the system's words.
  app.allow_extras();
  // One variable serves the FOLDER operand of the program and of the subcommands. When none is
  // given, "." makes the later change of folder a step to where the program already is.
  std::string folder = ".";
  app.add_option("FOLDER", folder);
  nuv::StationChoice station;
  std::string me, remind;
  // This and --remind are taken as plain text, with empty meaning not given, and are checked after
  // the parse so that a refusal has the wording of InvalidArgument.
  app.add_option("--me", me);
  app.add_option("--remind", remind);
  // This set fills station for the full-screen program; the track command gets a second set bound
  // to tracking, so the two do not overwrite each other.
  AddRotatorOptions(app, station.rotator, station.park);

  // The batch commands run without the terminal, each in its FOLDER.
  nuv::ExportOptions options;
  // Shared by the file operands of both import commands, of which one run takes one.
  std::string logPath;
  CLI::App* exporting = app.add_subcommand("export", "export the book");
  // Exactly one format must follow. When it is missing, CLI11 throws RequiredError, and the
  // handler below works out which message fits.
  exporting->require_subcommand(1);
  CLI::App* ics = exporting->add_subcommand("ics", "the dated skeds as iCalendar events");
  ics->add_option("--call", options.call);
  std::string minutes, alarm;
  ics->add_option("--minutes", minutes);
  ics->add_option("--alarm", alarm);
  ics->add_option("FOLDER", folder);
  CLI::App* csv = exporting->add_subcommand("csv", "every sked as CSV");
  csv->add_option("--call", options.call);
  csv->add_flag("--raw", options.raw, "cells as they are, a leading = + - @ not quoted");
  csv->add_option("FOLDER", folder);
  bool eme = false;
  CLI::App* call3Out = exporting->add_subcommand("call3", "the station directory as a CALL3.TXT list");
  call3Out->add_flag("--eme", eme, "flag every station EME");
  call3Out->add_option("FOLDER", folder);
  nuv::NextOptions next;
  std::string within, nextMe;
  CLI::App* coming = app.add_subcommand("next", "the own station's coming skeds");
  coming->add_option("--within", within);
  coming->add_option("--me", nextMe);
  coming->add_option("FOLDER", folder);
  CLI::App* importing = app.add_subcommand("import", "import into the net's files");
  importing->require_subcommand(1);
  CLI::App* adif = importing->add_subcommand("adif", "the calls worked in an ADIF log into MYQSOS.NUV");
  nuv::LogFilter logFilter;
  adif->add_flag("--eme-only", logFilter.emeOnly, "only the QSOs by the Moon (PROP_MODE EME)");
  adif->add_option("--band", logFilter.band, "only the QSOs of one band (2m, 70cm, 23cm, ...)");
  // Declared before FOLDER because operands are filled in order: in "import adif a.adi net", a.adi
  // is the log and net the folder.
  adif->add_option("LOG", logPath)->required();
  adif->add_option("FOLDER", folder);
  bool update = false;
  CLI::App* call3In = importing->add_subcommand("call3", "the stations of a CALL3.TXT list into DIR.NUV");
  call3In->add_flag("--update", update, "move a listed station whose locator differs");
  call3In->add_option("FILE", logPath)->required();
  call3In->add_option("FOLDER", folder);
  nuv::TrackOptions tracking;
  std::string trackMe;
  CLI::App* track = app.add_subcommand("track", "the rotator follows the Moon without the screen");
  track->add_option("--me", trackMe);
  AddRotatorOptions(*track, tracking.rotator, tracking.park);
  track->add_option_function<std::string>(
           "--until", [&tracking](const std::string& text) { tracking.untilMinute = nuv::ReadUntilTime(text); })
      ->check(CLI::Validator(
          [](std::string& text) -> std::string { return nuv::ReadUntilTime(text) ? "" : "not a time HHMM: " + text; },
          "HHMM"));
  // The excluded option is looked up by name at this moment, so --until has to be added first.
  // Giving both is a parse error.
  track->add_option("--for", tracking.forMinutes)->check(CLI::Range(1, 100000))->excludes("--until");
  track->add_option("FOLDER", folder);

  try {
    // Help, version and errors all leave the parse as exceptions derived from CLI::ParseError. The
    // handlers therefore run from the special to the general; the last one, placed first, would
    // catch them all.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << HelpText;
    return nuv::Finished(std::cout, std::cerr);
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << "\n";
    return nuv::Finished(std::cout, std::cerr);
  } catch (const CLI::ArgumentMismatch& error) {
    return Usage("option '" + Named(error) + "' requires an argument");
  } catch (const CLI::RequiredError&) {
    // A subcommand tests true once it was met on the command line, even though the parse then
    // failed. The file operand is the one required operand of these two commands, so it must be
    // what is missing.
    if (*adif) return Usage("missing LOG operand (import adif LOG.adi [FOLDER])");
    if (*call3In) return Usage("missing FILE operand (import call3 CALL3.TXT [FOLDER])");
    // What remains is a missing format, which just import and export demand, so not import means
    // export.
    const std::string command = *importing ? "import" : "export";
    const std::string formats = *importing ? " (adif or call3)" : " (ics, csv or call3)";
    // With true the leftovers of the subcommands are collected as well. In "nuv export pdf" the
    // word pdf is left over inside export, and it is reported as an invalid format rather than a
    // missing one.
    const std::vector<std::string> extras = app.remaining(true);
    if (extras.empty()) return Usage("missing the format after '" + command + "'" + formats);
    return Usage("invalid format '" + extras.front() + "' for '" + command + "'" + formats);
  } catch (const CLI::ParseError& error) {
    return Usage(error.what());
  }
  // What is left over is refused here, in the same words as the rest.
  if (const std::vector<std::string> extras = app.remaining(true); !extras.empty()) {
    // Names the first leftover alone: in "nuv a b", a is the folder and b is the extra operand.
    return Usage(Unexpected(extras.front()));
  }
  // An empty text skips the check and leaves the default in options; a number is read straight
  // into its field, and a refused one ends the run before the field is used.
  if (!minutes.empty() && !ReadWhole(minutes, nuv::MinEventMinutes, nuv::MaxEventMinutes, options.minutes))
    return Usage(InvalidArgument(minutes, "--minutes", Range(nuv::MinEventMinutes, nuv::MaxEventMinutes)));
  if (!alarm.empty() && !ReadWhole(alarm, 0, nuv::MaxAlarmMinutes, options.alarmMinutes))
    return Usage(InvalidArgument(alarm, "--alarm", Range(0, nuv::MaxAlarmMinutes)));
  int value = 0;
  if (!remind.empty()) {
    if (!ReadWhole(remind, 0, nuv::MaxRemindMinutes, value))
      return Usage(InvalidArgument(remind, "--remind", Range(0, nuv::MaxRemindMinutes)));
    // Stored only once it has passed. A 0 is in range and counts as given, whereas without the
    // option the field is left alone.
    station.remindMinutes = value;
  }
  if (!within.empty()) {
    // The upper limit is 366 days in hours, 24 * 366 = 8784.
    if (!ReadWhole(within, 0, 24 * 366, value)) return Usage(InvalidArgument(within, "--within", Range(0, 24 * 366)));
    next.withinHours = value;
  }
  // A call the own station may have: letters, digits and "/", at most 11.
  for (const std::string* call : {&me, &nextMe, &trackMe})
    if (!call->empty() && !nuv::OwnCallFrom(*call)) return Usage(InvalidArgument(*call, "--me", "a call"));
  // The call is passed on as typed; the check above serves only to refuse it. Without --me the
  // field keeps its initial value.
  if (!me.empty()) station.ownCall = me;
  // Assigned without a test, so an absent --me arrives as an empty text.
  next.ownCall = nextMe;
  if (!trackMe.empty()) tracking.ownCall = trackMe;
  if (!logFilter.band.empty() && !nuv::KnownBand(logFilter.band)) {
    return Usage(InvalidArgument(logFilter.band, "--band", "the bands: " + nuv::BandNames()));
  }

  if (*adif || *call3In) {
    // The file is named from where the command was given, not from the net's folder.
    std::error_code error;
    // Given in /a, "log.adi" becomes "/a/log.adi" and still names the same file after the change
    // of folder. With an error code the call does not throw; a failure yields an empty path, which
    // the next test refuses.
    logPath = std::filesystem::absolute(logPath, error).string();
    // Tests that the file exists, not that it can be read.
    if (access(logPath.c_str(), F_OK) != 0) return Usage(logPath + ": " + std::strerror(errno));
  }
  // Comes after the other checks, so a wrong option is reported before the folder is touched. From
  // here on a relative name means a file of the net.
  if (!EnterFolder(folder)) return UsageError;
  nuv::PosixClock clock;
  nuv::PosixMemory memory;
  // The first subcommand in this order that was on the command line runs, and its result is the
  // exit status. With none of them, control falls through to the full-screen program.
  if (*coming) return nuv::NextSkeds(next, clock, memory, std::cout, std::cerr);
  if (*ics) return nuv::ExportIcs(options, clock, memory, std::cout, std::cerr);
  if (*csv) return nuv::ExportCsv(options, clock, memory, std::cout, std::cerr);
  if (*adif) return nuv::ImportAdif(logPath, logFilter, std::cout, std::cerr);
  if (*call3Out) return nuv::ExportCall3(eme, clock, std::cout, std::cerr);
  if (*call3In) return nuv::ImportCall3(logPath, update, std::cout, std::cerr);
  if (*track) {
    // Tracking gets its running time as a function, apart from the clock, so that a change of the
    // system's time does not disturb the measured intervals.
    auto monotonic = [] { return static_cast<int64_t>(nuv::MonotonicMilliseconds()); };
    tracking.utf8 = nuv::LocaleIsUtf8();
    return nuv::Track(tracking, clock, memory, monotonic, std::cout, std::cerr);
  }
  // Lives outside the lambda because the program holds a pointer to it; it must last until
  // RunInTerminal has returned.
  nuv::PosixNotifier desktop = nuv::EnvironmentNotifier();
  return nuv::RunInTerminal([&station, &desktop](nuv::Platform& platform) {
    // Built inside the callback, where the platform exists, and destroyed before the callback
    // returns, so it does not outlast the platform it refers to.
    nuv::Program program(platform, station, &desktop);
    return program.Run();
  });
}
