#pragma once
// The seven operator settings, as the program holds them.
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
  std::string SkedFileName() const {
    return schedFileName.empty() ? std::string(DefaultSkedFileName) : schedFileName.str();
  }
  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace nuv
