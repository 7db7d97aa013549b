#include "skeds/config_file.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::TempFolder;

const std::string Header =
    "This is a configuration file for the NUV program.  Please do not edit.  Use the\r\n"
    "F10 , 1 \"Program Setup\" option in the program to change these settings !!!\r\n"
    "\r\n";

TEST(Settings, Defaults) {
  Settings s;
  EXPECT_FALSE(s.monochrome);
  EXPECT_EQ(s.upperWindowLines, 10);
  EXPECT_FALSE(s.alwaysShowPersonals);
  EXPECT_FALSE(s.alwaysShowAzEl);
  EXPECT_FALSE(s.alwaysShowFrequencies);
  EXPECT_EQ(s.passCharacter, 'P');
  EXPECT_EQ(s.schedFileName.str(), "VHFSCHED.NUV");
  EXPECT_EQ(s.SkedFileName(), "VHFSCHED.NUV");
}

TEST(ConfigSave, WritesTheTenLinesExactly) {
  TempFolder folder;
  Settings s;
  s.alwaysShowAzEl = true;
  s.upperWindowLines = 7;
  s.passCharacter = 'X';
  s.schedFileName = "MYNET.NUV";
  ConfigSave(s);
  EXPECT_EQ(TempFolder::ReadFile("CONFIG.NUV"), Header +
                                                    "Monochrome System=NO\r\n"
                                                    "Always Show Az & El=YES\r\n"
                                                    "Always Show Personals=NO\r\n"
                                                    "Always Show Frequencies=NO\r\n"
                                                    "Lines In Upper Window=7\r\n"
                                                    "Pass Character=X\r\n"
                                                    "Alternate Sched File=MYNET.NUV\r\n");
}

TEST(ConfigLoad, ReadsBackEverySettingSaved) {
  TempFolder folder;
  for (bool flip : {false, true}) {
    Settings saved;
    saved.monochrome = flip;
    saved.alwaysShowAzEl = !flip;
    saved.alwaysShowPersonals = flip;
    saved.alwaysShowFrequencies = !flip;
    saved.upperWindowLines = flip ? 14 : 5;
    saved.passCharacter = flip ? '*' : 'p';
    saved.schedFileName = flip ? "ABCDEFGH.NUV" : "N";
    ConfigSave(saved);
    Settings loaded;
    ConfigLoad(loaded);
    EXPECT_EQ(loaded, saved);
  }
}

TEST(ConfigLoad, MissingFileKeepsEverySetting) {
  TempFolder folder;
  Settings s;
  s.monochrome = true;
  s.upperWindowLines = 12;
  s.schedFileName = "OTHER.NUV";
  Settings before = s;
  ConfigLoad(s);
  EXPECT_EQ(s, before);
}

// Each case replaces one line of a file that holds the defaults but for a
// line count of 8; a line count the file does not set stays at 10.
TEST(ConfigLoad, LinesAsFound) {
  TempFolder folder;
  struct Case {
    int line;  // 4 to 10
    std::string text;
    bool monochrome;
    int upperWindowLines;
    char passCharacter;
    const char* schedFileName;
  } cases[] = {
      {4, "Monochrome System=yes", false, 8, 'P', "VHFSCHED.NUV"},
      {4, "Monochrome System=NOYES", true, 8, 'P', "VHFSCHED.NUV"},
      {4, "YES", true, 8, 'P', "VHFSCHED.NUV"},
      {8, "Lines In Upper Window=4", false, 10, 'P', "VHFSCHED.NUV"},
      {8, "Lines In Upper Window=15", false, 10, 'P', "VHFSCHED.NUV"},
      {8, "Lines In Upper Window=14", false, 14, 'P', "VHFSCHED.NUV"},
      {8, "Lines In Upper Window=5", false, 5, 'P', "VHFSCHED.NUV"},
      {8, "Lines In Upper Window=123", false, 12, 'P', "VHFSCHED.NUV"},
      {8, "Lines In Upper Window= 9", false, 9, 'P', "VHFSCHED.NUV"},
      {8, "Lines In Upper Window=9 ", false, 10, 'P', "VHFSCHED.NUV"},  // "9 " is no number
      {8, "Lines In Upper Window=", false, 10, 'P', "VHFSCHED.NUV"},
      {8, "11", false, 11, 'P', "VHFSCHED.NUV"},  // no "=": read from the start
      {9, "Pass Character=*", false, 8, '*', "VHFSCHED.NUV"},
      {9, "Pass Character=XY", false, 8, 'X', "VHFSCHED.NUV"},
      {9, "Pass Character=", false, 8, 'P', "VHFSCHED.NUV"},  // ends at "=": kept
      {9, "Q", false, 8, 'Q', "VHFSCHED.NUV"},
      {9, "a=b=c", false, 8, 'b', "VHFSCHED.NUV"},
      {10, "Alternate Sched File=MYNET.NUV", false, 8, 'P', "MYNET.NUV"},
      {10, "Alternate Sched File=ABCDEFGHIJKLMNOP", false, 8, 'P', "ABCDEFGHIJKL"},
      {10, "Alternate Sched File=", false, 8, 'P', ""},
  };
  for (const Case& c : cases) {
    std::string lines[7] = {"Monochrome System=NO",     "Always Show Az & El=NO",  "Always Show Personals=NO",
                            "Always Show Frequencies=NO", "Lines In Upper Window=8", "Pass Character=P",
                            "Alternate Sched File=VHFSCHED.NUV"};
    lines[c.line - 4] = c.text;
    std::string file = Header;
    for (const std::string& line : lines) file += line + "\r\n";
    TempFolder::WriteFile("CONFIG.NUV", file);
    Settings s;
    ConfigLoad(s);
    EXPECT_EQ(s.monochrome, c.monochrome) << c.text;
    EXPECT_EQ(s.upperWindowLines, c.upperWindowLines) << c.text;
    EXPECT_EQ(s.passCharacter, c.passCharacter) << c.text;
    EXPECT_EQ(s.schedFileName.str(), c.schedFileName) << c.text;
  }
}

TEST(ConfigLoad, ShortFileClearsTheYesNoSettingsAndTheFileName) {
  TempFolder folder;
  TempFolder::WriteFile("CONFIG.NUV", Header + "Monochrome System=YES\r\n");
  Settings s;
  s.alwaysShowAzEl = true;
  s.upperWindowLines = 6;
  s.passCharacter = 'Z';
  ConfigLoad(s);
  EXPECT_TRUE(s.monochrome);
  EXPECT_FALSE(s.alwaysShowAzEl);
  EXPECT_EQ(s.upperWindowLines, 6);
  EXPECT_EQ(s.passCharacter, 'Z');
  EXPECT_TRUE(s.schedFileName.empty());
  EXPECT_EQ(s.SkedFileName(), "VHFSCHED.NUV");  // an empty name means the default book
}

TEST(ConfigLoad, TheFirstThreeLinesAreAlwaysSkipped) {
  TempFolder folder;
  TempFolder::WriteFile("CONFIG.NUV",
                        "Monochrome System=YES\r\nAlways Show Az & El=YES\r\nAlways Show Personals=YES\r\n"
                        "Always Show Frequencies=NO\r\n");
  Settings s;
  ConfigLoad(s);
  EXPECT_FALSE(s.monochrome);
  EXPECT_FALSE(s.alwaysShowAzEl);
}

}  // namespace
}  // namespace nuv
