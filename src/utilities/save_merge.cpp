#include "utilities/save_merge.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/helpers.h"
#include "common/text.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "skeds/book_file.h"
#include "utilities/local_file_name.h"
#include "utilities/window_skeds.h"
#include "screen/file_failures.h"

namespace nuv {
namespace {

constexpr std::array<std::string_view, 7> ProgramFiles{"SCHED.NUV", "CHRON.NUV", "CONFIG.NUV", "DIR.NUV",
                                                       "INDEX.NUV", "FREQ.NUV",  "MYQSOS.NUV"};
constexpr std::size_t StationNameLength = 8;
// The listing fills four columns of ten on the rows above the name prompt.
constexpr int ListingColumns = 4;
constexpr int ListingRows = 16;
constexpr std::size_t ListedNameWidth = 9;

// The book keeps a time only for a sked with month and day; a time read from a
// hand-edited line without them is never shown or written, so it takes no part.
bool FullyDated(const SkedRecord& record) { return record.month != 0 && record.day != 0; }

void TurnRound(SkedRecord& record) {
  std::swap(record.callA, record.callB);
  std::swap(record.passA, record.passB);
}

void AppendText(std::string& key, std::string_view text) {
  // Length first, so that no two different sets of texts make the same key.
  key.push_back(static_cast<char>(text.size()));
  key.append(text);
}

// The two calls in a fixed order, so that a pair is found in either station order.
std::string PairKey(const SkedRecord& record) {
  std::string key;
  const bool turned = record.callB < record.callA;
  AppendText(key, turned ? record.callB : record.callA);
  AppendText(key, turned ? record.callA : record.callB);
  return key;
}

// Equal for two skeds of one station order exactly when SkedsIdentical holds
// for them: the pair in its fixed order with the pass marks that go with it,
// each pass mark reduced to whether it is set.
std::string IdentityKey(SkedRecord record) {
  if (record.callB < record.callA) TurnRound(record);
  if (!FullyDated(record)) record.hour = record.minute = 0;
  std::string key = PairKey(record);
  for (uint8_t part : {record.month, record.day, record.hour, record.minute}) key.push_back(static_cast<char>(part));
  AppendText(key, record.freq);
  AppendText(key, record.notes);
  key.push_back(record.passA != 0 ? 'A' : '-');
  key.push_back(record.passB != 0 ? 'B' : '-');
  return key;
}

bool PassMarksMatch(char stored, char merged) { return stored == merged || (stored != 0 && merged != 0); }

std::string StationFileLine(const SkedLine& line) {
  std::string out;
  // A comma inside a text (a call from a hand-edited index) would split the
  // line; it is written as ";", as the book writes it.
  for (std::string_view field :
       {std::string_view(line.callA), std::string_view(line.callB), std::string_view(line.month),
        std::string_view(line.day), std::string_view(line.time), std::string_view(line.freq),
        std::string_view(line.passA), std::string_view(line.passB), std::string_view(line.notes)}) {
    AppendField(out, field);
  }
  out.append(IntToText(line.stamp));
  out.push_back(',');
  return out;
}

void ShowCandidates(Console& console, const std::vector<std::string>& names) {
  const std::size_t shown = std::min<std::size_t>(names.size(), ListingColumns * ListingRows);
  for (std::size_t k = 0; k < shown; ++k) {
    const std::string& name = names[k];
    const std::string base = name.substr(0, std::min(name.find('.'), ListedNameWidth));
    ShowBoxText(console, 3 + 10 * static_cast<int>(k % ListingColumns), 2 + static_cast<int>(k / ListingColumns), base);
  }
}

// The file the operator names, asked again while there is no such file here.
std::optional<TextReader> AskMergeFile(Console& console) {
  for (;;) {
    const std::optional<std::string> answer = PromptInput(console, "Enter name of file to merge", 2, 18, 8, 0);
    if (!answer) return std::nullopt;
    if (!IsLocalFileName(*answer)) {
      NotLocalFileNotice(console);
      continue;
    }
    if (auto reader = OpenForReading(*answer + ".NUV", "MergeSkedFile")) return reader;
  }
}

}  // namespace

std::string StationFileName(std::string_view call) {
  std::string name;
  for (char c : call) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      name.push_back(c);
    else if (c == '/')
      name.push_back('-');
  }
  return name.substr(0, StationNameLength) + ".NUV";
}

bool IsProgramFile(std::string_view name, std::string_view bookName) {
  const std::string upper = UpperCase(name);
  if (upper == UpperCase(bookName)) return true;
  for (std::string_view own : ProgramFiles)
    if (upper == own) return true;
  return false;
}

bool SkedsIdentical(const SkedRecord& stored, const SkedRecord& merged) {
  // The two calls as a pair: a sked of one station with itself is not the same
  // pair as that station with another.
  const bool samePair = (stored.callA == merged.callA && stored.callB == merged.callB) ||
                        (stored.callA == merged.callB && stored.callB == merged.callA);
  const bool sameTime = !FullyDated(stored) || (stored.hour == merged.hour && stored.minute == merged.minute);
  return samePair && stored.month == merged.month && stored.day == merged.day && sameTime &&
         stored.freq == merged.freq && PassMarksMatch(stored.passA, merged.passA) &&
         PassMarksMatch(stored.passB, merged.passB) && stored.notes == merged.notes;
}

MergeOutcome MergeSkedLines(SkedStore& store, TextReader& file, Clock& clock) {
  // Walking the book, each stored sked of the pair turns the merged one to its
  // own station order before the two are compared. So every comparison is made
  // in the stored sked's order, and a sked that is added ends in the order of
  // the last stored sked of its pair. Both facts are kept in two tables, so
  // that a line costs the same however large the book is.
  const int16_t before = store.skedCount();
  std::unordered_set<std::string> held;
  std::unordered_map<std::string, Text<11>> pairOrder;  // callA of the pair's last sked
  SkedRecord record;
  for (int i = 0; i < before; ++i) {
    store.StoreGet(i, record);
    held.insert(IdentityKey(record));
    pairOrder[PairKey(record)] = record.callA;
  }
  while (!file.AtEnd()) {
    if (store.skedCount() >= StoreCapacity) {
      // The merge only appended, so cutting the count back leaves the book
      // exactly as it was before.
      store.StoreTruncate(before);
      return MergeOutcome::StoreFull;
    }
    SkedRecord merged = ParseSkedLine(file.ReadLine(SkedLineLimit), clock);
    // The book keeps no time for a sked without a full date; dropping it here
    // too lets the same line be recognised when it comes again.
    if (!FullyDated(merged)) merged.hour = merged.minute = 0;
    const std::string pair = PairKey(merged);
    if (auto order = pairOrder.find(pair); order != pairOrder.end() && order->second != merged.callA) TurnRound(merged);
    if (!held.insert(IdentityKey(merged)).second) continue;
    store.StoreAppend(merged);
    pairOrder[pair] = merged.callA;
  }
  return MergeOutcome::Merged;
}

UtilityOutcome SaveUpperWindow(const UtilityContext& context) {
  Console& console = context.console;
  if (!ConfirmDialog(console, "Save Upper Window Skeds to Disk", "Sure you want to save skeds [Y/n] ?"))
    return UtilityOutcome::Stay;
  MenuWin.ClearInside(console, console.palette().MenuBg);
  const SkedWindow& upper = context.upper;
  const int count = UpperSkedCount(upper);
  if (count == 0) {
    ConfirmDialog(console, "No Skeds to Save!", "Please press <Esc>.");
    return UtilityOutcome::Stay;
  }
  const std::string name = StationFileName(context.currentCall);
  // A call that spells one of the program's files must not replace it.
  if (IsProgramFile(name, context.settings.SkedFileName())) {
    ConfirmDialog(console, name + " is one of the program's files!", "Please press <Esc>.");
    return UtilityOutcome::Stay;
  }
  ShowBoxText(console, 10, 4, "Writing file " + name);
  const bool written = ReportIfFails(console, [&] {
    TextWriter writer = CreateAnew(name, "SaveUpperWindow");
    for (int i = 0; i < count; ++i) writer.WriteLine(StationFileLine(upper.lines[static_cast<std::size_t>(i)]));
    writer.Close();
  });
  if (written) ShowBoxText(console, 18, 7, "Done!");
  return UtilityOutcome::Stay;
}

UtilityOutcome MergeSkedFile(const UtilityContext& context) {
  Console& console = context.console;
  SkedStore& store = context.store;
  const std::string bookName = context.settings.SkedFileName();
  if (!ConfirmDialog(console, "Merge Other .NUV files", "Sure you want to merge file(s) [Y/n] ?"))
    return UtilityOutcome::Stay;
  MenuWin.ClearInside(console, console.palette().MenuBg);
  std::vector<std::string> candidates;
  for (std::string& name : ListMatching("*.NUV"))
    if (!IsProgramFile(name, bookName)) candidates.push_back(std::move(name));
  ShowCandidates(console, candidates);

  if (!candidates.empty()) {
    ShowBoxText(console, 8, 19, "Press <Esc> to Quit Merge");
    std::optional<TextReader> file = AskMergeFile(console);
    if (!file) return UtilityOutcome::Stay;
    MenuWin.ClearInside(console, console.palette().MenuBg);
    ShowBoxText(console, 10, 5, "WORKING... Please wait.");
    const MergeOutcome outcome = MergeSkedLines(store, *file, context.clock);
    file->Close();
    if (outcome == MergeOutcome::StoreFull) {
      ConfirmDialog(console, "Out of Memory!  File not Merged.", "Please press <Esc>.");
      return UtilityOutcome::Stay;
    }
  }
  ShowBoxText(console, 18, 7, "Done!");
  SaveUntilDone(console, [&] { SkedFileSave(store, bookName); });
  return UtilityOutcome::StoreChanged;
}

}  // namespace nuv
