#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/helpers.h"
#include "common/program_stop.h"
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

  TempFolder::WriteFile("a.nuv", "a\r\n");
  EXPECT_TRUE(RenameFile("A.NUV", "a.bak"));
  EXPECT_EQ(TempFolder::ReadFile("A.BAK"), "a\r\n");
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

TEST(MakeBackup, IgnoresMissingFiles) {
  TempFolder folder;
  MakeBackup("VHFSCHED.NUV", "VHFSCHED.BAK");
  EXPECT_FALSE(FileExists("VHFSCHED.BAK"));
  TempFolder::WriteFile("VHFSCHED.NUV", "x\r\n");
  TempFolder::WriteFile("VHFSCHED.BAK", "old\r\n");
  MakeBackup("VHFSCHED.NUV", "VHFSCHED.BAK");
  EXPECT_EQ(TempFolder::ReadFile("VHFSCHED.BAK"), "x\r\n");
  EXPECT_FALSE(FileExists("VHFSCHED.NUV"));
}

}  // namespace
}  // namespace nuv
