// Alt+T in the whole program, beside the real daemon (rotctld's dummy
// rotator): the status on row 2, the rotator on the Moon, "S" at the end of
// tracking, and the keys that go on being read while the daemon dies, comes
// back or never answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/real_text.h"
#include "platform/key_names.h"
#include "sky/moon_tracking.h"
#include "support/rotator_watch.h"
#include "support/rotctld_daemon.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace nuv::test {
namespace {

// 35 S, 150 E at 1000 UT on 21 December 2026: the Moon low in the north,
// a few seconds' turn of the dummy from where it starts.
const GroundStation Station{-35, -150};
const std::vector<std::string> Directory{"VK9QXD,35.00 S,150.00 E,Ivan,4x17el,1kW,144 EME,",
                                         "W1QXA,42.36 N,71.06 W,Alan,8x28el,1kW,432 EME,"};
const std::vector<std::string> Book{"VK9QXD,W1QXA,12,22,1200,144,,,,1570075764,"};

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

struct RotatorScenario {
  Scenario s;
  // The daemon's log, in the scenario's folder.
  const std::string log = (std::filesystem::current_path() / "rotctld.log").string();
  RotatorScenario() {
    Scenario::WriteLines("DIR.NUV", Directory);
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    s.machine.today = {2026, 12, 21};
    s.machine.time = {10, 0, 0};
    s.machine.waitsTakeTime = true;
    s.machine.recordShows = true;
  }
  void UseRotator(const std::string& address) {
    Scenario::WriteLines("STATION.CFG", {"CALL=VK9QXD", "ROTATOR=" + address});
  }
  // Keys typed at an instant of the run, in milliseconds.
  void TypeAt(uint64_t milliseconds, std::string_view script) {
    for (const KeyPress& key : ParseKeyScript(script)) s.machine.laterKeys.push_back({milliseconds, key});
  }
  // Row 2 of every picture shown, in order, each once.
  std::vector<std::string> StatusRows() const {
    std::vector<std::string> rows;
    for (const VideoMemory& picture : s.machine.shownScreens) {
      std::string row = ScreenText(picture, 1, 2, 60);
      if (rows.empty() || rows.back() != row) rows.push_back(row);
    }
    return rows;
  }
  // Some picture showed the call field starting with `call` while row 2 held `status`.
  bool ShowedCallWithStatus(std::string_view call, std::string_view status) const {
    for (const VideoMemory& picture : s.machine.shownScreens)
      if (ScreenText(picture, 13, 15, static_cast<int>(call.size())) == call &&
          ScreenText(picture, 1, 2, 60).find(status) != std::string::npos)
        return true;
    return false;
  }
  bool ShowedStatus(std::string_view text) const {
    for (const std::string& row : StatusRows())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

// Tracking started with Alt+T at once, beside a daemon that logs what it is told.
struct TrackedScenario : RotatorScenario {
  RotctldDaemon daemon{FreePort(), log};
  TrackedScenario() {
    UseRotator(daemon.address());
    s.Type("<A-t>");
  }
  int Told(const std::string& what) const { return Count(ReadAll(log), what); }
};

TEST(RotatorScenario, AltTTracksTheMoonUntilTheEndOfTheRun) {
  TrackedScenario r;
  r.TypeAt(6000, "<A-x>y");
  ASSERT_EQ(r.s.Run(), 0);

  const Pointing target =
      TrackTargetAt(Station, EphemerisTimeOf({2026, 12, 21, 10, 0, 0}), TrackingLimits{}, std::nullopt).rotator;
  const std::string moon = "-> Moon " + RealToText(target.azimuth, 0, 1) + "/" + RealToText(target.elevation, 0, 1);
  EXPECT_TRUE(r.ShowedStatus(" Rot: connecting to " + r.daemon.address()));
  EXPECT_TRUE(r.ShowedStatus(moon)) << r.StatusRows().back();
  EXPECT_EQ(r.StatusRows().front().substr(0, 20), std::string(20, ' '));  // nothing there before Alt+T
  const std::optional<Pointing> position = DaemonPosition(*ReadRotatorAddress(r.daemon.address()));
  ASSERT_TRUE(position);
  EXPECT_NEAR(position->azimuth, target.azimuth, 1.0 + 7.5);  // the dummy was stopped on its way, if not there
  EXPECT_EQ(r.Told("dummy_rot_set_position called"), 1) << "the Moon moved less than the step";
  EXPECT_EQ(r.Told("dummy_rot_stop called"), 1) << "stopped at the end";
  EXPECT_EQ(r.Told("dummy_rot_park called"), 0);
}

TEST(RotatorScenario, AltTInLineEntryStopsTheRotatorAndClearsTheStatus) {
  TrackedScenario r;
  r.TypeAt(2500, "W1QXA<Enter>");
  r.TypeAt(3000, "<A-t>");
  r.TypeAt(3500, "<Enter><A-x>y");
  ASSERT_EQ(r.s.Run(), 0);
  EXPECT_TRUE(r.ShowedCallWithStatus("W1QXA", " Rot "));
  EXPECT_TRUE(r.ShowedCallWithStatus("W1QXA", std::string(60, ' ')));
  EXPECT_EQ(r.Told("dummy_rot_stop called"), 1) << "stopped once, at Alt+T; nothing more at the end";
}

TEST(RotatorScenario, KeysGoOnWhileTheDaemonDiesAndComesBack) {
  TrackedScenario r;
  // Typed while the daemon is gone: each key is there on the screen before the next.
  r.TypeAt(3000, "W");
  r.TypeAt(3100, "1");
  r.TypeAt(3200, "Q");
  r.TypeAt(16000, "<Enter><Enter><A-x>y");
  std::thread killer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    r.daemon.Kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    r.daemon.Start();
  });
  const int exitCode = r.s.Run();
  killer.join();
  ASSERT_EQ(exitCode, 0);
  EXPECT_TRUE(r.ShowedStatus(" Rot: no answer from " + r.daemon.address()));
  EXPECT_TRUE(r.ShowedCallWithStatus("W1Q", "no answer"));
  // Tried again ten seconds after the fault: the new daemon is sent the Moon.
  const std::vector<std::string> rows = r.StatusRows();
  const auto fault = std::find_if(rows.begin(), rows.end(), [](auto& row) { return row.find("no answer") != std::string::npos; });
  EXPECT_TRUE(std::any_of(fault, rows.end(), [](auto& row) { return row.substr(0, 5) == " Rot "; }))
      << ::testing::PrintToString(rows);
  EXPECT_EQ(r.Told("dummy_rot_set_position called"), 2);
}

TEST(RotatorScenario, ADaemonThatNeverAnswersIsSaidAndKeysAreNotHeldBack) {
  RotatorScenario r;
  SilentListener listener;
  r.UseRotator(listener.address());
  r.s.Type("<A-t>");
  r.TypeAt(200, "W");
  r.TypeAt(300, "1");
  r.TypeAt(1500, "<Enter><Enter><A-x>y");
  ASSERT_EQ(r.s.Run(), 0);
  EXPECT_TRUE(r.ShowedStatus(" Rot: no answer from " + listener.address() + " (no reply in 500 ms)"))
      << ::testing::PrintToString(r.StatusRows());
  EXPECT_TRUE(r.ShowedCallWithStatus("W1", "connecting")) << "the keys were read while the reply was awaited";
}

TEST(RotatorScenario, WithoutTheOwnStationInTheDirectoryNothingIsTracked) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("STATION.CFG", {"CALL=ZZ9ZZ"});
  s.Type("<A-t>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(1, 2, 30), " Rot: ZZ9ZZ is not in DIR.NUV ");
  Scenario none;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  none.Type("<A-t>");
  ASSERT_EQ(none.Run(), Scenario::StillRunning);
  EXPECT_EQ(none.Text(1, 2, 24), " Rot: whose station? Nam");
}

}  // namespace
}  // namespace nuv::test
