#pragma once
// The EME details box of line entry: for the sked under the cursor, two pages
// of figures, each a table of station A and station B side by side with the
// pair's and the Moon's own figures below. Page 1: azimuth, elevation, echo
// Doppler, the echo's width and delay, the path Doppler and delay, the
// polarisation offset and the Moon's distance; page 2: the Sun's angle from
// the Moon, the Moon's declination, Greenwich hour angle and illumination,
// the extra path loss and the hours to the next perigee and apogee. The
// frequency the figures were worked out for and the way to the other page are
// on the bottom edge. Drawn like the station boxes, over the right end of the
// upper window; the cells under it are saved and put back when it closes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/frames.h"
#include "sky/eme_details.h"

namespace nuv {

// Columns 53-80 keep the pass marks and everything left of them in sight;
// the rows start on the upper window's header as the station box of A does.
inline const ScreenWindow EmeDetailsWin{53, 3, 80, 14};
inline constexpr int EmeBoxWidth = 26;  // inside the frame
inline constexpr int EmeBoxRows = 10;
inline constexpr int EmeBoxPages = 2;

// A station as the box names it.
struct EmeBoxStation {
  std::string call;
  std::string note;  // why it has no figures ("not in directory"); empty when it has them
};

struct EmeBoxTexts {
  std::string title;  // on the top edge: the sked's date and time
  std::string note;   // shown instead of every figure ("needs date and time")
  std::array<std::vector<std::string>, EmeBoxPages> pages;  // lines of at most EmeBoxWidth
  std::string frequency;  // on the bottom edge: "1296 MHz", "1296 MHz assumed"
};

// The pages of a sked pair's figures, each line within the box and at most
// EmeBoxRows of them: degrees to a tenth, Doppler to the hertz with its sign
// (to a tenth of a kHz past 99 999 Hz), widths to a tenth of a hertz, delays
// to the millisecond, loss to a tenth of a dB, distance to the km. A station
// without figures has its note, "no position in DIR.NUV" when it was found
// but has no place; the path's rows say so where the Moon is down at either.
EmeBoxTexts EmeBoxTextsOf(const EmeDetails& details, const EmeBoxStation& a, const EmeBoxStation& b);

// "1296 MHz", "432.1 MHz", "10368 MHz"; " assumed" after a frequency no line or list gave.
std::string FrequencyText(const SkedFrequency& frequency);
// "+1234 Hz", "-99999 Hz", "+142.2 kHz": at most ten characters over every band.
std::string DopplerText(double hertz);

inline constexpr std::string_view NoPositionNote = "no position in DIR.NUV";

class EmeDetailsBox {
 public:
  explicit EmeDetailsBox(Console& console) : console_(console) {}
  EmeDetailsBox(const EmeDetailsBox&) = delete;
  EmeDetailsBox& operator=(const EmeDetailsBox&) = delete;

  // Saves the cells under the box the first time (stop 501 when memory is
  // short) and draws the page (0 or 1); the caller's window, cursor and
  // attribute stay.
  void Show(const EmeBoxTexts& texts, int page);
  // Puts the saved cells back; nothing when the box is not shown.
  void Close();
  bool Shown() const { return saved_.has_value(); }

 private:
  Console& console_;
  std::optional<OpenBox> saved_;
};

}  // namespace nuv
