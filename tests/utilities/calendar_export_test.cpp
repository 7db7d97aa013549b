/*
 * Exports a two-sked book as an iCalendar text with the clock set by hand, then cuts single events
 * out of it by UID and checks their lines. The UID starts with the date, so finding an event also
 * proves which year was chosen.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"
#include "utilities/export_import.h"

namespace nuv {
namespace {

using test::CrLfLines;
using test::TempFolder;

// The text of one event, from its BEGIN to its END.
std::string EventOf(const std::string& ics, const std::string& uid) {
  // The UID stands inside its event, so the start is searched for backwards from it. An unknown
  // UID gives "", which the callers assert against.
  const std::size_t at = ics.find("UID:" + uid);
  if (at == std::string::npos) return "";
  const std::size_t begin = ics.rfind("BEGIN:VEVENT", at);
  return ics.substr(begin, ics.find("END:VEVENT", at) - begin);
}

TEST(CalendarExport, AlarmsSequenceAndTheDayOfAPassedSked) {
  TempFolder folder;
  TempFolder::WriteFile("VHFSCHED.NUV", CrLfLines({
                                            "W1QXA,DL1AB,11,01,0415,144,,,,1568783651,",
                                            "W1QXA,K2QQX,12,04,1000,432,P,,passed,1568783651,",
                                        }));
  HeadlessPlatform machine;
  // From this day 4 December lies 188 days back and 177 ahead, so the nearest date alone would
  // give 2027; the "passed" note is what makes it 2026. 1 November is 144 days ahead against 221
  // back.
  machine.today = {2027, 6, 10};  // half a year after the passed sked
  std::ostringstream out, err;
  ExportOptions options;
  options.alarmMinutes = 90;
  ASSERT_EQ(ExportIcs(options, machine, machine, out, err), 0) << err.str();
  const std::string ics = out.str();

  // Passed: last December's, not the coming one; one not passed is the nearest, next November's.
  const std::string passed = EventOf(ics, "20261204T100000Z-W1QXA-K2QQX@nuv");
  ASSERT_FALSE(passed.empty()) << ics;
  const std::string coming = EventOf(ics, "20271101T041500Z-W1QXA-DL1AB@nuv");
  ASSERT_FALSE(coming.empty()) << ics;
  for (const std::string& event : {passed, coming}) {
    EXPECT_NE(event.find("BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT1H30M\r\n"), std::string::npos) << event;
    // 1568783651 packs 2026-12-01 23:41:06 UT, 849483666 seconds after 2000.
    EXPECT_NE(event.find("LAST-MODIFIED:20261201T234106Z\r\n"), std::string::npos) << event;
    EXPECT_NE(event.find("SEQUENCE:849483666\r\n"), std::string::npos) << event;
  }
  // The export adds to the stream, so the first calendar with its alarms has to go before VALARM
  // is searched for.
  out.str("");
  ASSERT_EQ(ExportIcs({}, machine, machine, out, err), 0);
  EXPECT_EQ(out.str().find("VALARM"), std::string::npos) << "no alarm unless asked";
  options.alarmMinutes = -1;
  EXPECT_EQ(ExportIcs(options, machine, machine, out, err), 1);
  EXPECT_NE(err.str().find("--alarm"), std::string::npos);
}

}  // namespace
}  // namespace nuv
