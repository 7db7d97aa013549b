// Any "STATION.CFG" must load into a call that is a call (or none), alarm
// minutes and rotator settings within their bounds, and what loaded must save
// and load back unchanged.
#include <cstdint>
#include <cstdlib>

#include "skeds/rotator_settings.h"
#include "skeds/station_file.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nuv::EnterScratchFolder();
  nuv::WriteScratchFile("STATION.CFG", data, size);
  const nuv::StationFile station = nuv::StationFile::Load();
  const std::string call = station.OwnCall();
  if (!call.empty() && nuv::OwnCallFrom(call) != call) std::abort();
  if (station.RemindMinutes() < 0 || station.RemindMinutes() > nuv::MaxRemindMinutes) std::abort();
  const nuv::RotatorSettings rotator = nuv::RotatorSettingsOf(station);
  const nuv::TrackingLimits& limits = rotator.limits;
  if (rotator.address.host.empty() || rotator.address.port < 1 || rotator.address.port > 65535) std::abort();
  if (!(limits.step >= nuv::SmallestStep && limits.step <= nuv::LargestStep)) std::abort();
  if (!(limits.azimuth.low < limits.azimuth.high) || !(limits.elevation.low < limits.elevation.high)) std::abort();
  if (rotator.leadMinutes < 0 || rotator.leadMinutes > nuv::LongestLead) std::abort();
  station.Save();
  if (!(nuv::StationFile::Load() == station)) std::abort();
  return 0;
}
