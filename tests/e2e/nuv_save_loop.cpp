// Saves the book of the current folder over and over, the first sked's notes
// flipping between "A" and "B", until it is killed: the end-to-end kill test
// checks that every kill leaves the book whole under its name.
#include "platform/headless/headless_platform.h"
#include "skeds/book_file.h"
#include "skeds/sked_store.h"

int main() {
  nuv::HeadlessPlatform machine;
  nuv::SkedStore store(machine);
  if (!store.StoreAllocate() || !nuv::SkedFileLoad(store, "VHFSCHED.NUV", machine) || store.skedCount() == 0) return 1;
  nuv::SkedRecord first;
  for (bool a = true;; a = !a) {
    store.StoreGet(0, first);
    first.notes = a ? "A" : "B";
    store.StorePut(0, first);
    nuv::SkedFileSave(store, "VHFSCHED.NUV");
  }
}
