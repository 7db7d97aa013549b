#include "skeds/adif.h"

#include <algorithm>
#include <cstddef>

#include "common/helpers.h"

namespace nuv {
namespace {

bool NameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A tag is short; a "<" with no ">" soon after is ordinary text.
constexpr std::size_t TagLimit = 128;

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

struct Record {
  AdifQso qso;
  bool hasField = false;
  bool broken = false;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  AdifLog Read() {
    if (!bytes_.empty() && bytes_[0] != '<') {
      // Free header text may hold "<" of its own, so it is skipped unread.
      std::size_t eoh = FindNoCase(bytes_, "<EOH>");
      if (eoh != std::string_view::npos) {
        log_.isAdif = true;
        Advance(eoh + 5);
      }
    }
    while (pos_ < bytes_.size()) {
      std::size_t open = bytes_.find('<', pos_);
      if (open == std::string_view::npos) break;
      Advance(open);
      if (!Tag()) Advance(pos_ + 1);  // a lone "<": text between fields
    }
    if (record_.hasField) Finish();  // the last record, its <EOR> missing
    return log_;
  }

 private:
  // Reads the tag at pos_; false when it is no tag at all.
  bool Tag() {
    std::size_t close = bytes_.find('>', pos_);
    if (close == std::string_view::npos || close - pos_ > TagLimit) return false;
    std::string_view inside = bytes_.substr(pos_ + 1, close - pos_ - 1);
    std::size_t colon = inside.find(':');
    std::string_view name = inside.substr(0, colon);
    if (name.empty() || !std::all_of(name.begin(), name.end(), NameCharacter)) return false;
    std::string upperName = UpperCase(name);
    if (colon == std::string_view::npos) {
      Advance(close + 1);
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
    std::string_view digits = rest.substr(0, rest.find(':'));
    Advance(close + 1);
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      record_.broken = true;  // the data cannot be found, so neither can the record's end for sure
      return true;
    }
    std::size_t length = std::stoul(std::string(digits));
    log_.isAdif = true;
    if (length > bytes_.size() - pos_) {
      record_.broken = true;  // cut off: the file ends inside the field
      Advance(bytes_.size());
      return true;
    }
    std::string value(bytes_.substr(pos_, length));
    Advance(pos_ + length);
    if (upperName == "CALL") record_.qso.call = value;
    else if (upperName == "GRIDSQUARE") record_.qso.gridsquare = value;
    else if (upperName == "QSL_RCVD") record_.qso.qslRcvd = value;
    else if (upperName == "LOTW_QSL_RCVD") record_.qso.lotwQslRcvd = value;
    else if (upperName == "EQSL_QSL_RCVD") record_.qso.eqslQslRcvd = value;
    return true;
  }

  // The record starts with its first field.
  void Note() {
    if (!record_.hasField && !record_.broken) record_.qso.line = line_;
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

  // Moves to `to`, counting the line ends passed.
  void Advance(std::size_t to) {
    to = std::min(to, bytes_.size());
    line_ += static_cast<int>(std::count(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                         bytes_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    pos_ = to;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_ = 1;
  Record record_;
  AdifLog log_;
};

bool Received(std::string_view value) {
  std::string upper = UpperCase(value);
  return upper == "Y" || upper == "V";
}

}  // namespace

AdifLog ReadAdif(std::string_view bytes) { return Reader(bytes).Read(); }

bool AdifConfirmed(const AdifQso& qso) {
  return Received(qso.qslRcvd) || Received(qso.lotwQslRcvd) || Received(qso.eqslQslRcvd);
}

bool UsableCall(std::string_view call) {
  return !call.empty() && std::all_of(call.begin(), call.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
  });
}

}  // namespace nuv
