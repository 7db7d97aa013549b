/*
 * Turns computed moon figures into short texts and draws them in a framed box. EmeBoxTextsOf does
 * the rounding and leaves a text empty where its figure does not apply; the row builders turn such
 * gaps into shortened or empty rows. Show can be called again to redraw, and the box stays open
 * until Close.
 */
#include "screen/eme_details_box.h"

#include <cmath>
#include <cstdio>

#include "common/helpers.h"
#include "common/real_text.h"

namespace nuv {
namespace {

constexpr char Degree = static_cast<char>(248);
constexpr std::string_view ColumnTitles = "     az     el    echo";

// Rounded first, so that neither "-0" nor "+0" is shown.
std::string Signed(double value, int decimals) {
  // With no decimals, -0.4 rounds to negative zero, which equals 0 and so takes the unsigned
  // branch; 12.34 with one decimal gives +12.3.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  if (rounded == 0) return RealToText(0, 0, decimals);
  return (rounded > 0 ? "+" : "") + RealToText(rounded, 0, decimals);
}

// 359.96 degrees is shown as 0.0, not 360.0.
std::string Azimuth(double degrees) {
  // Rounding comes before the wrap, since 359.96 reaches 360 by rounding alone. One turn at most
  // is taken off, and negative angles are not wrapped.
  double rounded = std::round(degrees * 10) / 10;
  if (rounded >= 360) rounded -= 360;
  return RealToText(rounded, 0, 1);
}

EmeStationTexts StationTexts(const StationMoon& moon, double echo) {
  return {Azimuth(moon.azimuth), RealToText(moon.refractedElevation, 0, 1), Signed(echo, 0), {}};
}

std::string StationRow(char label, const EmeStationTexts& s) {
  std::string row(1, label);
  row += ' ';
  // A note takes the place of the figures; without a note or an azimuth the label stands alone.
  if (!s.note.empty()) return row + ' ' + s.note;
  if (s.azimuth.empty()) return row;
  // The padding puts the right ends of the figures at columns 7, 14 and 22, under the ends of the
  // words in ColumnTitles. Change both together.
  return row + PadLeft(s.azimuth, ' ', 5) + Degree + ' ' + PadLeft(s.elevation, ' ', 5) + Degree + ' ' +
         PadLeft(s.echo, ' ', 6) + " Hz";
}

std::string FigureRow(std::string_view label, std::string_view value) {
  if (value.empty()) return {};
  // 15 + 10 makes 25 columns, the width of a full station row, so the units line up at the right.
  return PadRight(label, ' ', 15) + PadLeft(value, ' ', 10);
}

}  // namespace

std::string FrequencyText(const SkedFrequency& frequency) {
  char buffer[32];
  // Six significant digits without trailing zeros: 144 gives "144 MHz" and 432.065 gives "432.065
  // MHz".
  std::snprintf(buffer, sizeof buffer, "%.6g MHz", frequency.mhz);
  std::string text = buffer;
  if (frequency.source == FrequencySource::Assumed) text += " assumed";
  return text;
}

EmeBoxTexts EmeBoxTextsOf(const EmeDetails& details, bool foundA, bool foundB) {
  EmeBoxTexts texts;
  texts.frequency = FrequencyText(details.frequency);
  // Without valid details the frequency is still shown, and the other texts stay empty.
  if (!details.valid) return texts;
  if (foundA) texts.a = StationTexts(details.a, details.echoDopplerA);
  if (foundB) texts.b = StationTexts(details.b, details.echoDopplerB);
  // These two compare the stations, so they need both to be found.
  if (foundA && foundB) {
    texts.pathDoppler = Signed(details.pathDoppler, 0) + " Hz";
    texts.polarisationOffset = Signed(details.polarisationOffset, 1) + Degree;
  }
  // The loss and the distance are the Moon's alone, there for one station too.
  if (foundA || foundB) {
    texts.extraLoss = RealToText(details.perigeeLoss, 0, 1) + " dB";
    texts.distance = RealToText(details.distanceKm, 0, 0) + " km";
  }
  return texts;
}

void EmeDetailsBox::Show(const EmeBoxTexts& texts) {
  const WindowState state = console_.SaveWindowState();
  // Made by the first Show and kept until Close, so a redraw uses the box already open instead of
  // opening one over it.
  if (!saved_) saved_.emplace(console_, EmeDetailsWin, false);
  const Palette& p = console_.palette();
  const uint8_t text = Attr(p.InfoBg, p.InfoTextFg);
  const uint8_t frame = Attr(p.InfoBg, p.InfoBothFg);
  saved_->Draw(p.InfoBg, texts.title, DoubleFrame, text, frame);
  const ScreenWindow& box = EmeDetailsWin;
  if (!texts.note.empty()) {
    box.WriteAt(console_, 3, 3, texts.note, text);
  } else {
    box.WriteAt(console_, 3, 2, ColumnTitles, frame);
    box.WriteAt(console_, 3, 3, StationRow('A', texts.a), text);
    box.WriteAt(console_, 3, 4, StationRow('B', texts.b), text);
    box.WriteAt(console_, 3, 5, FigureRow("path Doppler", texts.pathDoppler), text);
    box.WriteAt(console_, 3, 6, FigureRow("pol offset", texts.polarisationOffset), text);
    box.WriteAt(console_, 3, 7, FigureRow("extra loss", texts.extraLoss), text);
    box.WriteAt(console_, 3, 8, FigureRow("distance", texts.distance), text);
  }
  // Drawn with a note as well as with the figures.
  if (!texts.frequency.empty()) box.WriteAt(console_, 3, 9, " " + texts.frequency + " ", text);
  console_.RestoreWindowState(state);
}

void EmeDetailsBox::Close() {
  if (!saved_) return;
  const WindowState state = console_.SaveWindowState();
  // The box goes before the state is restored, so that the caller's window and cursor are what
  // remains.
  saved_.reset();
  console_.RestoreWindowState(state);
}

}  // namespace nuv
