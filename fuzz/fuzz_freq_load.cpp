// Any "FREQ.NUV" must load into bounded entries; a store must leave the list
// in ascending order of frequency texts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "skeds/freq_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  nuv::WriteScratchFile("FREQ.NUV", data, size);
  nuv::FreqList list;
  if (!list.FreqLoad() || !list.Loaded()) std::abort();
  for (int p = 1; p <= list.Count(); ++p)
    if (list.FreqAt(p).call.size() > 11 || list.FreqAt(p).frequency.size() > 4) std::abort();
  // An input shorter than 11 bytes is the call as a whole, and an empty one gives an empty call.
  std::string call = bytes.substr(0, 11);
  nuv::FreqFound found = list.FreqFind(call);
  // The position has to come from FreqFind on the same call. The frequency is up to four bytes
  // from the middle, and an odd size sets the last argument.
  list.FreqStore(found.position, call, bytes.substr(size / 2, 4), size % 2 == 1);
  // The order is that of text, not of numbers: "1296" comes before "144".
  for (int p = 2; p <= list.Count(); ++p)
    if (list.FreqAt(p).frequency < list.FreqAt(p - 1).frequency) std::abort();
  nuv::LineFrequencies both = list.FreqOfLine(call, call);
  if (!(both.freqA == both.freqB)) std::abort();
  list.FreqSave();
  return 0;
}
