#include "utilities/dir_sort.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "common/text.h"
#include "platform/files.h"
#include "screen/dialogs.h"
#include "screen/frames.h"
#include "common/real_text.h"
#include "skeds/book_file.h"
#include "skeds/directory.h"
#include "screen/file_failures.h"

namespace nuv {
namespace {

// Reads the directory into the line store; nullopt when it does not open.
std::optional<std::vector<std::string>> ReadDirectory(LineStore& lines) {
  std::optional<TextReader> reader = OpenForReading(DirFile, "SortDirectory");
  if (!reader) return std::nullopt;
  std::vector<std::string> keys;
  while (!reader->AtEnd()) {
    std::string line = reader->ReadLine(LineStore::LineWidth);
    lines.LinePut(static_cast<int>(keys.size()), line);
    keys.push_back(DirSortKey(line));
  }
  reader->Close();
  return keys;
}

void WriteDirectory(const LineStore& lines, int count) {
  MakeBackup(DirFile, DirBackup, "SortDirectory");
  TextWriter out = CreateAnew(DirFile, "SortDirectory");
  for (int n = 0; n < count; ++n) {
    std::string line = lines.LineGet(n);
    if (!DirLineIsBlank(line)) out.WriteLine(line);
  }
  out.Close();
}

}  // namespace

std::string DirSortKey(const std::string& line) { return Text<11>(DirLineCall(line)).str(); }

void ExchangeSortLines(LineStore& lines, std::vector<std::string>& keys, const std::function<void(int percent)>& progress) {
  // The exchanges are made on the ranks of the keys (equal keys, equal ranks)
  // and on line numbers only; lines and keys are put in their final places
  // once at the end, in the order the exchanges give.
  const std::size_t count = keys.size();
  std::vector<int> order(count);
  for (std::size_t n = 0; n < count; ++n) order[n] = static_cast<int>(n);
  std::vector<int> byKey = order;
  std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
  std::vector<int> rank(count);
  for (std::size_t n = 0, r = 0; n < count; ++n) {
    if (n > 0 && keys[static_cast<std::size_t>(byKey[n - 1])] < keys[static_cast<std::size_t>(byKey[n])]) ++r;
    rank[static_cast<std::size_t>(byKey[n])] = static_cast<int>(r);
  }

  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (rank[j] < rank[i]) {
        std::swap(rank[i], rank[j]);
        std::swap(order[i], order[j]);
      }
    }
    // A single line is sorted as soon as it is read.
    progress(count == 1 ? 100 : static_cast<int>(i * 100 / (count - 1)));
  }

  std::vector<std::string> oldLines;
  oldLines.reserve(count);
  for (std::size_t n = 0; n < count; ++n) oldLines.push_back(lines.LineGet(static_cast<int>(n)));
  std::vector<std::string> oldKeys = std::move(keys);
  keys.clear();
  for (std::size_t n = 0; n < count; ++n) {
    const auto from = static_cast<std::size_t>(order[n]);
    lines.LinePut(static_cast<int>(n), oldLines[from]);
    keys.push_back(std::move(oldKeys[from]));
  }
}

UtilityOutcome SortDirectory(const UtilityContext& context) {
  Console& console = context.console;
  if (ConfirmDialog(console, "Alphabetically Sort the DIR.NUV File", "Sure you want to sort the directory [Y/n] ?")) {
    MenuWin.ClearInside(console, console.palette().MenuBg);
    ShowBoxText(console, 9, 4, "Sorting...    Please Wait.");
    // The skeds make room for the lines; the book file holds every committed change.
    context.store.StoreRelease();
    LineStore lines;
    if (std::optional<std::vector<std::string>> keys = ReadDirectory(lines)) {
      int shownPercent = -1;
      ExchangeSortLines(lines, *keys, [&](int percent) {
        ShowBoxText(console, 9, 7, "Progress  : " + IntToText(percent) + "% Complete.");
        if (percent != shownPercent) {
          shownPercent = percent;
          context.display.Show();
        }
      });
      SaveUntilDone(console, [&] { WriteDirectory(lines, static_cast<int>(keys->size())); });
      // The cached line numbers must follow the new file, or the directory
      // editor would save a station over another station's line.
      if (context.directory.cacheInUse()) context.directory.DirCacheLoad();
    } else {
      ConfirmDialog(console, "Could not read DIR.NUV!", "Pleas press <Esc>.");
    }
    lines.LineRelease();
    if (!context.store.StoreAllocate()) CodedStop(502);
    // A book that is not there is an empty one; the work cycle that follows asks about it.
    SkedFileLoad(context.store, context.settings.SkedFileName(), context.clock);
  }
  return UtilityOutcome::StoreChanged | UtilityOutcome::DirectoryChanged | UtilityOutcome::Reload;
}

}  // namespace nuv
