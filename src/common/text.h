#pragma once
// Length-counted code page 437 texts that keep at most N bytes: whatever is
// assigned beyond the width is cut, so a field can never hold more than its file
// or screen column allows. The bytes sit in the text itself, so a record of
// texts is copied, read from the store and compared without touching the heap.
#include <algorithm>
#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nuv {

inline constexpr std::size_t MaxText = 255;

template <std::size_t N>
class Text {
  static_assert(N >= 1 && N <= MaxText);

 public:
  Text() = default;
  Text(std::string_view s) { assign(s); }                    // NOLINT: cutting on assignment is the point
  Text(const char* s) : Text(std::string_view(s)) {}         // NOLINT
  Text(const std::string& s) : Text(std::string_view(s)) {}  // NOLINT

  void assign(std::string_view s) {
    size_ = static_cast<uint8_t>(std::min(s.size(), N));
    bytes_ = {};
    std::copy_n(s.data(), size_, bytes_.data());
  }

  // The packed form of the store: the length byte, then all N bytes with
  // zeros after the text. Whole-width copies, as the bytes past the text are
  // always zero.
  void ToPacked(uint8_t* out) const {
    out[0] = size_;
    std::memcpy(out + 1, bytes_.data(), N);
  }
  // The packed form is also the text's own layout, so that a record of texts
  // packs with one copy.
  static constexpr bool LaidOutPacked() {
    return offsetof(Text, size_) == 0 && offsetof(Text, bytes_) == 1 && sizeof(Text) == N + 1;
  }
  void FromPacked(const uint8_t* in) {
    size_ = static_cast<uint8_t>(std::min<std::size_t>(in[0], N));
    std::memcpy(bytes_.data(), in + 1, N);
  }

  static constexpr std::size_t Width() { return N; }
  std::string str() const { return std::string(view()); }
  std::string_view view() const { return {bytes_.data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return bytes_[i]; }

  // Unsigned byte-wise order, the shorter text first when it is a prefix.
  friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const Text& a, const Text& b) {
    const int c = a.view().compare(b.view());
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }
  // Against any plain text ("S", a std::string): exact, so never ambiguous with
  // the conversion to Text.
  template <class S>
    requires(std::convertible_to<const S&, std::string_view> && !std::same_as<S, Text>)
  friend bool operator==(const Text& a, const S& b) {
    return a.view() == std::string_view(b);
  }

 private:
  uint8_t size_ = 0;
  std::array<char, N> bytes_{};  // zeros past size_
};

}  // namespace nuv
