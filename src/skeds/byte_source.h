#pragma once
// Where the readers of files from outside the net (a QSO log, a station list)
// take their bytes: a stream, read in pieces, so that what is held at once
// never depends on the size of the file.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

namespace nuv {

// Fills up to `size` bytes at `into` and answers how many; 0 at the end.
using ByteSource = std::function<std::size_t(char* into, std::size_t size)>;

// The bytes of a view, as a stream; the view must outlive the source.
inline ByteSource SourceOver(std::string_view bytes) {
  return [bytes](char* into, std::size_t size) mutable {
    const std::size_t n = std::min(size, bytes.size());
    std::copy_n(bytes.data(), n, into);
    bytes.remove_prefix(n);
    return n;
  };
}

}  // namespace nuv
