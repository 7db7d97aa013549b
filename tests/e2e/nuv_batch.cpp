// The three batch commands, called as the command line calls them, for the
// end-to-end checks: nuv_batch FOLDER ics [CALL [MINUTES]] | csv [CALL] | adif LOG.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/terminal/posix_clock.h"
#include "utilities/export_import.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: nuv_batch FOLDER ics [CALL [MINUTES]] | csv [CALL] | adif LOG\n";
    return 2;
  }
  std::string command = argv[2];
  std::string log = command == "adif" && argc > 3 ? std::filesystem::absolute(argv[3]).string() : "";
  if (chdir(argv[1]) != 0) {
    std::cerr << "nuv_batch: no folder " << argv[1] << "\n";
    return 2;
  }
  nuv::PosixClock clock;
  nuv::ExportOptions options;
  if (argc > 3) options.call = argv[3];
  if (argc > 4) options.minutes = std::atoi(argv[4]);
  if (command == "ics") return nuv::ExportIcs(options, clock, std::cout, std::cerr);
  if (command == "csv") return nuv::ExportCsv(options, clock, std::cout, std::cerr);
  if (command == "adif") return nuv::ImportAdif(log, std::cout, std::cerr);
  std::cerr << "nuv_batch: unknown command " << command << "\n";
  return 2;
}
