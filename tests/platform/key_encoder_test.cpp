#include "platform/key_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"
#include "platform/key_names.h"

namespace nuv {
namespace {

// The bytes of every key the script grammar names decode back to that key,
// alone and with other keys behind them in the same buffer.
TEST(KeyEncoderTest, EveryNamedKeyDecodesBackToItself) {
  std::string names;
  for (KeyCode code = 1; code < 4000; ++code) {
    const std::string name = KeyName(code);
    if (name.starts_with("<key ")) continue;
    names += name;
  }
  const std::vector<KeyPress> keys = ParseKeyScript(names);
  ASSERT_GT(keys.size(), 300u);
  std::string all;
  for (const KeyPress& key : keys) {
    const auto bytes = EncodeKey(key);
    ASSERT_TRUE(bytes) << KeyName(ToKeyCode(key));
    DecodeResult alone = DecodeKeys(*bytes, false);
    ASSERT_EQ(alone.keys.size(), 1u) << KeyName(ToKeyCode(key));
    EXPECT_EQ(ToKeyCode(alone.keys[0]), ToKeyCode(key)) << KeyName(ToKeyCode(key));
    EXPECT_EQ(alone.consumed, bytes->size());
    // A lone ESC needs the pause after it; the journeys send it by itself.
    if (*bytes != "\x1b") all += *bytes;
  }
  DecodeResult together = DecodeKeys(all, false);
  EXPECT_EQ(together.consumed, all.size());
}

TEST(KeyEncoderTest, PlainestFormsAsATerminalSendsThem) {
  const struct {
    const char* script;
    std::string bytes;
  } cases[] = {
      {"a", "a"},           {"<Enter>", "\r"},        {"<BS>", "\x7f"},           {"<Up>", "\x1b[A"},
      {"<F1>", "\x1bOP"},   {"<F10>", "\x1b[21~"},    {"<A-F1>", "\x1b[1;3P"},    {"<A-F10>", "\x1b[21;3~"},
      {"<A-x>", "\x1bx"},   {"<C-d>", "\x04"},        {"<C-PgUp>", "\x1b[5;5~"},  {"<S-Tab>", "\x1b[Z"},
      {"<C-m>", "\x1b[109;5u"}, {"\xf8", "\xc2\xb0"},  // the degree sign, by its glyph
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const auto bytes = EncodeKey(ParseKeyScript(c.script).at(0));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, c.bytes);
  }
  EXPECT_FALSE(EncodeKey(ParseKeyScript("<HangUp>").at(0)));
}

}  // namespace
}  // namespace nuv
