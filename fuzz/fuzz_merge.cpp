// A merged file comes from another station: any bytes must merge without a
// crash, leave every sked already in the book exactly as it was, and a second
// merge of the same file must add nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"
#include "skeds/sked_store.h"
#include "utilities/save_merge.h"

namespace {

std::vector<std::string> Book(const nuv::SkedStore& store) {
  std::vector<std::string> lines;
  for (int n = 0; n < store.skedCount(); ++n) {
    nuv::SkedRecord record;
    store.StoreGet(n, record);
    lines.push_back(nuv::FormatSkedLine(record));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  static nuv::HeadlessPlatform machine;
  nuv::SkedStore store(machine.platform().memory);
  if (!store.StoreAllocate()) std::abort();
  const char* stored[] = {"W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,", "K2QQX,DL9QXA,01,05,0800,432,,,,1570075764,",
                          "SM9QXB,W1QXA,,,,,,,,1570075764,"};
  for (const char* line : stored) store.StoreAppend(nuv::ParseSkedLine(line, machine.platform().clock));
  const std::vector<std::string> before = Book(store);

  nuv::WriteScratchFile("OTHER.NUV", data, size);
  auto merge = [&] {
    auto file = nuv::OpenForReading("OTHER.NUV", "Fuzz");
    if (!file) std::abort();
    return nuv::MergeSkedLines(store, *file, machine.platform().clock);
  };
  if (merge() == nuv::MergeOutcome::StoreFull) return 0;
  std::vector<std::string> after = Book(store);
  if (after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin())) std::abort();
  if (merge() != nuv::MergeOutcome::Merged || store.skedCount() != static_cast<int>(after.size())) std::abort();
  return 0;
}
