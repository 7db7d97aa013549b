// Any bytes as the book: the start-up backup keeps them whole, the working
// copy handed to the first load is the file as written, and that load stays
// within the store.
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
  if (nuv::ReadWholeFile("VHFSCHED.NUV", "Fuzz") != *backup.workingCopy) std::abort();

  static nuv::SkedStore store(machine.platform().memory);
  static bool allocated = store.StoreAllocate();
  if (!allocated) std::abort();
  nuv::SkedFileLoad(store, "VHFSCHED.NUV", machine.platform().clock, std::move(backup.workingCopy));
  if (store.skedCount() < 0 || store.skedCount() > nuv::StoreCapacity) std::abort();
  return 0;
}
