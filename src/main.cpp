// NUV: the schedule book of a moonbounce and VHF net, run in the terminal.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "control/program.h"
#include "platform/terminal/posix_clock.h"
#include "platform/terminal/posix_memory.h"
#include "platform/terminal/terminal_platform.h"
#include "skeds/adif.h"
#include "utilities/call3_commands.h"
#include "utilities/export_import.h"

#ifndef NUV_VERSION
#error "NUV_VERSION is set by the build from the project's version"
#endif

namespace {

constexpr int UsageError = 2;

// The fixed help text: the command line, then the keys an operator needs on the
// first day, then where the rest is written down.
constexpr const char* HelpText = R"(Usage: nuv [FOLDER]
       nuv export ics [--call CALL] [--minutes N] [FOLDER]
       nuv export csv [--call CALL] [FOLDER]
       nuv export call3 [--eme] [FOLDER]
       nuv import adif [--eme-only] [--band BAND] LOG.adi [FOLDER]
       nuv import call3 [--update] CALL3.TXT [FOLDER]
       nuv -h | --help
       nuv --version

Keeps the sked book of a moonbounce (EME) and VHF net. Without a command it
opens the full-screen program on the net in FOLDER (the current folder when
none is given); FOLDER must exist. The full-screen program needs a terminal of
at least 80x25; the commands below do not.

Commands:
  export ics    the dated skeds as iCalendar events on standard output
                (--call: one station's only; --minutes: length, default 60)
  export csv    every sked, requests too, as CSV on standard output
  export call3  the station directory as a CALL3.TXT list on standard
                output (--eme: every station flagged EME)
  import adif   add the calls and grid squares worked in an ADIF log to
                MYQSOS.NUV (--eme-only: the QSOs by the Moon only;
                --band: one band's only, such as 2m, 70cm or 23cm)
  import call3  add the stations of a CALL3.TXT list that DIR.NUV lacks
                (--update: also move those whose locator differs)

Options:
  -h, --help    show this help and end
  --version     show the version and end

Keys at a glance (call prompt / line entry):
  F1            help pages (PgDn, PgUp, Esc)
  Enter         show the station's skeds and enter line entry /
                add the sked; on an empty line save and leave
  Up, Down      next / previous call / move between lines (edit mode)
  F2 F3 F4      Moon figures, station information, sked frequencies
  F5 to F8      scroll the upper / lower window
  F9            Roll Call / Sort Call          F10  utilities menu
  Alt+F1        common window calculator
  Alt+P         mark all skeds passed          Alt+F10  repeat one day later
  Ctrl+D        delete all skeds of the upper window
  Ctrl+U        undo every change of the upper window
  Ctrl+M        next clash message (Ctrl+N where Ctrl+M is Enter)
  Alt+X         leave the program

More: man nuv, and the user's guide (guide.md in the documentation folder,
/usr/share/doc/nuv on an installed system).
)";

constexpr const char* UsageHint = "Usage: nuv [FOLDER]; 'nuv --help' tells more.";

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

  // The batch commands run without the terminal, each in its FOLDER.
  nuv::ExportOptions options;
  std::string logPath;
  CLI::App* exporting = app.add_subcommand("export", "export the book");
  exporting->require_subcommand(1);
  CLI::App* ics = exporting->add_subcommand("ics", "the dated skeds as iCalendar events");
  ics->add_option("--call", options.call);
  ics->add_option("--minutes", options.minutes)->check(CLI::Range(1, 1440));
  ics->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  CLI::App* csv = exporting->add_subcommand("csv", "every sked as CSV");
  csv->add_option("--call", options.call);
  csv->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  bool eme = false;
  CLI::App* call3Out = exporting->add_subcommand("call3", "the station directory as a CALL3.TXT list");
  call3Out->add_flag("--eme", eme, "flag every station EME");
  call3Out->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  CLI::App* importing = app.add_subcommand("import", "import into the net's files");
  importing->require_subcommand(1);
  CLI::App* adif = importing->add_subcommand("adif", "the calls worked in an ADIF log into MYQSOS.NUV");
  nuv::LogFilter logFilter;
  adif->add_flag("--eme-only", logFilter.emeOnly, "only the QSOs by the Moon (PROP_MODE EME)");
  adif->add_option("--band", logFilter.band, "only the QSOs of one band (2m, 70cm, 23cm, ...)")
      ->check(CLI::Validator(
          [](std::string& band) {
            return nuv::KnownBand(band) ? std::string() : "not a band: " + band + " (the bands: " + nuv::BandNames() + ")";
          },
          "BAND"));
  adif->add_option("LOG", logPath)->required()->check(CLI::ExistingFile);
  adif->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);
  bool update = false;
  CLI::App* call3In = importing->add_subcommand("call3", "the stations of a CALL3.TXT list into DIR.NUV");
  call3In->add_flag("--update", update, "move a listed station whose locator differs");
  call3In->add_option("FILE", logPath)->required()->check(CLI::ExistingFile);
  call3In->add_option("FOLDER", folder)->check(CLI::ExistingDirectory);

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

  if (*adif || *call3In) {
    // The file is named from where the command was given, not from the net's folder.
    std::error_code error;
    logPath = std::filesystem::absolute(logPath, error).string();
  }
  if (!EnterFolder(folder)) return UsageError;
  nuv::PosixClock clock;
  nuv::PosixMemory memory;
  if (*ics) return nuv::ExportIcs(options, clock, memory, std::cout, std::cerr);
  if (*csv) return nuv::ExportCsv(options, clock, memory, std::cout, std::cerr);
  if (*adif) return nuv::ImportAdif(logPath, logFilter, std::cout, std::cerr);
  if (*call3Out) return nuv::ExportCall3(eme, clock, std::cout, std::cerr);
  if (*call3In) return nuv::ImportCall3(logPath, update, std::cout, std::cerr);
  return nuv::RunInTerminal([](nuv::Platform& platform) {
    nuv::Program program(platform);
    return program.Run();
  });
}
