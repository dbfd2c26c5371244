#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace game::nrbf {

// The stream grows in one buffer written through a pointer: appending a
// byte at a time to a vector cost more than the encoding itself.
class ByteSink {
 public:
  // Records of a save average some fifteen bytes an object: room for that
  // is reserved up front (only touched as it fills), so the buffer is
  // rarely moved.
  explicit ByteSink(std::size_t objects) { bytes_.reserve(objects * 16 + 256); }

  std::uint8_t* Room(std::size_t n) {
    if (size_ + n > bytes_.size()) Grow(n);
    std::uint8_t* at = bytes_.data() + size_;
    size_ += n;
    return at;
  }
  void Zeros(std::size_t n) { std::memset(Room(n), 0, n); }
  // Returns the last `n` bytes of a Room() that were not needed.
  void GiveBack(std::size_t n) { size_ -= n; }
  std::vector<std::uint8_t> Take() {
    bytes_.resize(size_);
    return std::move(bytes_);
  }

 private:
  void Grow(std::size_t n) {
    std::size_t want = std::max(bytes_.size() * 2, size_ + n + 4096);
    if (want > bytes_.capacity() && size_ + n <= bytes_.capacity()) want = bytes_.capacity();
    bytes_.resize(want);
  }

  std::vector<std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

}  // namespace game::nrbf
