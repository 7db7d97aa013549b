#pragma once
// The small text helpers every file reader and screen shares.
#include <cstdint>
#include <string>
#include <string_view>

namespace nuv {

// Shortest decimal form, "-" for negative values.
std::string IntToText(int32_t value);

// Leading blanks, optional sign, decimal digits or "$" and hex digits, nothing
// after; anything else (or overflow) gives 0, the only sign of bad input.
int32_t TextToInt(std::string_view text);

// Pad to width; a text already as wide or wider comes back unchanged.
std::string PadLeft(std::string_view text, char fill, std::size_t width);
std::string PadRight(std::string_view text, char fill, std::size_t width);

// Comma-field reader: with a comma, answers the text before it and removes it
// and the comma from the line; without one, answers the whole rest and leaves
// the line as it is, so a missing trailing field repeats the last one.
std::string NextField(std::string& line);

// Characters from..from+count-1 of a text, as many of them as it has.
std::string_view SubText(std::string_view text, std::size_t from, std::size_t count);

// A name of a file in the current folder: no "/" and no "..", so that a name
// the operator types or a file holds can never reach another folder.
bool IsLocalFileName(std::string_view name);

// Upper-case of the ASCII letters only; other bytes stay.
std::string UpperCase(std::string_view text);

}  // namespace nuv
