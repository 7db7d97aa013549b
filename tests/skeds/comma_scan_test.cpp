#include "skeds/comma_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace nuv {
namespace {

// Every length around the word size, commas at every place and a start at
// every place: the word-wise search must agree with a plain one. Bytes that
// differ from a comma by one bit or by a borrow sit around it.
TEST(FindComma, AgreesWithAPlainSearch) {
  for (std::size_t length = 0; length <= 20; ++length) {
    for (std::size_t comma = 0; comma <= length; ++comma) {
      std::string text(length, ' ');
      for (std::size_t i = 0; i < length; ++i) text[i] = "-+\xac-"[i % 4];
      if (comma < length) text[comma] = ',';
      if (comma + 3 < length) text[comma + 3] = ',';
      for (std::size_t from = 0; from <= length; ++from)
        EXPECT_EQ(FindComma(text, from), std::string_view(text).find(',', from))
            << length << " " << comma << " " << from;
    }
  }
}

}  // namespace
}  // namespace nuv
