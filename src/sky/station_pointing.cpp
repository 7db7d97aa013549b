/*
 * Turns a sked's texts and a station's coordinate texts into numbers, which MoonPointing then
 * makes into the texts to show.
 */
#include "sky/station_pointing.h"

#include "common/calendar.h"
#include "common/helpers.h"
#include "sky/locator.h"

namespace nuv {

SkedMoment SkedMomentOf(std::string_view month, std::string_view day, std::string_view time, const Date& today,
                        SkedHappened happened) {
  SkedMoment when;
  when.month = TextToInt(month);
  when.day = TextToInt(day);
  // The year has to follow the month and day, since SkedYear works from the two numbers just
  // parsed.
  when.year = SkedYear(when.month, when.day, today, happened);
  const HourMinute hourMinute = ParseHourMinute(time);
  when.hour = hourMinute.hour;
  when.minute = hourMinute.minute;
  return when;
}

PointingTexts StationPointing(std::string_view latText, std::string_view lonText, const SkedMoment& when) {
  return MoonPointing(ParseCoordinate(latText), ParseCoordinate(lonText), when.year, when.month,
                      when.day, when.hour, when.minute, 0);
}

}  // namespace nuv
