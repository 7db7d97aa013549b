#pragma once
// The small text helpers every file reader and screen shares.
#include <concepts>
#include <cstring>
#include <cstdint>
#include <limits>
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

// A date or time part: two digits with a leading zero; a wider number keeps
// all its digits ("07", "12", "123").
std::string TwoDigits(int value);
// The same appended to a text, without a text of its own (the book writer).
void AppendTwoDigits(std::string& out, int value);

// Every field of the program's files is ended by a comma, so a comma inside a
// field would split its line: a comma typed, read or merged into a field
// becomes ";".
constexpr char CommaToSemicolon(char c) { return c == ',' ? ';' : c; }
std::string CommaToSemicolon(std::string_view text);
// The field, commas made ";", and the comma that ends it, appended to a line.
void AppendField(std::string& line, std::string_view field);

// Comma-field reader: with a comma, answers the text before it and removes it
// and the comma from the line; without one, answers the whole rest and leaves
// the line as it is, so a missing trailing field repeats the last one.
std::string NextField(std::string& line);
// The same over a view of the line, nothing copied.
std::string_view NextField(std::string_view& line);

// Characters from..from+count-1 of a text, as many of them as it has.
std::string_view SubText(std::string_view text, std::size_t from, std::size_t count);

// A name of a file in the current folder: no "/" and no "..", so that a name
// the operator types or a file holds can never reach another folder.
bool IsLocalFileName(std::string_view name);

// Case folding of the ASCII letters only: every other byte (code page 437
// letters included) and every other key code stays as it is. Calls, file
// names, tags and key names all fold this way.
template <std::integral C>
constexpr C UpperChar(C c) {
  return c >= 'a' && c <= 'z' ? static_cast<C>(c - 'a' + 'A') : c;
}
template <std::integral C>
constexpr C LowerChar(C c) {
  return c >= 'A' && c <= 'Z' ? static_cast<C>(c - 'A' + 'a') : c;
}
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace nuv
