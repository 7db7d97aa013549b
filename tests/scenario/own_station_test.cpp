#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

bool Shows(const Scenario& s, const std::string& text) { return s.Screen().find(text) != std::string::npos; }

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
  EXPECT_EQ(Scenario::ReadFile("STATION.CFG"), "ROTATOR=localhost:4533\r\nCALL=W1QXA\r\nREMIND=10\r\n");
  EXPECT_TRUE(Shows(s, "Own station W1QXA")) << s.Screen();
}

}  // namespace
}  // namespace nuv::test
