// Any "STATION.CFG" must load into a call that is a call (or none) and alarm
// minutes within their bounds, and what loaded must save and load back unchanged.
#include <cstdint>
#include <cstdlib>

#include "skeds/station_file.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  nuv::WriteScratchFile("STATION.CFG", data, size);
  const nuv::StationFile station = nuv::StationFile::Load();
  const std::string call = station.OwnCall();
  if (!call.empty() && nuv::OwnCallFrom(call) != call) std::abort();
  if (station.RemindMinutes() < 0 || station.RemindMinutes() > nuv::MaxRemindMinutes) std::abort();
  station.Save();
  if (!(nuv::StationFile::Load() == station)) std::abort();
  return 0;
}
