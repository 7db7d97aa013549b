#pragma once
// The EME details box of line entry: for the sked under the cursor, each
// station's azimuth, elevation and own-echo Doppler, then the path Doppler,
// the polarisation offset, the extra path loss and the Moon's distance, with
// the frequency they were worked out for on the bottom edge. Drawn like the
// station boxes, over the right end of the upper window; the cells under it
// are saved and put back when it closes.
#include <optional>
#include <string>

#include "screen/console.h"
#include "screen/frames.h"
#include "sky/eme_details.h"

namespace nuv {

// Columns 53-80 keep the pass marks and everything left of them in sight;
// the rows start on the upper window's header as the station box of A does.
inline const ScreenWindow EmeDetailsWin{53, 3, 80, 11};

// The figures as texts; an empty text is a figure that is not there.
struct EmeStationTexts {
  std::string azimuth, elevation, echo;  // degrees, degrees, Hz, without units
  std::string note;                      // shown instead of the figures ("not in directory")
};

struct EmeBoxTexts {
  std::string title;  // on the top edge: the sked's date and time
  std::string note;   // shown instead of every figure ("needs date and time")
  EmeStationTexts a, b;
  std::string pathDoppler, polarisationOffset, extraLoss, distance;  // with their units
  std::string frequency;  // on the bottom edge: "1296 MHz", "1296 MHz assumed"
};

// The figures of a sked pair rounded for the box: degrees to a tenth, Doppler
// to the hertz with its sign, loss to a tenth of a dB, distance to the km.
// The station rows of a station not found and the path rows unless both were
// found are left empty (their notes are the caller's).
EmeBoxTexts EmeBoxTextsOf(const EmeDetails& details, bool foundA, bool foundB);

// "1296 MHz", "432.1 MHz", "10368 MHz"; " assumed" after a frequency no line or list gave.
std::string FrequencyText(const SkedFrequency& frequency);

class EmeDetailsBox {
 public:
  explicit EmeDetailsBox(Console& console) : console_(console) {}
  EmeDetailsBox(const EmeDetailsBox&) = delete;
  EmeDetailsBox& operator=(const EmeDetailsBox&) = delete;

  // Saves the cells under the box the first time (stop 501 when memory is
  // short) and draws it; the caller's window, cursor and attribute stay.
  void Show(const EmeBoxTexts& texts);
  // Puts the saved cells back; nothing when the box is not shown.
  void Close();
  bool Shown() const { return saved_.has_value(); }

 private:
  Console& console_;
  std::optional<OpenBox> saved_;
};

}  // namespace nuv
