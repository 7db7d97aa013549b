#include "skeds/config_file.h"

#include <array>
#include <string_view>

#include "common/helpers.h"
#include "platform/files.h"

namespace nuv {
namespace {

constexpr std::size_t ConfigLineLimit = 80;
constexpr std::array<const char*, 2> YesNo{"NO", "YES"};

// What follows the first "="; a line without one is taken from its start.
std::string_view AfterEquals(std::string_view line) {
  std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

bool SaysYes(std::string_view line) { return line.find("YES") != std::string_view::npos; }

}  // namespace

std::string ConfigLoad(Settings& settings) {
  auto reader = OpenForReading(ConfigFileName, "ConfigLoad");
  if (!reader) return "";
  auto next = [&reader] { return reader->ReadLine(ConfigLineLimit); };
  for (int header = 0; header < 3; ++header) next();
  settings.monochrome = SaysYes(next());
  settings.alwaysShowAzEl = SaysYes(next());
  settings.alwaysShowPersonals = SaysYes(next());
  settings.alwaysShowFrequencies = SaysYes(next());
  std::string line = next();
  int32_t lines = TextToInt(AfterEquals(line).substr(0, 2));
  if (lines >= MinUpperWindowLines && lines <= MaxUpperWindowLines)
    settings.upperWindowLines = static_cast<uint8_t>(lines);
  line = next();
  // A line ending at its "=" names no character; the current one stays.
  if (std::string_view pass = AfterEquals(line); !pass.empty()) settings.passCharacter = pass[0];
  line = next();
  reader->Close();
  std::string_view name = AfterEquals(line);
  if (!IsLocalFileName(name)) {
    settings.schedFileName = DefaultSkedFileName;
    return std::string(name);
  }
  settings.schedFileName = name;
  return "";
}

void ConfigSave(const Settings& settings) {
  TextWriter writer = CreateAnew(ConfigFileName, "ConfigSave");
  auto yesNo = [](bool value) { return std::string(YesNo[value ? 1 : 0]); };
  writer.WriteLine("This is a configuration file for the NUV program.  Please do not edit.  Use the");
  writer.WriteLine("F10 , 1 \"Program Setup\" option in the program to change these settings !!!");
  writer.WriteLine("");
  writer.WriteLine("Monochrome System=" + yesNo(settings.monochrome));
  writer.WriteLine("Always Show Az & El=" + yesNo(settings.alwaysShowAzEl));
  writer.WriteLine("Always Show Personals=" + yesNo(settings.alwaysShowPersonals));
  writer.WriteLine("Always Show Frequencies=" + yesNo(settings.alwaysShowFrequencies));
  writer.WriteLine("Lines In Upper Window=" + IntToText(settings.upperWindowLines));
  writer.WriteLine("Pass Character=" + std::string(1, settings.passCharacter));
  writer.WriteLine("Alternate Sched File=" + settings.schedFileName.str());
  writer.Close();
}

}  // namespace nuv
