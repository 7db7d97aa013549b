#pragma once
// "STATION.CFG": what this program knows of the operator's own station, kept
// for the net beside "CONFIG.NUV" (whose ten lines stay as they are). Plain
// "KEY=value" lines: CALL= the own call, REMIND= the minutes of the early
// alarm. Lines of keys this program does not know are kept, in their place,
// when the file is written again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

inline constexpr const char* StationCfgName = "STATION.CFG";
inline constexpr int DefaultRemindMinutes = 5;
inline constexpr int MaxRemindMinutes = 1440;

class StationFile {
 public:
  // Reads "STATION.CFG"; without the file every key is unset.
  static StationFile Load();
  // Writes every line, the unknown ones too, as an atomic replace.
  void Save() const;

  // The value after the key's first "=", "" when the key is not set.
  std::string Get(std::string_view key) const;
  // Replaces the key's line, or adds one at the end; an empty value removes it.
  void Set(std::string_view key, std::string_view value);

  // CALL: the own call in capitals, "" when none is named (the features that
  // need it stay off).
  std::string OwnCall() const;
  void SetOwnCall(std::string_view call);
  // REMIND: minutes before a sked for the early alarm; 0 for no alarms at all
  // (the next sked is still shown). The default when unset or not a number
  // in range.
  int RemindMinutes() const;
  void SetRemindMinutes(int minutes);

  friend bool operator==(const StationFile&, const StationFile&) = default;

 private:
  std::vector<std::string> lines_;
};

// A call as the operator may name his own: 1 to 11 of A-Z, 0-9 and "/", in
// capitals; nullopt for anything else.
std::optional<std::string> OwnCallFrom(std::string_view text);
// Minutes of the early alarm as typed: 0 to 1440 in plain digits; nullopt else.
std::optional<int> RemindMinutesFrom(std::string_view text);

}  // namespace nuv
