// The pictures of the user's guide are the program's own screens: each is
// captured here from a headless run on the sample net and compared with its
// committed copy in docs/screens/NAME.txt and with its block in docs/guide.md.
// NUV_UPDATE_SCREENS=1 writes both instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

namespace fs = std::filesystem;

const fs::path Root = fs::path(__FILE__).parent_path().parent_path().parent_path();

struct Capture {
  const char* name;
  const char* keys;  // typed on the sample net; the picture is the one the program waits on
  const char* ownCall = nullptr;  // the own station named with --me, if any
};

// In the order the guide tells a day's work.
constexpr Capture Captures[] = {
    {"call_prompt", ""},
    {"help", "<F1>"},
    {"browse", "<Down><Down><Down>"},
    {"line_entry", "sm9qxb<Enter>"},
    {"clash", "sm9qxb<Enter>pa9qxi<Tab>01<Tab>02<Tab>1338<Tab>"},
    {"moon_figures", "sm9qxb<Enter>pa9qxi<Tab>01<Tab>02<Tab>1338<Tab><F2>"},
    {"station_info", "sm9qxb<Enter>pa9qxi<Tab>01<Tab>02<Tab>1338<Tab><F3>"},
    {"common_window", "sm9qxb<Enter>pa9qxi<Tab>01<Tab>02<Tab>1338<Tab><A-F1>"},
    {"pass_marks", "sm9qxb<Enter><A-p>y"},
    {"own_station", "", "W1QXA"},
    {"utilities", "<F10>"},
    {"save_skeds", "sm9qxb<Enter><Enter><F10>3"},
    {"merge", "<F10>4"},
    {"chron_view", "<F10>v"},
    {"farewell", "<A-x>y"},
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The screen as the terminal shows it in a UTF-8 locale, blanks at line ends dropped.
std::string ScreenPicture(const VideoMemory& video) {
  std::string picture;
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= ScreenColumns; ++column) line += GlyphUtf8(video.At(column, row).ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    picture += line + "\n";
  }
  return picture;
}

std::string Shoot(const Capture& capture) {
  Scenario s;
  // The figure a terminal shows: free memory is reported up to 64 MB.
  s.machine.totalFree = s.machine.largestBlock = std::size_t{64} << 20;
  for (const auto& entry : fs::directory_iterator(Root / "examples" / "net")) {
    fs::copy_file(entry.path(), entry.path().filename());
  }
  if (capture.ownCall) s.station.ownCall = capture.ownCall;
  s.Type(capture.keys);
  s.Run();
  return ScreenPicture(s.machine.video());
}

// The block after "<!-- screen: NAME -->" in the guide: its fence's contents.
struct Block {
  std::size_t begin = std::string::npos;
  std::size_t end = std::string::npos;
};

Block FindBlock(const std::string& guide, const std::string& name) {
  Block block;
  const std::string marker = "<!-- screen: " + name + " -->\n```text\n";
  std::size_t at = guide.find(marker);
  if (at == std::string::npos) return block;
  block.begin = at + marker.size();
  block.end = guide.find("```\n", block.begin);
  return block;
}

TEST(ScreenCaptures, GuidePicturesAreTheProgramsScreens) {
  const bool update = std::getenv("NUV_UPDATE_SCREENS") != nullptr;
  const fs::path guidePath = Root / "docs" / "guide.md";
  std::string guide = ReadText(guidePath);
  ASSERT_FALSE(guide.empty()) << guidePath;
  for (const Capture& capture : Captures) {
    SCOPED_TRACE(capture.name);
    const std::string picture = Shoot(capture);
    const fs::path file = Root / "docs" / "screens" / (std::string(capture.name) + ".txt");
    Block block = FindBlock(guide, capture.name);
    ASSERT_NE(block.begin, std::string::npos) << "guide has no block for screen " << capture.name;
    ASSERT_NE(block.end, std::string::npos) << "unclosed block for screen " << capture.name;
    if (update) {
      WriteText(file, picture);
      guide.replace(block.begin, block.end - block.begin, picture);
      continue;
    }
    EXPECT_EQ(ReadText(file), picture) << file << " is out of date; NUV_UPDATE_SCREENS=1 rewrites it";
    EXPECT_EQ(guide.substr(block.begin, block.end - block.begin), picture)
        << "the guide's picture is out of date; NUV_UPDATE_SCREENS=1 rewrites it";
  }
  if (update) WriteText(guidePath, guide);
}

// Every capture shows what its name promises, so a changed key script cannot
// quietly capture the wrong screen.
TEST(ScreenCaptures, EachCaptureShowsItsScreen) {
  const std::pair<const char*, const char*> expected[] = {
      {"call_prompt", "Roll Call>"},       {"help", "QUICK COMMAND SUMMARY"},
      {"line_entry", "SM9QXB"},            {"clash", "[1 of 2]"},
      {"common_window", "Common Window"},  {"utilities", "Utilities"},
      {"farewell", "Thanks for using the NUV program!"}, {"own_station", " Next 0740 PY2QXU 144 in 41 h 05 min"},
  };
  for (const auto& [name, text] : expected) {
    for (const Capture& capture : Captures) {
      if (std::string(capture.name) != name) continue;
      EXPECT_NE(Shoot(capture).find(text), std::string::npos) << name << " lacks " << text;
    }
  }
}

}  // namespace
}  // namespace nuv::test
