/*
 * Checks how three locale settings decide on UTF-8: LC_ALL goes before LC_CTYPE and that before
 * LANG, and a later UTF-8 name cannot overrule an earlier C or POSIX.
 */
#include "platform/terminal/locale_utf8.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

TEST(LocaleUtf8, TheFirstSetNameDecides) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, "xx_XX.UTF-8", true},       {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, nullptr, "de_DE.UTF-8@euro", true},  {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "en_US.ISO-8859-1", false}, {nullptr, nullptr, nullptr, false},
      {"C", nullptr, "en_US.UTF-8", false},          {"", "C.UTF-8", "C", true},
      {nullptr, "POSIX", "en_US.UTF-8", false},      {"", "", "C.UTF-8", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocaleNameIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace nuv
