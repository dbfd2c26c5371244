/*
 * Turns a blueprint into text and back through matching pairs of steps. Encode lays the fields out
 * as bytes, compresses them, puts a checksum in front and writes the result in base64. Decode
 * undoes this in reverse, and each step can refuse the text before the next one runs. FromBytes
 * then checks the fields as it reads them, so a blueprint is returned only when the whole text
 * passed.
 */
#include "game/editing/BlueprintText.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace game {

namespace BlueprintText {

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace BlueprintRefusal;

// A character's place here is its six-bit value; Base64Value is the inverse and must agree with
// it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four letters, with '=' for letters that have no byte behind them: the single
// byte 1 gives "AQ==".
std::string ToBase64(const Bytes& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                            (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    text += kAlphabet[n >> 18 & 63];
    text += kAlphabet[n >> 12 & 63];
    text += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return text;
}

// Answers -1 for any other character, '=' included, which is how misplaced padding gets refused.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict: whole groups of four, padding only at the end.
bool FromBase64(std::string_view text, Bytes& out) {
  if (text.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    // Padding in the third place needs it in the fourth too, so "AB=C" is refused.
    if (pad == 1 && text[i + 2] == '=') return false;
    std::uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      // Padded places count as zero bits; one pad leaves two bytes of the group, two leave one.
      const int v = k >= 4 - pad ? 0 : Base64Value(text[i + k]);
      if (v < 0) return false;
      n = n << 6 | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return true;
}

// The inner call with a null buffer gives zlib's starting value for the checksum.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), data, static_cast<uInt>(size)));
}

void PutU8(Bytes& b, int v) { b.push_back(static_cast<std::uint8_t>(v)); }
void PutU16(Bytes& b, int v) {
  PutU8(b, v & 0xff);
  PutU8(b, v >> 8 & 0xff);
}
void PutI32(Bytes& b, int v) {
  // Made unsigned so that a negative value shifts predictably: -1 is written as four bytes of 255,
  // low byte first.
  const auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) PutU8(b, static_cast<int>(u >> (8 * k) & 0xff));
}

// Reads the blueprint's bytes front to back; any read past the end marks
// the whole read failed, and later reads answer 0.
class Reader {
 public:
  // Keeps only a reference, so the bytes must outlive the reader.
  explicit Reader(const Bytes& bytes) : bytes_(bytes) {}
  int U8() {
    if (pos_ >= bytes_.size()) {
      failed_ = true;
      return 0;
    }
    return bytes_[pos_++];
  }
  int U16() { return U8() | U8() << 8; }
  int I32() {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(U8()) << (8 * k);
    return static_cast<int>(u);
  }
  bool failed() const { return failed_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  const Bytes& bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// FromBytes reads these fields in the same order and widths, so the two must change together. The
// head takes 4 bytes and a piece with one rotation and no wires takes 12, so the smallest such
// blueprint is 16 bytes.
Bytes ToBytes(const Blueprint& b) {
  Bytes out;
  PutU8(out, b.width);
  PutU8(out, b.height);
  PutU16(out, static_cast<int>(b.pieces.size()));
  for (const Blueprint::Piece& p : b.pieces) {
    PutU16(out, p.building);
    PutU8(out, p.offset.first);
    PutU8(out, p.offset.second);
    PutU8(out, static_cast<int>(p.rotations.size()));
    for (int r : p.rotations) PutU8(out, r);
    PutI32(out, p.setting);
    PutU8(out, static_cast<int>(p.inputs.size()));
    for (TileKey in : p.inputs) {
      PutU8(out, in.first);
      PutU8(out, in.second);
    }
    // A flag byte comes first, so a piece without an output wire stores no tile for it.
    PutU8(out, p.output != kNoTile);
    if (p.output != kNoTile) {
      PutU8(out, p.output.first);
      PutU8(out, p.output.second);
    }
  }
  return out;
}

Result<Blueprint> FromBytes(const Bytes& bytes) {
  using R = Result<Blueprint>;
  Reader in(bytes);
  Blueprint b;
  b.width = in.U8();
  b.height = in.U8();
  // Comes first because the count and every offset below are measured against this size.
  if (b.width < 1 || b.width > gridWidth || b.height < 1 || b.height > gridHeight) return R::Fail(kDamaged);
  auto inside = [&b](TileKey k) { return k.first >= 0 && k.first < b.width && k.second >= 0 && k.second < b.height; };
  auto readOffset = [&in] {
    const int x = in.U8();
    return TileKey{x, in.U8()};
  };
  const int count = in.U16();
  // No more buildings than tiles: a count the bytes cannot hold is refused
  // before anything is kept for it.
  if (count < 1 || count > b.width * b.height) return R::Fail(kDamaged);
  // Stops at the first read past the end, so a large count does not go on adding empty pieces.
  for (int i = 0; i < count && !in.failed(); ++i) {
    Blueprint::Piece p;
    p.building = in.U16();
    p.offset = readOffset();
    const int tiles = in.U8();
    if (!inside(p.offset) || tiles < 1 || tiles > kMaxTiles) return R::Fail(kDamaged);
    for (int t = 0; t < tiles; ++t) {
      const int r = in.U8();
      if (r > 3) return R::Fail(kDamaged);
      p.rotations.push_back(r);
    }
    p.setting = in.I32();
    if (p.setting < -1) return R::Fail(kDamaged);
    const int inputs = in.U8();
    if (inputs > kMaxInputs) return R::Fail(kDamaged);
    for (int k = 0; k < inputs; ++k) {
      p.inputs.push_back(readOffset());
      if (!inside(p.inputs.back())) return R::Fail(kDamaged);
    }
    const int hasOutput = in.U8();
    if (hasOutput > 1) return R::Fail(kDamaged);
    if (hasOutput == 1) {
      p.output = readOffset();
      if (!inside(p.output)) return R::Fail(kDamaged);
    }
    b.pieces.push_back(std::move(p));
  }
  // Failed reads answer 0, which can pass the checks above, so failure is asked once more here.
  // Bytes left over are refused too.
  if (in.failed() || !in.AtEnd()) return R::Fail(kDamaged);
  return b;
}

// Inflates a zlib stream into at most kMaxBytes; more is too big, and a
// stream that does not end exactly at the end of the bytes is damaged.
Result<Bytes> Inflate(const std::uint8_t* data, std::size_t size) {
  using R = Result<Bytes>;
  // The spare byte tells a result of exactly kMaxBytes from a longer one.
  Bytes out(kMaxBytes + 1);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return R::Fail(kDamaged);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  const std::size_t produced = z.total_out;
  const bool allRead = z.avail_in == 0;
  inflateEnd(&z);
  // Asked before the status: output that overfills the buffer also stops short of the stream's
  // end, and would otherwise be called damaged.
  if (produced > kMaxBytes) return R::Fail(kTooBig);
  if (status != Z_STREAM_END || !allRead) return R::Fail(kDamaged);
  out.resize(produced);
  return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Encode(const Blueprint& blueprint) {
  const Bytes raw = ToBytes(blueprint);
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  // The first four bytes are held back for the checksum, which is known only after compressing.
  Bytes packed(4 + size);
  compress2(packed.data() + 4, &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
  // compress2 has replaced the bound in size with the length really used.
  packed.resize(4 + size);
  const std::uint32_t crc = Crc(packed.data() + 4, size);
  for (int k = 0; k < 4; ++k) packed[k] = static_cast<std::uint8_t>(crc >> (8 * k));
  return std::string(kPrefix) + std::to_string(kVersion) + ":" + ToBase64(packed);
}

Result<Blueprint> Decode(std::string_view text) {
  using R = Result<Blueprint>;
  // Bounded before anything is copied: even white space counts here.
  if (text.size() > 2 * kMaxTextLength) return R::Fail(kTooBig);
  std::string compact;
  for (char c : text) {
    if (!IsSpace(c)) compact += c;
  }
  if (compact.size() > kMaxTextLength) return R::Fail(kTooBig);
  std::string_view rest = compact;
  if (rest.substr(0, kPrefix.size()) != kPrefix) return R::Fail(kNotABlueprint);
  rest.remove_prefix(kPrefix.size());
  std::size_t digits = 0;
  while (digits < rest.size() && digits < 4 && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // The loop takes at most four digits, so a fifth one stands where ':' must be and the text is
  // refused. This also keeps std::stoi within range.
  if (digits == 0 || digits >= rest.size() || rest[digits] != ':') return R::Fail(kNotABlueprint);
  const int version = std::stoi(std::string(rest.substr(0, digits)));
  // A higher version gets its own message; any other mismatch, such as 0, counts as damage.
  if (version > kVersion) return R::Fail(kNewer);
  if (version != kVersion) return R::Fail(kDamaged);
  rest.remove_prefix(digits + 1);
  Bytes packed;
  // Four bytes are the checksum alone, so there must be more for anything to inflate.
  if (!FromBase64(rest, packed) || packed.size() <= 4) return R::Fail(kDamaged);
  std::uint32_t crc = 0;
  for (int k = 0; k < 4; ++k) crc |= static_cast<std::uint32_t>(packed[k]) << (8 * k);
  // Compared before inflating, so a mistyped or cut text is normally refused here.
  if (crc != Crc(packed.data() + 4, packed.size() - 4)) return R::Fail(kDamaged);
  Result<Bytes> raw = Inflate(packed.data() + 4, packed.size() - 4);
  if (!raw) return R::Fail(raw.error());
  return FromBytes(*raw);
}

}  // namespace BlueprintText

}  // namespace game
