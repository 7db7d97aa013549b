#include "screen/file_failures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_names.h"
#include "support/picture_keyboard.h"
#include "support/screen_text.h"

namespace nuv {
namespace {

class FileFailures : public ::testing::Test {
 protected:
  void Type(std::string_view script) {
    for (const KeyPress& key : ParseKeyScript(script)) machine.keys.push_back(key);
  }
  bool Showed(const std::string& text) const {
    for (const VideoMemory& picture : keyboard.pictures)
      if (test::ScreenDump(picture).find(text) != std::string::npos) return true;
    return false;
  }

  HeadlessPlatform machine;
  test::PictureKeyboard keyboard{machine};
  Platform platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine};
  Console console{platform};
};

// A save that fails with each kind of stop: retried at the operator's word
// where room may cure it, passed on untouched otherwise.
TEST_F(FileFailures, ASaveIsTriedAgainOnlyWhereRoomMayCureIt) {
  struct Case {
    const char* what;
    ProgramStop stop;
    std::string keys;
    int tries;     // the saves made
    int exitCode;  // of the stop passed on; 0 when the save went through
  } cases[] = {
      {"a full disk, Enter", {28, "", ENOSPC, "BOOK.NUV"}, "<Enter>", 2, 0},
      {"a full quota, Esc and y", {122, "", EDQUOT, "BOOK.NUV"}, "<Esc>y", 2, 0},
      {"a failing device, Esc twice", {5, "", EIO, "BOOK.NUV"}, "<Esc><Esc>", 1, EIO},
      {"the terminal gone while asking", {28, "", ENOSPC, "BOOK.NUV"}, "<HangUp>", 1, ENOSPC},
      {"a refused write", {13, "", EACCES, "BOOK.NUV"}, "", 1, EACCES},
      {"a coded stop", {501, "Out of memory"}, "", 1, 501},
  };
  for (const Case& c : cases) {
    machine.keys.clear();
    Type(c.keys);
    int tries = 0;
    int passedOn = 0;
    try {
      SaveUntilDone(console, [&] {
        if (++tries == 1) throw c.stop;
      });
    } catch (const ProgramStop& stop) {
      passedOn = stop.exitCode;
    }
    EXPECT_EQ(tries, c.tries) << c.what;
    EXPECT_EQ(passedOn, c.exitCode) << c.what;
  }
  EXPECT_TRUE(Showed("BOOK.NUV could not be saved: Disk quota exceeded."));
  EXPECT_TRUE(Showed("Free some space, then press Enter to try again."));
}

// A report that cannot be written is told, and the run goes on; what is no
// file stop passes on.
TEST_F(FileFailures, AReportThatCannotBeWrittenIsTold) {
  Type("<Esc><Esc>");
  EXPECT_TRUE(ReportIfFails(console, [] {}));
  EXPECT_FALSE(ReportIfFails(console, [] { FatalIoStop(ENOSPC, "ChronView CHRON.NUV"); }));
  EXPECT_FALSE(ReportIfFails(console, [] { RefuseIfNotRegular("."); }));  // the folder itself
  EXPECT_TRUE(Showed("CHRON.NUV could not be saved: No space left on device."));
  EXPECT_TRUE(Showed(". is not a regular file."));
  EXPECT_THROW(ReportIfFails(console, [] { CodedStop(503); }), ProgramStop);
}

}  // namespace
}  // namespace nuv
