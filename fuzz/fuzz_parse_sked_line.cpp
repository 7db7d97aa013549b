// Any line, and any whole book, must parse into bounded records and load
// without writing past the store; a loaded book must save and load back to
// the same number of skeds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../tests/support/display_form.h"
#include "common/helpers.h"
#include "fuzz_scratch.h"
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  static nuv::HeadlessPlatform machine;
  std::string bytes(reinterpret_cast<const char*>(data), size);

  nuv::SkedRecord record = nuv::ParseSkedLine(bytes, machine);
  if (record.callA.size() > 11 || record.callB.size() > 11 || record.freq.size() > 4 || record.notes.size() > 25)
    std::abort();
  if (nuv::FormatSkedLine(record) != nuv::test::JoinedDisplayForm(record)) std::abort();
  // The fields split as the plain comma-field rule takes them, one after another.
  std::string rest = bytes.substr(0, nuv::SkedLineLimit);
  std::string field[10];
  for (std::string& f : field) f = nuv::NextField(rest);
  const auto first = [](const std::string& f) { return f.empty() ? char{0} : f[0]; };
  if (record.callA != nuv::Text<11>(field[0]) || record.callB != nuv::Text<11>(field[1]) ||
      record.freq != nuv::Text<4>(field[5]) || record.passA != first(field[6]) || record.passB != first(field[7]))
    std::abort();

  nuv::WriteScratchFile("VHFSCHED.NUV", data, size);
  static nuv::SkedStore store(machine);
  static bool allocated = store.StoreAllocate();
  if (!allocated) std::abort();
  nuv::SkedLoadResult loaded = nuv::SkedFileLoad(store, "VHFSCHED.NUV", machine);
  if (!loaded || store.skedCount() < 0 || store.skedCount() > nuv::StoreCapacity) std::abort();
  int count = store.skedCount();
  nuv::SkedFileSave(store, "VHFSCHED.NUV");
  nuv::SkedFileLoad(store, "VHFSCHED.NUV", machine);
  if (store.skedCount() != count) std::abort();
  return 0;
}
