#pragma once
// The seven operator settings and their file "CONFIG.NUV", a fixed sequence of
// ten lines read by position.
#include <cstdint>
#include <string>

#include "common/text.h"

namespace nuv {

inline constexpr const char* ConfigFileName = "CONFIG.NUV";
inline constexpr const char* DefaultSkedFileName = "VHFSCHED.NUV";
inline constexpr int MinUpperWindowLines = 5;
inline constexpr int MaxUpperWindowLines = 14;

struct Settings {
  bool monochrome = false;
  uint8_t upperWindowLines = 10;  // 5 to 14
  bool alwaysShowPersonals = false;
  bool alwaysShowAzEl = false;
  bool alwaysShowFrequencies = false;
  char passCharacter = 'P';
  Text<12> schedFileName{DefaultSkedFileName};

  // The book file to use: schedFileName, or "VHFSCHED.NUV" when a short
  // configuration file left it empty.
  std::string SkedFileName() const;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// Reads "CONFIG.NUV" into the settings; without the file they keep their values.
// A book name with a folder part ("/" or "..") is refused, as the setup editor
// refuses it: the book keeps the default name, and the answer is the refused
// name ("" when none was refused), for the caller to tell the operator.
std::string ConfigLoad(Settings& settings);
// Writes all settings to "CONFIG.NUV", replacing it.
void ConfigSave(const Settings& settings);

}  // namespace nuv
