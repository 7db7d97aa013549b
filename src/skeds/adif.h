#pragma once
// Reading a QSO log in the ADIF tagged-text form (".adi"): length-counted
// fields <NAME:LENGTH[:TYPE]>data, records ended by <EOR>, an optional header
// ended by <EOH>. Only the fields the worked list needs are kept.
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

// One QSO as the log gives it: the values as written (case and length kept;
// the call without surrounding blanks).
struct AdifQso {
  std::string call;
  std::string gridsquare;
  std::string qslRcvd;
  std::string lotwQslRcvd;
  std::string eqslQslRcvd;
  int line = 0;  // where the record's first field starts, from 1
};

struct AdifLog {
  // False when no field, <EOR> or <EOH> was found anywhere: then it is some
  // other kind of file and nothing of it may be taken as QSOs.
  bool isAdif = false;
  std::vector<AdifQso> qsos;
  // Records left out: a field whose length is not a number or runs past the end
  // of the file, or no usable call.
  int badRecords = 0;
  int firstBadLine = 0;  // 0 when there was none
};

// Tag names in any case; a last record without <EOR> counts when its fields
// are whole. Text before <EOH> is header when the file does not begin with "<";
// fields before an <EOH> are header fields and never a QSO.
AdifLog ReadAdif(std::string_view bytes);

// Whether any of the three confirmation fields says received: "Y", or the
// older "V" (verified) that the format asks readers to take as "Y".
bool AdifConfirmed(const AdifQso& qso);

// A call the worked list can hold: letters, digits and "/" only.
bool UsableCall(std::string_view call);

}  // namespace nuv
