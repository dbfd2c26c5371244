#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace game::nrbf {

// Little-endian reads over a byte span that never step past its end: every
// read checks what remains first and reports failure instead.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  bool U8(std::uint8_t& out) {
    if (Remaining() < 1) return false;
    out = bytes_[pos_++];
    return true;
  }

  template <typename T>
  bool Fixed(T& out) {
    if (Remaining() < sizeof(T)) return false;
    std::memcpy(&out, bytes_.data() + pos_, sizeof(T));  // the format and our targets are little-endian
    pos_ += sizeof(T);
    return true;
  }

  bool I32(std::int32_t& out) { return Fixed(out); }

  // The format's LengthPrefixedString: a length of up to five 7-bit groups,
  // then that many UTF-8 bytes.
  bool LengthPrefixedString(std::string& out, std::string& error) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b;
      if (!U8(b)) return Fail(error, "string length past the end");
      if (shift == 28 && (b & 0xF8) != 0) return Fail(error, "string length over 2^31");
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
      if (shift == 28) return Fail(error, "string length over five bytes");
    }
    if (length > Remaining()) return Fail(error, "string of " + std::to_string(length) + " bytes past the end");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  const std::uint8_t* Here() const { return bytes_.data() + pos_; }
  void Skip(std::size_t n) { pos_ += n; }  // callers check Remaining() first

 private:
  static bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace game::nrbf
