#pragma once
// The full-capacity net and its small twin, as the files of a net folder:
// shared by the in-process key benchmark and the whole-program one.
#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/helpers.h"
#include "common/settings.h"

namespace nuv::bench {

// Station n of a few thousand: a prefix, a digit and three letters.
inline std::string StationCall(int n) {
  static constexpr std::string_view prefixes[] = {"DL", "G", "K", "OH", "SM", "VK", "W", "ZS", "JA", "PA"};
  return std::string(prefixes[n % 10]) + IntToText(n % 9 + 1) + static_cast<char>('A' + n % 26) +
         static_cast<char>('A' + n / 26 % 26) + static_cast<char>('A' + n / 676 % 26);
}

// The station with the most skeds (99 of them, or every sked of a smaller book).
inline constexpr std::string_view Big = "SM5BIG";

// Extra skeds in place of the last ones, the same in every book, so that a
// key has the same answer whatever the book's size. SortPair: three for each
// of SortFirst and SortSecond, the two calls that sort first, so that Sort
// Call steps between windows of the same size. ClashPair: two of ClashCall
// on a date no other sked has, 25 minutes apart, so that a sked typed
// between them clashes with exactly these two.
inline constexpr std::string_view SortFirst = "AA1AA";
inline constexpr std::string_view SortSecond = "AA1AB";
inline constexpr std::string_view ClashCall = "SM5CLA";
enum class Extra { None, SortPair, ClashPair };

// A file of the net folder: its name and its lines.
using NetFiles = std::vector<std::pair<std::string, std::vector<std::string>>>;

// `skeds` skeds, `big` of them for SM5BIG, among 2800 stations, with a
// 2401-line directory (the big station and its partners in it), a 500-call
// index and 3000 worked lines; every pane on.
inline NetFiles MakeNet(int skeds, Extra extra = Extra::None) {
  std::mt19937 random(7);
  std::vector<std::string> book;
  const int big = std::min(skeds, 99);
  const char* freqs[] = {"1296", "432", "144", "10G"};
  for (int i = 0; i < skeds; ++i) {
    const int stationA = static_cast<int>(random() % 2800);
    const int stationB = static_cast<int>(random() % 2800);
    std::string a = StationCall(stationA);
    std::string b = StationCall(stationB);
    // The big station's skeds are all dated and its partners all in the
    // directory, so the common window opens on any of them.
    const bool bigOne = i * big / skeds != (i + 1) * big / skeds;
    if (bigOne) {
      (i % 2 ? a : b) = std::string(Big);
      (i % 2 ? b : a) = StationCall((i % 2 ? stationB : stationA) % 2400);
    }
    const int month = bigOne ? 1 + static_cast<int>(random() % 12) : static_cast<int>(random() % 13);
    const int day = 1 + static_cast<int>(random() % 28);
    std::string date = month == 0 || month > 12 ? ",," : (month < 10 ? "0" : "") + std::to_string(month) + "," +
                                                 (day < 10 ? "0" : "") + std::to_string(day) + ",";
    book.push_back(a + "," + b + "," + date + "1200," + freqs[random() % 4] + ",P,,NOTES OF A FULL SKED,1570075764,");
  }
  std::vector<std::string> pair;
  if (extra == Extra::SortPair)
    for (std::string_view call : {SortFirst, SortSecond})
      for (int k = 1; k <= 3; ++k)
        pair.push_back(std::string(call) + "," + StationCall(k) + ",0" + std::to_string(k) + ",1" + std::to_string(k) +
                       ",1200,432,P,,NOTES OF A FULL SKED,1570075764,");
  if (extra == Extra::ClashPair)
    for (const char* time : {"0250", "0315"})
      pair.push_back(std::string(ClashCall) + "," + StationCall(1) + ",12,31," + time + ",1296,,,CLASH,1570075764,");
  std::copy(pair.begin(), pair.end(), book.end() - static_cast<std::ptrdiff_t>(pair.size()));
  std::vector<std::string> directory;
  for (int i = 0; i < 2400; ++i) directory.push_back(StationCall(i) + ",42.36 N,71.06 W,Alan,8x28el,1kW,432 EME,");
  directory.push_back(std::string(Big) + ",59.33 N,18.07 E,Bo,4x28el,1kW,432 EME,");
  std::vector<std::string> index;
  index.push_back(std::string(Big));
  for (int i = 1; i < 500; ++i) index.push_back(StationCall(i * 5));
  std::vector<std::string> worked;
  for (int i = 0; i < 3000; ++i) worked.push_back(StationCall(i % 2800) + ",JO99,R");
  std::vector<std::string> freq;
  for (int i = 0; i < 2800; i += 7) freq.push_back(StationCall(i) + ",1296,");
  const std::vector<std::string> config = {
      "This is a configuration file for the NUV program.  Please do not edit.  Use the",
      "F10 , 1 \"Program Setup\" option in the program to change these settings !!!", "",
      "Monochrome System=NO", "Always Show Az & El=YES", "Always Show Personals=YES",
      "Always Show Frequencies=YES", "Lines In Upper Window=10", "Pass Character=P",
      "Alternate Sched File=VHFSCHED.NUV"};
  return {{"VHFSCHED.NUV", book}, {"DIR.NUV", directory}, {"INDEX.NUV", index},
          {"MYQSOS.NUV", worked}, {"FREQ.NUV", freq},   {ConfigFileName, config}};
}

}  // namespace nuv::bench
