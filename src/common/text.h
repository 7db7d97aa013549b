#pragma once
// Length-counted code page 437 texts that keep at most N bytes: whatever is
// assigned beyond the width is cut, so a field can never hold more than its file
// or screen column allows.
#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace nuv {

inline constexpr std::size_t MaxText = 255;

template <std::size_t N>
class Text {
  static_assert(N >= 1 && N <= MaxText);

 public:
  Text() = default;
  Text(std::string_view s) : value_(s.substr(0, N)) {}  // NOLINT: cutting on assignment is the point
  Text(const char* s) : Text(std::string_view(s)) {}     // NOLINT
  Text(const std::string& s) : Text(std::string_view(s)) {}  // NOLINT

  // Cuts like the constructor but keeps the buffer already held (no allocation
  // when a record is read into the same variable again and again).
  void assign(std::string_view s) { value_.assign(s.data(), std::min(s.size(), N)); }

  static constexpr std::size_t Width() { return N; }
  const std::string& str() const { return value_; }
  operator std::string_view() const { return value_; }  // NOLINT
  std::size_t size() const { return value_.size(); }
  bool empty() const { return value_.empty(); }
  char operator[](std::size_t i) const { return value_[i]; }

  // Unsigned byte-wise order, the shorter text first when it is a prefix.
  friend bool operator==(const Text& a, const Text& b) = default;
  friend auto operator<=>(const Text& a, const Text& b) { return a.value_ <=> b.value_; }
  // Against any plain text ("S", a std::string): exact, so never ambiguous with
  // the conversion to Text.
  template <class S>
    requires(std::convertible_to<const S&, std::string_view> && !std::same_as<S, Text>)
  friend bool operator==(const Text& a, const S& b) {
    return a.value_ == std::string_view(b);
  }

 private:
  std::string value_;
};

}  // namespace nuv
