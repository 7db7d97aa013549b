#pragma once
// Reading a QSO log in the ADIF tagged-text form (".adi"): length-counted
// fields <NAME:LENGTH[:TYPE]>data, records ended by <EOR>, an optional header
// ended by <EOH>. Only the fields the worked list needs are kept. The log is
// read as a stream: what is held at once is bounded by the longest field kept,
// whatever the size of the file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skeds/byte_source.h"

namespace nuv {

// The longest value of a field the reader keeps; a longer one is no field of a
// real log, and its record is left out.
inline constexpr std::size_t AdifFieldLimit = std::size_t{1} << 20;

// One QSO as the log gives it: the values as written (case and length kept;
// the call without surrounding blanks).
struct AdifQso {
  std::string call{};
  std::string gridsquare{};
  std::string vuccGrids{};  // the grid squares of a station on a corner or an edge, comma-separated
  std::string band{};
  std::string freq{};  // in MHz
  std::string propMode{};
  std::string qslRcvd{};
  std::string lotwQslRcvd{};
  std::string eqslQslRcvd{};
  int line = 0;  // where the record's first field starts, from 1
};

struct AdifLog {
  // False when no field, <EOR> or <EOH> was found anywhere: then it is some
  // other kind of file and nothing of it may be taken as QSOs.
  bool isAdif = false;
  std::vector<AdifQso> qsos;
  // Records left out: a field whose length is not a number, runs past the end
  // of the file or past AdifFieldLimit, or no usable call.
  int badRecords = 0;
  int firstBadLine = 0;  // 0 when there was none
};

// Tag names in any case; a last record without <EOR> counts when its fields
// are whole. Text before <EOH> is header when the file does not begin with "<"
// (looked for in the first AdifFieldLimit bytes); fields before an <EOH> are
// header fields and never a QSO.
AdifLog ReadAdif(const ByteSource& source);
AdifLog ReadAdif(std::string_view bytes);

// Whether any of the three confirmation fields says received: "Y", or the
// older "V" (verified) that the format asks readers to take as "Y".
bool AdifConfirmed(const AdifQso& qso);

// A call the worked list can hold: letters, digits and "/" only.
bool UsableCall(std::string_view call);

// The band of a QSO in the format's lower-case name ("2m", "70cm", "23cm"):
// its BAND field, else the band its FREQ lies in; nullopt when neither tells.
std::optional<std::string> AdifBand(const AdifQso& qso);
// Whether the format names such a band (in any case).
bool KnownBand(std::string_view band);
// The band names, from the longest wave, separated by blanks.
std::string BandNames();

// Whether the contact went by the Moon (PROP_MODE EME).
bool ByMoon(const AdifQso& qso);

}  // namespace nuv
