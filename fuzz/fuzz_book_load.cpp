// Any bytes as the book: the start-up backup keeps them whole, and the first
// load, from the working copy in memory, gives the same book as a load from
// the file line by line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "fuzz_scratch.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"
#include "skeds/sked_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  static nuv::HeadlessPlatform machine;
  nuv::WriteScratchFile("VHFSCHED.NUV", data, size);
  nuv::SkedBackupResult backup = nuv::SkedFileBackup("VHFSCHED.NUV");
  if (!backup.workingCopy) std::abort();
  const std::string original(reinterpret_cast<const char*>(data), size);
  if (size > 0 && original.front() != nuv::CtrlZ && nuv::ReadWholeFile("VHFSCHED.BAK", "Fuzz") != original)
    std::abort();

  nuv::SkedStore fromMemory(machine.platform().memory), fromFile(machine.platform().memory);
  if (!fromMemory.StoreAllocate() || !fromFile.StoreAllocate()) std::abort();
  nuv::SkedFileLoad(fromMemory, "VHFSCHED.NUV", machine.platform().clock, std::move(backup.workingCopy));
  nuv::SkedFileLoad(fromFile, "VHFSCHED.NUV", machine.platform().clock);
  if (fromMemory.skedCount() != fromFile.skedCount() || fromMemory.beyondCapacity != fromFile.beyondCapacity)
    std::abort();
  nuv::SkedRecord a, b;
  for (int n = 0; n < fromFile.skedCount(); ++n) {
    fromMemory.StoreGet(n, a);
    fromFile.StoreGet(n, b);
    if (!(a == b)) std::abort();
  }
  return 0;
}
