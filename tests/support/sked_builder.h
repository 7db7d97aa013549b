/*
 * Fills a record for tests from plain arguments, with defaults for what a test does not care
 * about.
 */
#pragma once
// A sked record from its fields, the rest left empty.
#include <cstdint>
#include <string_view>

#include "skeds/sked_record.h"

namespace nuv::test {

inline SkedRecord Sked(std::string_view callA, std::string_view callB, int month = 0, int day = 0, int hour = 0,
                       int minute = 0, std::string_view freq = "", char passA = 0, char passB = 0) {
  SkedRecord r;
  r.callA = callA;
  r.callB = callB;
  // The casts keep the low 8 bits without a range check: 300 becomes 44.
  r.month = static_cast<uint8_t>(month);
  r.day = static_cast<uint8_t>(day);
  r.hour = static_cast<uint8_t>(hour);
  r.minute = static_cast<uint8_t>(minute);
  r.freq = freq;
  r.passA = passA;
  r.passB = passB;
  return r;
}

}  // namespace nuv::test
