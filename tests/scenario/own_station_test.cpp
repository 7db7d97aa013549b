/*
 * Runs the whole program headless with an own station set and checks three things: the settings
 * kept in STATION.CFG, the line naming its next sked, and the alarms before and at a sked's time.
 * Each fixture test writes the sked book and queues keys by clock time, then calls Run, which
 * plays them while the clock moves on. Afterwards it reads what the machine recorded: the pictures
 * shown, the tones, the desktop notices and the number of waits. Files, settings and keys must be
 * in place before Run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/key_names.h"
#include "common/helpers.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace nuv::test {
namespace {

// The first form searches the screen as the run left it, the second one recorded picture, which
// may hold a box long since closed.
bool Shows(const Scenario& s, const std::string& text) { return s.Screen().find(text) != std::string::npos; }
bool Shows(const VideoMemory& screen, const std::string& text) {
  return ScreenDump(screen).find(text) != std::string::npos;
}

TEST(OwnStation, TheCommandLineChoiceIsRememberedAndNamedInTheFarewell) {
  {
    Scenario s;
    s.Type("n");
    ASSERT_EQ(s.Run(), 0);
    EXPECT_FALSE(FileExists("STATION.CFG")) << "nothing chosen, nothing written";
    EXPECT_FALSE(Shows(s, "Own station"));
  }
  Scenario s;
  Scenario::WriteLines("STATION.CFG", {"ROTATOR=localhost:4533", "CALL=K2QQX"});
  s.station.ownCall = "w1qxa";
  s.station.remindMinutes = 10;
  s.Type("n");
  ASSERT_EQ(s.Run(), 0);
  // The old CALL gives way in its own place to the new one, in capitals; the ROTATOR line stays,
  // and the missing REMIND goes to the end.
  EXPECT_EQ(Scenario::ReadFile("STATION.CFG"), "ROTATOR=localhost:4533\r\nCALL=W1QXA\r\nREMIND=10\r\n");
  EXPECT_TRUE(Shows(s, "Own station W1QXA")) << s.Screen();
}

// The headless clock starts on 21 December 2026 at 14:35:41 and runs with the
// program's waits; W1QXA's sked with K2QQX is at 15:00.
struct OwnSkeds : ::testing::Test {
  Scenario s;
  OwnSkeds() {
    s.machine.clockRuns = true;
    s.machine.recordShows = true;
    s.station.ownCall = "W1QXA";
  }
  // Milliseconds from the clock's start: 14:55:30 is 1189 s after 14:35:41, so 1189000. The moment
  // must not lie before the start, as the difference is made unsigned.
  static uint64_t Elapsed(int hour, int minute, int second = 0) {
    return static_cast<uint64_t>((hour * 3600 + minute * 60 + second) - (14 * 3600 + 35 * 60 + 41)) * 1000;
  }
  // Keys typed at a moment of the clock.
  void TypeAt(int hour, int minute, int second, std::string_view script) {
    // The keys of one script share one moment and keep their order.
    for (const KeyPress& key : ParseKeyScript(script))
      s.machine.laterKeys.push_back({Elapsed(hour, minute, second), key});
  }
  // The screens shown that hold the alarm box, counted once per opening.
  int AlarmBoxesOpened() const {
    // Only a change from no box to box counts: pictures without, with, with, without, with give 2.
    int opened = 0;
    bool open = false;
    for (const VideoMemory& screen : s.machine.shownScreens) {
      const bool now = Shows(screen, "Sked Alarm");
      if (now && !open) ++opened;
      open = now;
    }
    return opened;
  }
};

TEST_F(OwnSkeds, TheNextSkedLineFollowsTheClockMinuteByMinute) {
  // The own call stands first in one sked and second in others, and the other call is shown. The
  // 1450 sked comes soonest but is between other stations, so it must be passed over.
  Scenario::WriteLines("VHFSCHED.NUV", {"W1QXA,K2QQX,12,21,1500,144,,,,1570075764,",
                                        "K2QQX,W1QXA,12,21,1800,432,P,,passed,1570075764,",
                                        "DL1AB,W1QXA,12,21,1705,1296,,,,1570075764,",
                                        "DL1AB,K2QQX,12,21,1450,144,,,not ours,1570075764,"});
  s.station.remindMinutes = 0;  // no alarm boxes in the way
  TypeAt(14, 48, 30, "<F1>");  // help has the screen: its wait stays plain
  TypeAt(14, 52, 10, "<Esc>");
  TypeAt(15, 6, 0, "x");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  std::vector<std::string> lines;
  for (const VideoMemory& screen : s.machine.shownScreens) {
    const std::string row = ScreenText(screen, 1, 1, 55);
    // Repeated pictures of the same minute collapse into one entry, and pictures without the line
    // are left out.
    if (row.rfind(" Next", 0) == 0 && (lines.empty() || lines.back() != row)) lines.push_back(row);
  }
  ASSERT_GE(lines.size(), 20u) << testing::PrintToString(lines);
  auto line = [](const std::string& text) { return PadRight(" Next " + text, ' ', 55); };
  // At 14:35:41 only 24 min 19 s remain, yet 25 is shown: a minute begun counts whole.
  EXPECT_EQ(lines.front(), line("1500 K2QQX 144 in 25 min"));
  EXPECT_EQ(lines[1], line("1500 K2QQX 144 in 24 min"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), line("1500 K2QQX 144 in 1 min")), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), line("1500 K2QQX 144 now")), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), line("1705 DL1AB 1296 in 2 h 00 min")), lines.end());
  EXPECT_EQ(lines.back(), line("1705 DL1AB 1296 in 1 h 59 min"));
  EXPECT_TRUE(std::any_of(s.machine.shownScreens.begin(), s.machine.shownScreens.end(), [](const VideoMemory& v) {
    return Shows(v, "Own station..W1QXA: its next sked on the top row");
  })) << "the help names the own station";
  // Once a minute: no picture between the minutes but the one help sends.
  EXPECT_LT(s.machine.keyWaits, 40);
}

const std::vector<std::string> OneSkedAt1500{"W1QXA,K2QQX,12,21,1500,144,,,,1570075764,"};

// The reminder time is not set here, so the five minutes are the default.
TEST_F(OwnSkeds, AlarmsFiveMinutesBeforeAndAtTheTimeOnceEach) {
  Scenario::WriteLines("VHFSCHED.NUV", OneSkedAt1500);
  TypeAt(14, 55, 30, "<Esc>");
  TypeAt(14, 58, 0, "<Esc>");  // no box to close: a key at the prompt like any other
  TypeAt(15, 0, 20, "<Esc>");
  TypeAt(15, 3, 0, "x");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(AlarmBoxesOpened(), 2);
  EXPECT_EQ(s.machine.tones.size(), 2u) << "the bell once per alarm";
  EXPECT_EQ(s.machine.desktopNotices,
            (std::vector<std::string>{"Sked in 5 min|K2QQX on 144 at 1500 UT", "Sked now|K2QQX on 144 at 1500 UT"}));
  EXPECT_FALSE(Shows(s, "Sked Alarm"));
  // Both texts must stand in the same picture, so the sked and its time left are known to be shown
  // together.
  auto shown = [this](const std::string& a, const std::string& b) {
    return std::any_of(s.machine.shownScreens.begin(), s.machine.shownScreens.end(),
                       [&](const VideoMemory& v) { return Shows(v, a) && Shows(v, b); });
  };
  EXPECT_TRUE(shown("Sked with K2QQX on 144 at 1500 UT", "It begins in 5 min."));
  EXPECT_TRUE(shown("Sked with K2QQX on 144 at 1500 UT", "It is time now."));
}

TEST_F(OwnSkeds, AnAlarmDueInTheUtilitiesMenuComesWhenItCloses) {
  Scenario::WriteLines("VHFSCHED.NUV", OneSkedAt1500);
  TypeAt(14, 54, 0, "<F10>");
  TypeAt(14, 57, 0, "<Esc>");
  TypeAt(14, 58, 0, "<Esc>");
  TypeAt(14, 59, 0, "x");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(AlarmBoxesOpened(), 1);
  // The alarm falls due at 14:55 with the menu open from 14:54 to 14:57. No picture may hold both,
  // and the run ends before the second alarm at 15:00.
  bool menuSeen = false;
  for (const VideoMemory& screen : s.machine.shownScreens) {
    const bool menu = Shows(screen, "Utilities");
    menuSeen = menuSeen || menu;
    EXPECT_FALSE(menu && Shows(screen, "Sked Alarm")) << ScreenDump(screen);
    if (Shows(screen, "Sked Alarm")) {
      EXPECT_TRUE(menuSeen) << "the alarm comes after the menu";
    }
  }
  EXPECT_TRUE(menuSeen);
}

TEST_F(OwnSkeds, KeysTypedBeforeTheAlarmAreKept) {
  Scenario::WriteLines("VHFSCHED.NUV", OneSkedAt1500);
  TypeAt(14, 55, 0, "K2");  // typed as the alarm falls due
  TypeAt(14, 55, 30, "Q<Esc>");  // the box takes these; Esc closes it
  TypeAt(14, 56, 0, "QX");
  TypeAt(14, 57, 0, "<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(AlarmBoxesOpened(), 1);
  // K2 from before the box and QX from after it make K2QX. A Q leaking out of the box would give
  // K2QQX, which does not contain K2QX.
  EXPECT_NE(s.Row(15).find("K2QX"), std::string::npos) << s.Screen();
}

TEST_F(OwnSkeds, WithoutAnOwnCallNothingIsShownOrSounded) {
  Scenario::WriteLines("VHFSCHED.NUV", OneSkedAt1500);
  // Clears the own call that the fixture's constructor set.
  s.station = {};
  TypeAt(15, 1, 0, "x");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(AlarmBoxesOpened(), 0);
  EXPECT_TRUE(s.machine.tones.empty());
  EXPECT_EQ(s.Text(1, 1, 55), std::string(55, ' '));
  EXPECT_LE(s.machine.keyWaits, 2) << "no duty: the wait blocks for the key";
}

}  // namespace
}  // namespace nuv::test
