#pragma once
// Real numbers and dates as texts, and texts back to reals. Pure functions; the
// exact rules (0 for an unreadable number, the two date forms) show in every
// screen, report and file that carries a figure.
#include <string>
#include <string_view>

#include "common/calendar.h"

namespace nuv {

// Fixed point with exactly `decimals` digits after "." (no point for 0),
// rounded, "-" for negative values, right-aligned with blanks to at least
// `width` characters; never cut to width (only to the 255 of every text).
std::string RealToText(double value, int width, int decimals);

// Leading blanks skipped, then one decimal number (sign, digits, fraction,
// exponent) and nothing after it; anything else, or a value beyond the range
// of a real, gives 0.
double TextToReal(std::string_view text);

// Today's date: kind 1 "MM-DD-YYYY", kind 2 "December 21 ,2026"; "" for other kinds.
std::string DateText(int kind, const Date& today);

// The text without any blank (code 32).
std::string StripBlanks(std::string_view text);

}  // namespace nuv
