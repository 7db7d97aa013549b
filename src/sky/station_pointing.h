#pragma once
// The Moon as a directory station sees it at the time of a sked.
#include <string_view>

#include "platform/devices.h"
#include "sky/moon.h"

namespace nuv {

// A sked's date and time as numbers, in the year `SkedYear` gives it.
struct SkedMoment {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// From a sked's month, day and time texts (hour: the time's first two
// characters, minute: the next two); unreadable parts count as 0.
SkedMoment SkedMomentOf(std::string_view month, std::string_view day, std::string_view time, const Date& today,
                        SkedHappened happened);

// Azimuth, elevation and polarisation angle texts at the station's coordinates.
// The station by the coordinate texts of its directory entry.
PointingTexts StationPointing(std::string_view latText, std::string_view lonText, const SkedMoment& when);

}  // namespace nuv
