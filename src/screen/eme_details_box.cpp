/*
 * Turns computed Moon figures for two stations into two pages of text lines and shows one of them
 * in a framed box. EmeBoxTextsOf does the wording without touching the console: it builds each
 * page in a Page object, which starts with the column heads and station notes and then gathers
 * rows. EmeDetailsBox::Show opens the box on first use and redraws it on later calls, so a page
 * turn is simply another Show, until Close removes it. Both leave the caller's window, cursor and
 * attribute as they were.
 */
#include "screen/eme_details_box.h"

#include <cmath>
#include <cstdio>

#include "common/helpers.h"
#include "common/real_text.h"

namespace nuv {
namespace {

// The degree sign of the PC character set, one byte, so a text's length is also its width on the
// screen.
constexpr char Degree = static_cast<char>(248);
constexpr std::size_t LabelWidth = 5;
// A station row is 5 + 10 + 1 + 10 = 26 characters: the label, two cells and the space between
// them.
constexpr std::size_t ColumnWidth = 10;  // each station's

// Rounded first, so that neither "-0" nor "+0" is shown.
std::string Signed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  // At one decimal -0.04 rounds to -0.0, which compares equal to 0 and is written without a sign;
  // 0.26 becomes +0.3.
  if (rounded == 0) return RealToText(0, 0, decimals);
  return (rounded > 0 ? "+" : "") + RealToText(rounded, 0, decimals);
}

std::string Angle(double degrees) { return RealToText(degrees, 0, 1) + Degree; }

// 359.96 degrees is shown as 0.0, not 360.0.
std::string Azimuth(double degrees) {
  double rounded = std::round(degrees * 10) / 10;
  if (rounded >= 360) rounded -= 360;
  return Angle(rounded);
}

// From 999.95 on, one decimal would round up to 1000.0, so the decimal is dropped there: 999.9 Hz,
// then 1000 Hz.
std::string Spread(double hertz) { return RealToText(hertz, 0, hertz < 999.95 ? 1 : 0) + " Hz"; }
std::string Seconds(double seconds) { return RealToText(seconds, 0, 3) + " s"; }
std::string Hours(double hours) { return RealToText(hours, 0, 1) + " h"; }

// The figures of a station row, or none for a station without them.
using Figure = std::string (*)(const EmeStation&);

// Gathers the rows of one page in the order of the calls. It refers to the details without copying
// them, so they must outlive it.
class Page {
 public:
  Page(const EmeDetails& details, const EmeBoxStation& a, const EmeBoxStation& b) : d_(details) {
    // The column heads: each station's letter and call.
    auto head = [](char letter, const std::string& call) {
      // The call is cut to 8 characters, which with the letter and a space fill the 10 of the
      // column.
      const std::string named = call.empty() ? "" : ' ' + call.substr(0, ColumnWidth - 2);
      return PadLeft(std::string(1, letter) + named, ' ', ColumnWidth);
    };
    lines_.push_back(std::string(LabelWidth, ' ') + head('A', a.call) + ' ' + head('B', b.call));
    // Each note takes a row, and Show draws no more than EmeBoxRows of them, so notes push the
    // last figures towards that limit.
    for (const auto& [letter, station] : {std::pair{'A', &a}, std::pair{'B', &b}})
      if (!station->note.empty()) lines_.push_back(std::string(1, letter) + ' ' + station->note);
  }

  // A row of both stations' figures; none when neither has them.
  void Stations(std::string_view label, Figure figure) {
    if (!d_.a.placed && !d_.b.placed) return;
    // The figure is not called for a station that is not placed; its cell stays blank so that the
    // other station keeps its column.
    auto cell = [&](const EmeStation& s) { return PadLeft(s.placed ? figure(s) : "", ' ', ColumnWidth); };
    lines_.push_back(PadRight(label, ' ', LabelWidth) + cell(d_.a) + ' ' + cell(d_.b));
  }
  // A row of one figure, flush right.
  void One(std::string_view label, const std::string& value) {
    // The label is padded to what the value leaves, so the value ends in the box's last text
    // column. The value must not be longer than EmeBoxWidth, as the subtraction is unsigned.
    lines_.push_back(PadRight(label, ' ', EmeBoxWidth - value.size()) + value);
  }
  void Line(const std::string& text) { lines_.push_back(text); }
  // Moves the rows out, so it is called once, when the page is complete.
  std::vector<std::string> Lines() { return std::move(lines_); }

 private:
  const EmeDetails& d_;
  std::vector<std::string> lines_;
};

// Where the path is not shared, the one row that says why.
std::string PathNote(PairPath path) {
  switch (path) {
    case PairPath::DownAtA: return "Moon down at A";
    case PairPath::DownAtB: return "Moon down at B";
    case PairPath::DownAtBoth: return "Moon down at A and B";
    default: return {};
  }
}

std::string SunWarning(const EmeDetails& d) {
  // An angle equal to SunNoiseAngle gives no warning. The 15 in the text below is written out and
  // has to be kept in step with that constant.
  auto near = [](const EmeStation& s) { return s.placed && s.moon.sunAngle < SunNoiseAngle; };
  const bool a = near(d.a), b = near(d.b);
  if (!a && !b) return {};
  return std::string("Sun noise <15") + Degree + " at " + (a && b ? "A and B" : a ? "A" : "B");
}

}  // namespace

std::string FrequencyText(const SkedFrequency& frequency) {
  char buffer[32];
  // Six significant digits without trailing zeros: 144 gives "144 MHz" and 10368.125 gives
  // "10368.1 MHz".
  std::snprintf(buffer, sizeof buffer, "%.6g MHz", frequency.mhz);
  std::string text = buffer;
  if (frequency.source == FrequencySource::Assumed) text += " assumed";
  return text;
}

std::string DopplerText(double hertz) {
  // The rounded value decides, so 99999.4 is "+99999 Hz" and 99999.6 is "+100.0 kHz", which at 10
  // characters just fills a station's cell.
  if (std::fabs(std::round(hertz)) <= 99999) return Signed(hertz, 0) + " Hz";
  return Signed(hertz / 1000, 1) + " kHz";
}

EmeBoxTexts EmeBoxTextsOf(const EmeDetails& details, const EmeBoxStation& a, const EmeBoxStation& b) {
  EmeBoxTexts texts;
  texts.frequency = FrequencyText(details.frequency);
  // Without valid details both pages stay empty, and Show then draws just the frame, any note and
  // the frequency.
  if (!details.valid) return texts;
  const EmeDetails& d = details;

  Page first(d, a, b);
  first.Stations("az", [](const EmeStation& s) { return Azimuth(s.moon.azimuth); });
  first.Stations("el", [](const EmeStation& s) { return Angle(s.moon.refractedElevation); });
  first.Stations("echo", [](const EmeStation& s) { return DopplerText(s.echoDoppler); });
  first.Stations("width", [](const EmeStation& s) { return Spread(s.spread); });
  first.Stations("delay", [](const EmeStation& s) { return Seconds(s.echoDelay); });
  if (d.path == PairPath::Shared) {
    first.One("path Doppler", DopplerText(d.pathDoppler));
    first.One("path delay", Seconds(d.pathDelay));
    first.One("pol offset", Signed(d.polarisationOffset, 1) + Degree);
  } else if (d.path != PairPath::NoPosition) {
    // Reached when a Moon that is down rules out a shared path; with NoPosition there is no path
    // row at all.
    first.One("path", PathNote(d.path));
  }
  first.One("distance", RealToText(d.distanceKm, 0, 0) + " km");
  texts.pages[0] = first.Lines();

  Page second(d, a, b);
  second.Stations("Sun", [](const EmeStation& s) { return Angle(s.moon.sunAngle); });
  if (std::string warning = SunWarning(d); !warning.empty()) second.Line(warning);
  second.One("declination", Signed(d.declination, 1) + Degree);
  // From 359.95 the angle would round to 360.0, so it is shown as 0.0, as Azimuth does.
  second.One("GHA", Angle(d.greenwichHourAngle >= 359.95 ? 0 : d.greenwichHourAngle));
  second.One("illuminated", RealToText(d.illumination, 0, 1) + " %");
  second.One("extra loss", RealToText(d.perigeeLoss, 0, 1) + " dB");
  second.One("next perigee", Hours(d.hoursToPerigee));
  second.One("next apogee", Hours(d.hoursToApogee));
  texts.pages[1] = second.Lines();
  return texts;
}

void EmeDetailsBox::Show(const EmeBoxTexts& texts, int page) {
  const WindowState state = console_.SaveWindowState();
  // Opened only when none is held, so turning a page redraws the same box instead of opening
  // another on top of it.
  if (!saved_) saved_.emplace(console_, EmeDetailsWin, false);
  const Palette& p = console_.palette();
  const uint8_t text = Attr(p.InfoBg, p.InfoTextFg);
  const uint8_t frame = Attr(p.InfoBg, p.InfoBothFg);
  saved_->Draw(p.InfoBg, texts.title, DoubleFrame, text, frame);
  const ScreenWindow& box = EmeDetailsWin;
  const int bottom = EmeBoxRows + 2;
  // A note takes the place of the page and of the key hint; the frequency on the bottom edge is
  // still drawn.
  if (!texts.note.empty()) {
    box.WriteAt(console_, 3, 3, texts.note, text);
  } else {
    // Any page number other than 1 shows the first page.
    const std::vector<std::string>& lines = texts.pages[static_cast<std::size_t>(page == 1 ? 1 : 0)];
    // Row 1 is the top edge, so line i goes to row i + 2 and the last one to EmeBoxRows + 1, just
    // above the bottom edge. Further lines are dropped.
    for (std::size_t i = 0; i < lines.size() && i < EmeBoxRows; ++i)
      box.WriteAt(console_, 2, static_cast<int>(i) + 2, lines[i], i == 0 ? frame : text);
    if (!texts.pages[1].empty()) {
      const std::string_view turn = page == 1 ? " PgUp " : " PgDn ";
      // The hint ends in column EmeBoxWidth + 1, which leaves the frame's corner in the next
      // column free.
      box.WriteAt(console_, EmeBoxWidth + 2 - static_cast<int>(turn.size()), bottom, turn, frame);
    }
  }
  if (!texts.frequency.empty()) box.WriteAt(console_, 3, bottom, " " + texts.frequency + " ", text);
  console_.RestoreWindowState(state);
}

void EmeDetailsBox::Close() {
  // Closing without an open box does nothing, so callers need not keep track.
  if (!saved_) return;
  // Taken before the box goes, so that the window and cursor in use at the call are what remains
  // afterwards.
  const WindowState state = console_.SaveWindowState();
  saved_.reset();
  console_.RestoreWindowState(state);
}

}  // namespace nuv
