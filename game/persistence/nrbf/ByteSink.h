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
  // Doubling, rather than reserving a guess up front: one block past the
  // allocator's reuse threshold comes fresh from the kernel each save, and
  // its page faults cost more than the copies of doubling (measured).
  void Grow(std::size_t n) { bytes_.resize(std::max(bytes_.size() * 2, size_ + n + 4096)); }

  std::vector<std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

}  // namespace game::nrbf
