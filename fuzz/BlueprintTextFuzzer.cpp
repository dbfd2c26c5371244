// libFuzzer target for the blueprint text a player pastes: the input as
// the text itself, and as the bytes inside a well-made envelope (so that
// mutations get past the checksum and into the reading of counts, offsets
// and facings). A crash, sanitizer report, hang or oversized allocation is
// a bug; a blueprint that is read must write back to the same blueprint.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/editing/BlueprintText.h"

namespace {

std::string Envelope(const std::uint8_t* data, std::size_t size) {
  uLongf packedSize = compressBound(static_cast<uLong>(size));
  std::vector<std::uint8_t> packed(4 + packedSize);
  compress2(packed.data() + 4, &packedSize, data, static_cast<uLong>(size), 1);
  packed.resize(4 + packedSize);
  const auto crc = static_cast<std::uint32_t>(crc32(0, packed.data() + 4, static_cast<uInt>(packedSize)));
  for (int k = 0; k < 4; ++k) packed[k] = static_cast<std::uint8_t>(crc >> (8 * k));
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text = "QSBP1:";
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    std::uint32_t n = static_cast<std::uint32_t>(packed[i]) << 16;
    if (i + 1 < packed.size()) n |= static_cast<std::uint32_t>(packed[i + 1]) << 8;
    if (i + 2 < packed.size()) n |= packed[i + 2];
    text += abc[n >> 18 & 63];
    text += abc[n >> 12 & 63];
    text += i + 1 < packed.size() ? abc[n >> 6 & 63] : '=';
    text += i + 2 < packed.size() ? abc[n & 63] : '=';
  }
  return text;
}

void Read(std::string_view text) {
  game::Result<game::Blueprint> blueprint = game::BlueprintText::Decode(text);
  if (!blueprint) return;
  game::Result<game::Blueprint> again = game::BlueprintText::Decode(game::BlueprintText::Encode(*blueprint));
  if (!again || !(*again == *blueprint)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Read(std::string_view(reinterpret_cast<const char*>(data), size));
  Read(Envelope(data, size));
  return 0;
}
