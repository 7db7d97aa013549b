/*
 * Sends print jobs to small shell scripts that stand in for lp and lpr, then reads back what
 * reached them. A job is built up by Write and finished by EndJob, whose outcome tells whether the
 * spooler took it or it went to LPT1.PRN. The bare file names work because the temporary folder is
 * the current folder, so each test creates it first.
 */
#include "platform/terminal/posix_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/program_stop.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::TempFolder;

// A stand-in spooler that keeps its arguments and its standard input.
std::string MakeSpooler(const TempFolder& folder, const std::string& name, int exitCode) {
  const std::string bin = folder.path() + "/bin";
  mkdir(bin.c_str(), 0755);
  const std::string script = bin + "/" + name;
  // $0 records the full path, which shows which program was chosen. The script reads its whole
  // input before it exits, even when it is going to refuse the job.
  TempFolder::WriteFile(script, "#!/bin/sh\necho \"$0 $*\" > " + folder.path() + "/args\ncat > " + folder.path() +
                                    "/job\nexit " + std::to_string(exitCode) + "\n");
  chmod(script.c_str(), 0755);
  return bin;
}

// High bytes and an ESC show that the job passes through unconverted.
const std::string Job = "W1ABC  12/3 1400\r\n\xc4\xc4\xff\x1b\r\n";

TEST(PosixPrinter, JobGoesToTheSpoolerOnItsInput) {
  TempFolder folder;
  PosixPrinter printer("relative/bin:" + MakeSpooler(folder, "lp", 0));
  EXPECT_EQ(printer.Status(), 0x90);
  printer.Write(Job.substr(0, 5));
  printer.Write(Job.substr(5));
  EXPECT_EQ(printer.EndJob(), JobOutcome::Printed);
  EXPECT_EQ(TempFolder::ReadFile("job"), Job);
  EXPECT_EQ(TempFolder::ReadFile("args"), folder.path() + "/bin/lp -o raw\n");
  // A missing file reads as empty, so this shows that nothing was filed as well.
  EXPECT_EQ(TempFolder::ReadFile("LPT1.PRN"), "");
}

TEST(PosixPrinter, LprWhenThereIsNoLp) {
  TempFolder folder;
  PosixPrinter printer(MakeSpooler(folder, "lpr", 0));
  printer.Write(Job);
  printer.EndJob();
  EXPECT_EQ(TempFolder::ReadFile("job"), Job);
  EXPECT_EQ(TempFolder::ReadFile("args"), folder.path() + "/bin/lpr -l\n");
}

TEST(PosixPrinter, WithoutASpoolerJobsAreAppendedToAFile) {
  TempFolder folder;
  // An "lp" in the current folder is the net's file, never a program to run.
  TempFolder::WriteFile("lp", "#!/bin/sh\ntouch RAN\n");
  chmod("lp", 0755);
  // A dot, an empty entry (the current folder to a shell) and a relative name: none is absolute,
  // so no spooler is found.
  PosixPrinter printer(".::bin");
  EXPECT_EQ(printer.Status(), 0x90);
  printer.Write("first\r\n");
  EXPECT_EQ(printer.EndJob(), JobOutcome::Filed);
  printer.EndJob();  // an empty job adds nothing
  printer.Write(Job);
  printer.EndJob();
  EXPECT_EQ(TempFolder::ReadFile("LPT1.PRN"), "first\r\n" + Job);
  EXPECT_EQ(TempFolder::ReadFile("RAN"), "");
}

TEST(PosixPrinter, AJobTheSpoolerRefusesIsKeptInTheFile) {
  TempFolder folder;
  // The exit code 1 comes after the job was handed over, so the printer must still hold the bytes
  // to file them.
  PosixPrinter printer(MakeSpooler(folder, "lp", 1));
  printer.Write(Job);
  EXPECT_EQ(printer.EndJob(), JobOutcome::RefusedAndFiled);
  EXPECT_EQ(TempFolder::ReadFile("LPT1.PRN"), Job);
}

// A link planted under the file's name must not carry a job elsewhere.
TEST(PosixPrinter, TheFileIsNotAppendedThroughALink) {
  TempFolder folder;
  mkdir("elsewhere", 0755);
  // The target doesn't exist, so appending through the link would create it, and the access check
  // at the end would find it.
  std::filesystem::create_symlink("elsewhere/anywhere", "LPT1.PRN");
  PosixPrinter printer("");
  printer.Write(Job);
  try {
    printer.EndJob();
    FAIL();
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.line, "Runtime error 40 at PrinterWrite LPT1.PRN.");
  }
  EXPECT_EQ(access("elsewhere/anywhere", F_OK), -1);
}

}  // namespace
}  // namespace nuv
