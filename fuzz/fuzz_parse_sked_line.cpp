// Any line, and any whole book, must parse into bounded records and load
// without writing past the store; a loaded book must save and load back to
// the same number of skeds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/helpers.h"
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"

namespace {

// The readers work in the current folder: one private folder for the run,
// removed when the run ends.
std::string scratchFolder;

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder, ignored);
}

void EnterScratchFolder() {
  if (!scratchFolder.empty()) return;
  char pattern[] = "/tmp/nuv-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  scratchFolder = pattern;
  std::atexit(RemoveScratchFolder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchFolder();
  static nuv::HeadlessPlatform machine;
  std::string bytes(reinterpret_cast<const char*>(data), size);

  nuv::SkedRecord record = nuv::ParseSkedLine(bytes, machine);
  if (record.callA.size() > 11 || record.callB.size() > 11 || record.freq.size() > 4 || record.notes.size() > 25)
    std::abort();
  // The file line is the display form joined with commas.
  nuv::SkedLine line = nuv::RecordToLine(record, 0);
  std::string joined;
  for (std::string_view field : {std::string_view(line.callA), std::string_view(line.callB),
                                 std::string_view(line.month), std::string_view(line.day), std::string_view(line.time),
                                 std::string_view(line.freq), std::string_view(line.passA), std::string_view(line.passB),
                                 std::string_view(line.notes)})
    joined.append(field).append(",");
  joined += nuv::IntToText(line.stamp) + ",";
  if (nuv::FormatSkedLine(record) != joined) std::abort();

  { std::ofstream("VHFSCHED.NUV", std::ios::binary | std::ios::trunc) << bytes; }
  static nuv::SkedStore store(machine);
  static bool allocated = store.StoreAllocate();
  if (!allocated) std::abort();
  nuv::SkedLoadResult loaded = nuv::SkedFileLoad(store, "VHFSCHED.NUV", machine);
  if (!loaded || store.skedCount < 0 || store.skedCount > nuv::StoreCapacity) std::abort();
  int count = store.skedCount;
  nuv::SkedFileSave(store, "VHFSCHED.NUV");
  nuv::SkedFileLoad(store, "VHFSCHED.NUV", machine);
  if (store.skedCount != count) std::abort();
  return 0;
}
