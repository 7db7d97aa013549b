/*
 * Checks when the notifier finds a program to run and how a title and a text become its argument
 * list.
 */
#include "platform/terminal/posix_notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuv {
namespace {

TEST(PosixNotifier, RunsOnlyWithASessionBusAndTheProgramOnThePath) {
  EXPECT_EQ(PosixNotifier("/usr/bin:/bin", "").program(), "") << "no desktop session: nothing is run";
  EXPECT_EQ(PosixNotifier("relative:/no/such/folder", "unix:path=/run/bus").program(), "");
  // Needs notify-send installed in /usr/bin; the relative entry before it is passed over.
  EXPECT_EQ(PosixNotifier("relative:/usr/bin", "unix:path=/run/bus").program(), "/usr/bin/notify-send");
  PosixNotifier none("/usr/bin", "");
  none.Notify("Sked now", "K2QQX");  // does nothing, and returns
}

TEST(PosixNotifier, TheBooksTextIsNeitherAnOptionNorMarkup) {
  // The "--" ends the options, so "-u low" stays a title. Byte 0x81 is ü in code page 437 and
  // leaves as UTF-8.
  EXPECT_EQ(NotifyArguments("-u low", "<b>K2QQX</b> & \x81"),
            (std::vector<std::string>{"notify-send", "--app-name=NUV", "--urgency=critical", "--", "-u low",
                                      "&lt;b&gt;K2QQX&lt;/b&gt; &amp; \xC3\xBC"}));
}

}  // namespace
}  // namespace nuv
