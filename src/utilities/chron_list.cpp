/*
 * Prepares a book of skeds for a view in time order and writes the two reports. EliminateRequests
 * comes first, because it builds the entries and gives them the keys that SortByKey compares.
 * OrientSkeds then turns the entries in place and answers the calls that WriteDirInfo lists.
 * MarkSkeds has to follow OrientSkeds, since turning a sked swaps its calls but not the marks
 * beside them. WriteChronFile writes the entries in the order it finds them, so sorting must be
 * done by then. The steps share no state beyond the vector passed along.
 */
#include "utilities/chron_list.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/helpers.h"
#include "platform/files.h"
#include "common/real_text.h"
#include "skeds/worked_list.h"
#include "sky/moon.h"

namespace nuv {
namespace {

constexpr std::size_t WorkedLineLimit = 40;

bool HasDigit(std::string_view call) {
  for (char c : call)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// The longitude of the first directory line of each call; a linear search
// from the top would find the same one.
class LongitudeFinder {
 public:
  explicit LongitudeFinder(const DirLongitudes& table) {
    first_.reserve(table.entries.size());
    // emplace leaves a call that is already present alone, which is what makes the first of
    // several directory lines count.
    for (const DirLongitude& station : table.entries) first_.emplace(station.call.str(), station.longitude);
  }

  // NoLongitude for a call that is not there or has none.
  double Find(const std::string& call) const {
    auto found = first_.find(call);
    return found == first_.end() ? NoLongitude : found->second;
  }

 private:
  std::unordered_map<std::string, double> first_;
};

class NotInDirList {
 public:
  void Add(const std::string& call) {
    // The set tells whether a call is new, and the vector keeps the order of first meeting, which
    // the set would lose.
    if (seen_.insert(call).second) calls_.push_back(call);
  }
  std::vector<std::string> Take() { return std::move(calls_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> calls_;
};

// The longitude of one call of the sked; a call without one is marked with
// "-" in the sked and listed.
double Longitude(SkedRecord& sked, const std::string& call, const LongitudeFinder& finder, NotInDirList& notInDir) {
  double longitude = finder.Find(call);
  // Just the sentinel marks and lists a call. A directory longitude of, say, 950 passes here
  // unmarked, though OrientSkeds still treats it as no place because it tests against
  // MissingLongitude.
  if (longitude == NoLongitude) {
    if (call == sked.callA.str()) sked.callA = call + "-";
    else sked.callB = call + "-";
    notInDir.Add(call);
  }
  return longitude;
}

// West is positive; Greenwich itself counts with the west.
bool IsWest(double longitude) { return longitude >= 0; }

// True when B lies west of A by the shorter way round. On the same side the larger value is
// further west: A at 75 and B at 120 are exchanged. On opposite sides the sum of the sizes
// decides: A at -10 and B at 75 give 85, so B goes first; A at 120 and B at -140 give 260, so B,
// reached westward over the 180 degree meridian, goes first too. At exactly 180 neither way is
// shorter and the sked stays as it is.
bool WantsExchange(double a, double b) {
  if (IsWest(a) == IsWest(b)) return b > a;
  double sum = std::fabs(a) + std::fabs(b);
  if (sum < 180) return b > a;
  if (sum > 180) return b < a;  // the shorter way between them crosses the 180 degree meridian
  return false;
}

// The passes belong to their stations and must move along with the calls.
void Exchange(SkedRecord& sked) {
  std::swap(sked.callA, sked.callB);
  std::swap(sked.passA, sked.passB);
}

}  // namespace

double ChronKey(const SkedRecord& sked, const Date& today) {
  const int year = SkedYear(sked.month, sked.day, today, HappenedOf(sked));
  return DayNumber(year, sked.month, sked.day) + DayFraction(sked.hour, sked.minute, 0);
}

bool IsChronRequest(const SkedRecord& sked) {
  return sked.month == 0 || sked.day == 0 || sked.freq.size() < 2 || !HasDigit(sked.callA) || !HasDigit(sked.callB);
}

std::vector<ChronSked> EliminateRequests(std::vector<SkedRecord> book, const Date& today) {
  std::vector<ChronSked> skeds;
  skeds.reserve(book.size());
  for (SkedRecord& sked : book) skeds.push_back({std::move(sked), 0, ' ', ' '});
  std::size_t count = skeds.size();
  std::size_t i = 0;
  // Removes requests without shifting the rest. After a removal i stays put, because the sked
  // moved into the gap has not been tested yet. A book of A, request, C, D becomes A, D, C.
  while (i < count) {
    skeds[i].key = ChronKey(skeds[i].sked, today);
    if (IsChronRequest(skeds[i].sked)) {
      // The last sked takes the request's place and is examined in turn.
      if (i != count - 1) skeds[i] = std::move(skeds[count - 1]);
      --count;
    } else {
      ++i;
    }
  }
  skeds.resize(count);
  return skeds;
}

std::vector<std::string> OrientSkeds(std::vector<ChronSked>& skeds, const DirLongitudes& table) {
  LongitudeFinder finder(table);
  NotInDirList notInDir;
  for (ChronSked& entry : skeds) {
    SkedRecord& sked = entry.sked;
    // Copies, because Longitude may rewrite the sked's call fields and still needs the plain call
    // for the list.
    const std::string callA = sked.callA.str();
    const std::string callB = sked.callB.str();
    double a = Longitude(sked, callA, finder, notInDir);
    if (a >= MissingLongitude) {
      // Without A's place the other station goes first; B is not looked up.
      Exchange(sked);
      continue;
    }
    double b = Longitude(sked, callB, finder, notInDir);
    if (b >= MissingLongitude) continue;
    if (WantsExchange(a, b)) Exchange(sked);
  }
  return notInDir.Take();
}

void MarkSkeds(std::vector<ChronSked>& skeds, const std::vector<std::string>& workedCalls) {
  // Without this case an empty worked list would put "*" before all calls.
  if (workedCalls.empty()) {
    for (ChronSked& entry : skeds) entry.markA = entry.markB = ' ';
    return;
  }
  const std::unordered_set<std::string> worked(workedCalls.begin(), workedCalls.end());
  for (ChronSked& entry : skeds) {
    entry.markA = worked.count(entry.sked.callA.str()) != 0 ? ' ' : '*';
    entry.markB = worked.count(entry.sked.callB.str()) != 0 ? ' ' : '*';
  }
}

void SortByKey(std::vector<ChronSked>& skeds) {
  // The keys side by side, so the quadratic search runs over a plain array.
  std::vector<double> keys;
  keys.reserve(skeds.size());
  for (const ChronSked& entry : skeds) keys.push_back(entry.key);
  const std::size_t count = keys.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t smallest = i;
    double least = keys[i];
    for (std::size_t j = i + 1; j < count; ++j) {
      // The strict comparison picks the first of equal keys, yet the swaps can still reorder
      // equals: keys 2, 2, 1 become 1, 2, 2 with the two entries of key 2 changed round.
      if (keys[j] < least) {
        least = keys[j];
        smallest = j;
      }
    }
    if (smallest != i) {
      // Both arrays are swapped alike, so that keys[i] goes on describing skeds[i].
      std::swap(keys[i], keys[smallest]);
      std::swap(skeds[i], skeds[smallest]);
    }
  }
}

// The marks and padded columns take 52 characters, 26 of them for the two marks and calls, so the
// notes start at the 53rd as long as no field is wider than its column.
std::string ChronLine(const ChronSked& entry) {
  const SkedLine line = RecordToLine(entry.sked, -1);
  std::string text;
  text += std::string(1, entry.markA);
  text += PadRight(line.callA, ' ', 12);
  text += std::string(1, entry.markB);
  text += PadRight(line.callB, ' ', 12);
  text += PadRight(line.month, ' ', 4);
  text += PadRight(line.day, ' ', 4);
  text += PadRight(line.time, ' ', 6);
  text += PadRight(line.freq, ' ', 6);
  text += PadRight(line.passA, ' ', 3);
  text += PadRight(line.passB, ' ', 3);
  text += line.notes.str();
  return text;
}

std::vector<std::string> ReadWorkedCalls() {
  std::vector<std::string> calls;
  ReadWorkedLines("ChronView", WorkedLineLimit,
                  [&](std::string& line) { calls.push_back(Text<11>(NextField(line)).str()); });
  return calls;
}

void WriteChronFile(const std::vector<ChronSked>& skeds) {
  TextWriter out = CreateAnew(ChronFileName, "ChronView");
  for (const ChronSked& entry : skeds) out.WriteLine(ChronLine(entry));
  out.Close();
}

void WriteDirInfo(const std::vector<std::string>& notInDirCalls, const Date& today, const std::tm& dirModified) {
  TextWriter out = CreateAnew(DirInfoFileName, "ChronView");
  out.WriteLine("DIR.NUV INFORMATION FROM THE LAST ZAVAROD RUN");
  out.WriteLine("");
  out.WriteLine("ZAVAROD was executed on... " + DateText(1, today));
  // std::tm counts months from 0 and years from 1900, so a tm_mon of 0 prints as 01 and a tm_year
  // of 99 as 1999.
  out.WriteLine("DIR.NUV was dated......... " + TwoDigits(dirModified.tm_mon + 1) + "-" +
                TwoDigits(dirModified.tm_mday) + "-" + PadLeft(IntToText(dirModified.tm_year + 1900), '0', 4));
  out.WriteLine("");
  out.WriteLine("The following \"stations\" had schedules but");
  out.WriteLine("could not be found in DIR.NUV...");
  out.WriteLine("");
  for (const std::string& call : notInDirCalls) out.WriteLine(call);
  out.Close();
}

}  // namespace nuv
