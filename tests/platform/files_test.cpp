#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "platform/file_faults.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::TempFolder;

std::vector<std::string> ReadAll(const std::string& name, std::size_t limit) {
  std::vector<std::string> lines;
  auto reader = OpenForReading(name, "Test");
  if (!reader) return lines;
  while (!reader->AtEnd()) lines.push_back(reader->ReadLine(limit));
  return lines;
}

TEST(Files, LineEndsLimitsAndCtrlZ) {
  TempFolder folder;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},                       // bare LF, last line without end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},         // empty line counts
      {"abcdef\r\nxy\r\n", {"abc", "xy"}},        // cut at the limit, rest skipped
      {"a\r\n\x1a" "b\r\n", {"a"}},               // Ctrl+Z ends the file
      {"", {}},
      {std::string("a\0b\r\n\xff\r\n", 8), {std::string("a\0b", 3), "\xff"}},
  };
  for (const Case& c : cases) {
    TempFolder::WriteFile("T.NUV", c.bytes);
    EXPECT_EQ(ReadAll("T.NUV", 3), c.lines);
  }
}

// The check that spares start-up its line-by-line copy must say yes exactly
// when that copy would give the same bytes.
TEST(Files, LineFormIsWhatALineByLineCopyLeavesUnchanged) {
  const std::string longLine(40, 'x');
  struct Case {
    std::string bytes;
    bool inForm;
  } cases[] = {
      {"", true},
      {"ab\r\n\r\ncd\r\n", true},
      {longLine.substr(0, 30) + "\r\n" + longLine.substr(0, 17) + "\r\n", true},  // the limit itself
      {longLine + "\r\n", false},                                                  // past the limit
      {"ab\ncd\r\n", false},                                                       // bare LF
      {"ab\rcd\r\n", false},                                                       // bare CR
      {"ab\r\ncd", false},                                                          // last line without end
      {"ab\r", false},
      {longLine.substr(0, 20) + "\r\n\x1a", false},                                 // Ctrl+Z and what follows go
      {std::string("a\tb\0c\r\n", 7), true},                                       // other control bytes are text
  };
  for (const Case& c : cases) {
    std::string copied;
    TextReader lines = ReaderOver(c.bytes);
    while (!lines.AtEnd()) copied += std::string(lines.ReadLineView(30)) + "\r\n";
    EXPECT_EQ(InLineForm(c.bytes, 30), c.inForm) << c.bytes;
    EXPECT_EQ(copied == c.bytes, c.inForm) << c.bytes;
  }
  // Lines of every length up to past the limit, each alone and with a flaw at
  // every place (a byte made an LF, a CR or Ctrl+Z, or one byte left out),
  // so that line ends fall on both sides of every edge of sixteen bytes.
  for (std::size_t length = 0; length <= 33; ++length) {
    const std::string good = std::string(length, 'x') + "\r\n" + std::string(length % 7, 'y') + "\r\n";
    std::vector<std::string> texts{good};
    for (std::size_t at = 0; at < good.size(); ++at) {
      for (char flaw : {'\n', '\r', '\x1a'}) {
        std::string flawed = good;
        flawed[at] = flaw;
        texts.push_back(flawed);
      }
      texts.push_back(good.substr(0, at) + good.substr(at + 1));
    }
    for (const std::string& bytes : texts) {
      std::string copied;
      TextReader lines = ReaderOver(bytes);
      while (!lines.AtEnd()) copied += std::string(lines.ReadLineView(30)) + "\r\n";
      EXPECT_EQ(InLineForm(bytes, 30), copied == bytes) << length << " " << bytes;
    }
  }
}

// The reader takes the file 64 KiB at a time; a line end, a line or Ctrl+Z at
// the edge of a read must come out as anywhere else.
TEST(Files, LinesAcrossTheEdgeOfARead) {
  TempFolder folder;
  constexpr std::size_t Edge = 65536;
  // Lines of 1 to 90 characters up to `at`, then one line that reaches it
  // exactly (its last character at at - 1); the lines so far are noted.
  auto fillTo = [](std::string& bytes, std::vector<std::string>& lines, std::size_t at) {
    for (std::size_t n = 1; bytes.size() + n % 90 + 1 + 4 < at; ++n) {
      lines.push_back(std::string(n % 90 + 1, static_cast<char>('a' + n % 26)));
      bytes += lines.back() + "\r\n";
    }
    lines.push_back(std::string(at - bytes.size(), 'z'));
    bytes += lines.back();
  };
  struct Case {
    const char* what;
    std::size_t before;  // bytes of lines before the edge
    std::string tail;    // from there on; a tail not starting with a line end continues the last line
    std::vector<std::string> tailLines;
  } cases[] = {
      {"CR LF split by the edge", Edge - 1, "\r\nnext\r\n", {"next"}},
      {"a line across the edge", Edge - 3, "-and-on\r\nnext\r\n", {"next"}},
      {"Ctrl+Z just past the edge", Edge - 2, "\r\n\x1a" "gone\r\n", {}},
      {"bare CR at the edge", Edge - 1, "\rnext", {"next"}},
  };
  for (const Case& c : cases) {
    std::string bytes;
    std::vector<std::string> lines;
    fillTo(bytes, lines, c.before);
    const std::size_t lineEnd = c.tail.find_first_of("\r\n");
    lines.back() += c.tail.substr(0, lineEnd);
    bytes += c.tail;
    lines.insert(lines.end(), c.tailLines.begin(), c.tailLines.end());
    TempFolder::WriteFile("T.NUV", bytes);
    EXPECT_EQ(ReadAll("T.NUV", 255), lines) << c.what;
    // Cut lines: the cut is the same whether or not the line crossed the edge.
    std::vector<std::string> cut = lines;
    for (std::string& line : cut) line.resize(std::min<std::size_t>(line.size(), 5));
    EXPECT_EQ(ReadAll("T.NUV", 5), cut) << c.what;
  }
}

TEST(Files, OpeningIsCaseInsensitiveAndMissingIsNormal) {
  TempFolder folder;
  EXPECT_FALSE(OpenForReading("DIR.NUV", "Test").has_value());
  TempFolder::WriteFile("dir.nuv", "W1ABC,\r\n");
  EXPECT_EQ(ReadAll("DIR.NUV", 80), std::vector<std::string>{"W1ABC,"});
  EXPECT_EQ(ListMatching("*.NUV"), std::vector<std::string>{"dir.nuv"});
}

TEST(Files, CreateAnewReplacesAtomically) {
  TempFolder folder;
  TempFolder::WriteFile("BOOK.NUV", "old\r\n");
  {
    TextWriter writer = CreateAnew("BOOK.NUV", "Test");
    writer.WriteLine("new");
    EXPECT_EQ(TempFolder::ReadFile("BOOK.NUV"), "old\r\n");  // untouched until the close
    writer.Close();
  }
  EXPECT_EQ(TempFolder::ReadFile("BOOK.NUV"), "new\r\n");
  {
    TextWriter dropped = CreateAnew("BOOK.NUV", "Test");
    dropped.WriteLine("half");
  }
  EXPECT_EQ(TempFolder::ReadFile("BOOK.NUV"), "new\r\n");
  EXPECT_EQ(ListMatching("*").size(), 1u);  // no temporary left behind
}

// A new file gets the upper-case name; one already there under any case is
// replaced under its own name; a name with a folder part is written there.
TEST(Files, NamesOfCreatedFiles) {
  TempFolder folder;
  auto create = [](const std::string& name) {
    TextWriter writer = CreateAnew(name, "Test");
    writer.WriteLine(name);
    writer.Close();
  };
  create("mynet.nuv");
  EXPECT_EQ(ListMatching("*"), std::vector<std::string>{"MYNET.NUV"});
  TempFolder::WriteFile("Other.Nuv", "old\r\n");
  create("OTHER.NUV");
  EXPECT_EQ(TempFolder::ReadFile("Other.Nuv"), "OTHER.NUV\r\n");
  TempFolder::WriteFile("x.nuv", "old\r\n");
  create("x.nuv");
  EXPECT_EQ(TempFolder::ReadFile("x.nuv"), "x.nuv\r\n");
  EXPECT_EQ(ListMatching("*"), (std::vector<std::string>{"MYNET.NUV", "Other.Nuv", "x.nuv"}));

  mkdir("sub", 0755);
  create("sub/Book.nuv");
  EXPECT_EQ(TempFolder::ReadFile("sub/Book.nuv"), "sub/Book.nuv\r\n");
}

TEST(Files, CreatingInAReadOnlyFolderIsAFatalStop) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  TempFolder folder;
  chmod(".", 0555);
  try {
    CreateAnew("BOOK.NUV", "SkedFileSave");
    FAIL();
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, EACCES);
    EXPECT_EQ(stop.line, "Runtime error 13 at SkedFileSave BOOK.NUV.");
  }
  chmod(".", 0755);
}

TEST(MakeBackup, CopiesAndNeverMovesTheFile) {
  TempFolder folder;
  EXPECT_FALSE(MakeBackup("VHFSCHED.NUV", "VHFSCHED.BAK", "Test"));
  EXPECT_FALSE(FileExists("VHFSCHED.BAK"));
  const std::string bytes("x\r\n\x1a" "after Ctrl+Z\n", 17);
  TempFolder::WriteFile("VHFSCHED.NUV", bytes);
  TempFolder::WriteFile("VHFSCHED.BAK", "old\r\n");
  EXPECT_TRUE(MakeBackup("VHFSCHED.NUV", "VHFSCHED.BAK", "Test"));
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.BAK"), bytes);
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.NUV"), bytes);
}

// A file named in lower case keeps its name and gets a lower-case backup,
// so no upper-case twin appears beside it; an existing backup keeps its name.
TEST(MakeBackup, TheBackupFollowsTheCaseOfTheFile) {
  TempFolder folder;
  TempFolder::WriteFile("lower.nuv", "a\r\n");
  MakeBackup("lower.nuv", "lower.BAK", "Test");
  EXPECT_EQ(ListMatching("*"), (std::vector<std::string>{"lower.bak", "lower.nuv"}));
  TempFolder::WriteFile("Mixed.Nuv", "b\r\n");
  TempFolder::WriteFile("MIXED.bak", "old\r\n");
  MakeBackup("Mixed.Nuv", "Mixed.BAK", "Test");
  EXPECT_EQ(TempFolder::ReadFile("MIXED.bak"), "b\r\n");
}

TEST(Files, RewritesKeepThePermissionBits) {
  TempFolder folder;
  for (mode_t mode : {0600, 0640, 0664}) {
    TempFolder::WriteFile("BOOK.NUV", "old\r\n");
    chmod("BOOK.NUV", mode);
    TextWriter writer = CreateAnew("BOOK.NUV", "Test");
    writer.WriteLine("new");
    writer.Close();
    struct stat info {};
    ASSERT_EQ(stat("BOOK.NUV", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
  mode_t mask = umask(022);
  CreateAnew("NEW.NUV", "Test").Close();
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat("NEW.NUV", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(Files, AFileThatIsThereButCannotBeOpenedIsAFatalStop) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads anything";
  TempFolder folder;
  TempFolder::WriteFile("VHFSCHED.NUV", "x\r\n");
  chmod("VHFSCHED.NUV", 0);
  try {
    OpenForReading("VHFSCHED.NUV", "SkedFileLoad");
    FAIL();
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.line, "Runtime error 13 at SkedFileLoad VHFSCHED.NUV.");
  }
}

// Each counted step of a replace failing leaves the old file whole, no
// temporary behind, and stops with that step's errno.
TEST(Files, EveryFailingStepOfAReplaceLeavesTheOldFile) {
  TempFolder folder;
  TempFolder::WriteFile("BOOK.NUV", "old\r\n");
  auto replace = [] {
    TextWriter writer = CreateAnew("BOOK.NUV", "Test");
    writer.WriteLine(std::string(100000, 'n'));
    writer.Close();
  };
  ResetFileFaults();
  replace();
  const long steps = FileOperationCount();
  ASSERT_GE(steps, 5);
  for (long n = 1; n <= steps; ++n) {
    TempFolder::WriteFile("BOOK.NUV", "old\r\n");
    ResetFileFaults();
    FailFileOperation(n, ENOSPC);
    try {
      replace();
      ADD_FAILURE() << "step " << n << " did not stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.line, "Runtime error 28 at Test BOOK.NUV.") << "step " << n;
    }
    // The last steps sync the folder after the rename: the new file is in place.
    std::string now = TempFolder::ReadFile("BOOK.NUV");
    EXPECT_TRUE(now == "old\r\n" || now == std::string(100000, 'n') + "\r\n") << "step " << n;
    EXPECT_EQ(ListMatching("*"), std::vector<std::string>{"BOOK.NUV"}) << "step " << n;
  }
  ResetFileFaults();
}

TEST(Files, LeftoverTemporariesOfTheProgramsOwnFilesAreRemoved) {
  TempFolder folder;
  for (const char* name : {".VHFSCHED.NUV.a1B2c3", ".DIR.BAK.XXXXXX", ".dirinfo.txt.Qq0000", ".STATION.CFG.k9Zz00",
                           ".bashrc.abcdef", ".VHFSCHED.NUV.ab", "VHFSCHED.NUV"})
    TempFolder::WriteFile(name, "x");
  RemoveLeftoverTemporaries();
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".VHFSCHED.NUV.ab", ".bashrc.abcdef", "VHFSCHED.NUV"}));
}

// The lock is of the open file: a second taker (another program, here a
// second open of the same file) is refused until the first lets go.
TEST(FolderLock, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  {
    FolderLock first;
    ASSERT_EQ(first.Take(), FolderLock::State::Held);
    FolderLock second;
    EXPECT_EQ(second.Take(), FolderLock::State::HeldByAnother);
  }
  FolderLock again;
  EXPECT_EQ(again.Take(), FolderLock::State::Held);
  EXPECT_TRUE(FileExists("NUV.LCK"));
}

}  // namespace
}  // namespace nuv
