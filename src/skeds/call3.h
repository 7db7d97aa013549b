#pragma once
// "CALL3.TXT", the station list that moonbounce operators keep and their
// weak-signal software reads: one station a line, fields separated by commas
// (call, grid locator of 4 or 6 characters, then an optional "EME" flag and
// further optional fields); a line beginning with "//" is a comment, and one
// whose call begins with "ZZZZ" is a marker that older lists end with. Read
// from it, and written from it, is the station directory "DIR.NUV".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "skeds/byte_source.h"

namespace nuv {

// What of a line is read; the rest of a longer one is passed over.
inline constexpr std::size_t Call3LineLimit = 255;

struct Call3Station {
  std::string call;     // in capitals
  std::string locator;  // 4 or 6 characters, in capitals
  bool eme = false;
  int line = 0;  // from 1
};

// A line that gives no station, and why.
struct Call3Refused {
  int line = 0;
  std::string reason;
};

struct Call3List {
  std::vector<Call3Station> stations;
  std::vector<Call3Refused> refused;
};

// Blank lines, comments and markers are passed over; a line without a call
// the directory can hold (letters, digits and "/", at most 11) or without a
// real locator is refused.
Call3List ReadCall3(const ByteSource& source);
Call3List ReadCall3(std::string_view bytes);

// Whether a text is a locator of 4 or 6 characters (the last two in any case).
bool Call3Locator(std::string_view locator);

struct Call3Merge {
  std::vector<std::string> lines;  // the directory's lines after the merge
  int added = 0;
  int updated = 0;
  int unchanged = 0;  // listed with the same locator (the same square for one of 4)
  int kept = 0;       // listed with another locator, left where it is
  std::vector<Call3Refused> repeated;  // a call the list gives a second time
  bool changed() const { return added > 0 || updated > 0; }
};

// Every line of the directory stays as it is; a station not listed (by its
// call, in any case) is appended with the coordinates of its locator's
// centre and the rest of its line empty; with update, a listed station whose
// locator differs takes the new coordinates and keeps its name and notes.
Call3Merge MergeCall3(const std::vector<std::string>& directory, const std::vector<Call3Station>& stations,
                      bool update);

// The list of the directory's stations: the header lines (each made a
// comment), then "CALL,GRID," (or "CALL,GRID,EME," with eme) for the first
// line of each call, with the six-character locator of its coordinates.
// A station without a position or with a call the list cannot hold is left
// out and its call put in leftOut.
std::vector<std::string> Call3Lines(const std::vector<std::string>& directory, const std::vector<std::string>& header,
                                    bool eme, std::vector<std::string>& leftOut);

}  // namespace nuv
