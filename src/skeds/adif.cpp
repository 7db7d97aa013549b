#include "skeds/adif.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/helpers.h"
#include "common/real_text.h"

namespace nuv {
namespace {

bool NameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A tag is short; a "<" with no ">" soon after is ordinary text.
constexpr std::size_t TagLimit = 128;

constexpr std::size_t ChunkSize = 65536;

std::size_t FindNoCase(std::string_view text, std::string_view what) {
  auto it = std::search(text.begin(), text.end(), what.begin(), what.end(),
                        [](char a, char b) { return UpperChar(a) == UpperChar(b); });
  return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The bytes of the source ahead of the reading position, fetched as they are
// needed, with the line ends passed counted.
class Stream {
 public:
  explicit Stream(const ByteSource& source) : source_(source) {}

  // At least n bytes ahead, or all that are left: the view of them.
  std::string_view Ahead(std::size_t n) {
    while (held_.size() - at_ < n && !ended_) {
      held_.erase(0, at_);
      at_ = 0;
      const std::size_t before = held_.size();
      held_.resize(before + std::max(ChunkSize, n - before));
      const std::size_t got = source_(held_.data() + before, held_.size() - before);
      held_.resize(before + got);
      ended_ = got == 0;
    }
    return std::string_view(held_).substr(at_, n);
  }
  // Passes n bytes, or all that are left; answers how many were passed.
  std::size_t Skip(std::size_t n) {
    std::size_t passed = 0;
    while (passed < n) {
      std::string_view ahead = Ahead(std::min(n - passed, ChunkSize));
      if (ahead.empty()) break;
      line_ += static_cast<int>(std::count(ahead.begin(), ahead.end(), '\n'));
      at_ += ahead.size();
      passed += ahead.size();
    }
    return passed;
  }
  // Passes the bytes before the next c; false when the source ends first.
  bool SkipTo(char c) {
    for (;;) {
      std::string_view ahead = Ahead(1);
      if (ahead.empty()) return false;
      ahead = std::string_view(held_).substr(at_);
      const std::size_t found = ahead.find(c);
      Skip(found == std::string_view::npos ? ahead.size() : found);
      if (found != std::string_view::npos) return true;
    }
  }
  int line() const { return line_; }

 private:
  const ByteSource& source_;
  std::string held_;
  std::size_t at_ = 0;
  bool ended_ = false;
  int line_ = 1;
};

struct Record {
  AdifQso qso;
  bool hasField = false;
  bool broken = false;
};

// Where a kept field's value goes; null for a field that is passed over.
std::string* KeptField(std::string_view upperName, AdifQso& qso) {
  if (upperName == "CALL") return &qso.call;
  if (upperName == "GRIDSQUARE") return &qso.gridsquare;
  if (upperName == "VUCC_GRIDS") return &qso.vuccGrids;
  if (upperName == "BAND") return &qso.band;
  if (upperName == "FREQ") return &qso.freq;
  if (upperName == "PROP_MODE") return &qso.propMode;
  if (upperName == "QSL_RCVD") return &qso.qslRcvd;
  if (upperName == "LOTW_QSL_RCVD") return &qso.lotwQslRcvd;
  if (upperName == "EQSL_QSL_RCVD") return &qso.eqslQslRcvd;
  return nullptr;
}

class Reader {
 public:
  explicit Reader(const ByteSource& source) : stream_(source) {}

  AdifLog Read() {
    std::string_view start = stream_.Ahead(AdifFieldLimit);
    if (!start.empty() && start[0] != '<') {
      // Free header text may hold "<" of its own, so it is skipped unread.
      std::size_t eoh = FindNoCase(start, "<EOH>");
      if (eoh != std::string_view::npos) {
        log_.isAdif = true;
        stream_.Skip(eoh + 5);
      }
    }
    while (stream_.SkipTo('<'))
      if (!Tag()) stream_.Skip(1);  // a lone "<": text between fields
    if (record_.hasField) Finish();  // the last record, its <EOR> missing
    return log_;
  }

 private:
  // Reads the tag at the position; false when it is no tag at all.
  bool Tag() {
    const std::string_view ahead = stream_.Ahead(TagLimit + 1);
    std::size_t close = ahead.find('>');
    if (close == std::string_view::npos) return false;
    std::string_view inside = ahead.substr(1, close - 1);
    std::size_t colon = inside.find(':');
    std::string_view name = inside.substr(0, colon);
    if (name.empty() || !std::all_of(name.begin(), name.end(), NameCharacter)) return false;
    std::string upperName = UpperCase(name);
    if (colon == std::string_view::npos) {
      stream_.Skip(close + 1);
      if (upperName == "EOR") {
        log_.isAdif = true;
        if (record_.hasField || record_.broken) Finish();
      } else if (upperName == "EOH") {
        // What came before was the header, not a QSO.
        log_.isAdif = true;
        record_ = Record{};
      }
      return true;
    }
    Note();
    std::string_view rest = inside.substr(colon + 1);
    std::string digits(rest.substr(0, rest.find(':')));
    stream_.Skip(close + 1);
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      record_.broken = true;  // the data cannot be found, so neither can the record's end for sure
      return true;
    }
    const std::size_t length = std::stoul(digits);
    log_.isAdif = true;
    std::string* kept = KeptField(upperName, record_.qso);
    if (kept == nullptr || length > AdifFieldLimit) {
      // Passed over unheld; a kept field this long spoils its record.
      if (kept != nullptr) record_.broken = true;
      if (stream_.Skip(length) < length) record_.broken = true;  // cut off: the file ends inside the field
      return true;
    }
    std::string_view value = stream_.Ahead(length);
    if (value.size() < length) record_.broken = true;
    else kept->assign(value);
    stream_.Skip(length);
    return true;
  }

  // The record starts with its first field.
  void Note() {
    if (!record_.hasField && !record_.broken) record_.qso.line = stream_.line();
    record_.hasField = true;
  }

  void Finish() {
    record_.qso.call = Trimmed(record_.qso.call);
    if (record_.broken || !UsableCall(record_.qso.call)) {
      ++log_.badRecords;
      if (log_.firstBadLine == 0) log_.firstBadLine = record_.qso.line;
    } else {
      log_.qsos.push_back(std::move(record_.qso));
    }
    record_ = Record{};
  }

  Stream stream_;
  Record record_;
  AdifLog log_;
};

bool Received(std::string_view value) {
  std::string upper = UpperCase(value);
  return upper == "Y" || upper == "V";
}

struct Band {
  std::string_view name;
  double lowMHz;
  double highMHz;
};
// The format's band table, edges included.
constexpr std::array<Band, 33> Bands = {{
    {"2190m", 0.1357, 0.1378},  {"630m", 0.472, 0.479},       {"560m", 0.501, 0.504},
    {"160m", 1.8, 2.0},         {"80m", 3.5, 4.0},            {"60m", 5.06, 5.45},
    {"40m", 7.0, 7.3},          {"30m", 10.1, 10.15},         {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168},    {"15m", 21.0, 21.45},         {"12m", 24.89, 24.99},
    {"10m", 28.0, 29.7},        {"8m", 40.0, 45.0},           {"6m", 50.0, 54.0},
    {"5m", 54.000001, 69.9},    {"4m", 70.0, 71.0},           {"2m", 144.0, 148.0},
    {"1.25m", 222.0, 225.0},    {"70cm", 420.0, 450.0},       {"33cm", 902.0, 928.0},
    {"23cm", 1240.0, 1300.0},   {"13cm", 2300.0, 2450.0},     {"9cm", 3300.0, 3500.0},
    {"6cm", 5650.0, 5925.0},    {"3cm", 10000.0, 10500.0},    {"1.25cm", 24000.0, 24250.0},
    {"6mm", 47000.0, 47200.0},  {"4mm", 75500.0, 81000.0},    {"2.5mm", 119980.0, 123000.0},
    {"2mm", 134000.0, 149000.0}, {"1mm", 241000.0, 250000.0}, {"submm", 300000.0, 7500000.0},
}};

}  // namespace

AdifLog ReadAdif(const ByteSource& source) { return Reader(source).Read(); }

AdifLog ReadAdif(std::string_view bytes) { return ReadAdif(SourceOver(bytes)); }

bool AdifConfirmed(const AdifQso& qso) {
  return Received(qso.qslRcvd) || Received(qso.lotwQslRcvd) || Received(qso.eqslQslRcvd);
}

bool UsableCall(std::string_view call) {
  return !call.empty() && std::all_of(call.begin(), call.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
  });
}

std::optional<std::string> AdifBand(const AdifQso& qso) {
  std::string band = LowerCase(Trimmed(qso.band));
  if (!band.empty()) return band;
  const double mhz = TextToReal(qso.freq);
  for (const Band& known : Bands)
    if (mhz >= known.lowMHz && mhz <= known.highMHz) return std::string(known.name);
  return std::nullopt;
}

bool KnownBand(std::string_view band) {
  const std::string lower = LowerCase(band);
  return std::any_of(Bands.begin(), Bands.end(), [&](const Band& known) { return known.name == lower; });
}

std::string BandNames() {
  std::string names;
  for (const Band& known : Bands) names += (names.empty() ? "" : " ") + std::string(known.name);
  return names;
}

bool ByMoon(const AdifQso& qso) { return SameIgnoringCase(Trimmed(qso.propMode), "EME"); }

}  // namespace nuv
