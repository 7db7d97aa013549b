// Any bytes as a CALL3.TXT list: the reader never fails and hands out only
// stations the directory can hold; merging them keeps every directory line,
// a second merge changes nothing, and the directory's list read back gives
// each station at its locator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "skeds/adif.h"
#include "skeds/call3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace nuv;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Call3List list = ReadCall3(bytes);
  for (const Call3Station& station : list.stations)
    if (!UsableCall(station.call) || station.call.size() > 11 || !Call3Locator(station.locator)) std::abort();

  // The same bytes, cut at line ends, stand in for the directory already there.
  std::vector<std::string> directory;
  std::string_view rest = bytes.substr(0, 512);
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    directory.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  const bool update = size % 2 == 1;
  const Call3Merge merge = MergeCall3(directory, list.stations, update);
  if (merge.lines.size() != directory.size() + static_cast<std::size_t>(merge.added)) std::abort();
  if (!update)
    for (std::size_t i = 0; i < directory.size(); ++i)
      if (merge.lines[i] != directory[i]) std::abort();
  if (MergeCall3(merge.lines, list.stations, update).changed()) std::abort();

  std::vector<std::string> leftOut;
  const std::vector<std::string> lines = Call3Lines(merge.lines, {"header"}, false, leftOut);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const Call3List back = ReadCall3(text);
  if (!back.refused.empty() || back.stations.size() + 1 != lines.size()) std::abort();
  return 0;
}
