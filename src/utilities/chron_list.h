#pragma once
// The data behind the chronological view: the book without its requests, each
// sked turned so that its western station stands in column A, the marks of
// stations not worked and not in the directory, the sort by time, and the two
// reports "CHRON.NUV" and "DIRINFO.TXT". No screen here, so the whole
// preparation can be run and measured on its own.
#include <ctime>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "skeds/sked_record.h"
#include "skeds/directory.h"

namespace nuv {

inline constexpr const char* ChronFileName = "CHRON.NUV";
inline constexpr const char* DirInfoFileName = "DIRINFO.TXT";

// Nominal sizes of the working tables, for the free-memory tests made before
// each is taken; the tables themselves grow rather than drop an entry.
inline constexpr std::size_t ChronKeysBytes = 30000;       // 5000 keys
inline constexpr std::size_t DirLongitudesBytes = 47617;   // 2801 calls and longitudes
inline constexpr std::size_t WorkedCallsBytes = 36012;     // 3001 calls
inline constexpr std::size_t SkedMarksBytes = 10002;       // 5001 pairs of marks
inline constexpr std::size_t NotInDirCallsBytes = 3263;    // 251 calls

// A longitude of this or more gives no place to turn a sked by: the
// directory's NoLongitude, and any text that reads as far beyond the globe.
inline constexpr double MissingLongitude = 900;
static_assert(NoLongitude >= MissingLongitude);

// One sked of the view: the record as the view changed it, its time key and
// the marks before its two calls ("*" not worked, blank otherwise).
struct ChronSked {
  SkedRecord sked;
  double key = 0;
  char markA = ' ';
  char markB = ' ';
};

// DayNumber plus DayFraction of the sked's date and time, in the year the sked
// falls in as seen today.
double ChronKey(const SkedRecord& sked, const Date& today);

// What the view leaves out: no month, no day, a frequency of fewer than two
// characters, or a call without a digit.
bool IsChronRequest(const SkedRecord& sked);

// The book without its requests, each with its key. A request's place is taken
// by the last sked of the book, so the order is not the book's.
std::vector<ChronSked> EliminateRequests(std::vector<SkedRecord> book, const Date& today);

// Puts the western station of each sked in column A. A call the directory
// gives no longitude gets "-" appended (when there is room) and is listed once
// in the answer, in the order first met.
std::vector<std::string> OrientSkeds(std::vector<ChronSked>& skeds, const DirLongitudes& table);

// "*" before every call not in the worked list; all blanks when the list is empty.
void MarkSkeds(std::vector<ChronSked>& skeds, const std::vector<std::string>& workedCalls);

// Ascending by key, by selection: the first smallest key of the rest comes forward.
void SortByKey(std::vector<ChronSked>& skeds);

// The line of "CHRON.NUV" and of the printed list, without its line end.
std::string ChronLine(const ChronSked& sked);

// The first field of each line of "MYQSOS.NUV", cut to 11; empty without the file.
std::vector<std::string> ReadWorkedCalls();

void WriteChronFile(const std::vector<ChronSked>& skeds);
void WriteDirInfo(const std::vector<std::string>& notInDirCalls, const Date& today, const std::tm& dirModified);

}  // namespace nuv
