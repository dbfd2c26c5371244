/*
 * Packs and unpacks whole buffers with zlib. Compression sizes its output once and makes a single
 * deflate call, while decompression loops and doubles its buffer up to a cap. Once a zlib stream
 * has started, both functions end it before they return, on failure too.
 */
#include "game/persistence/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

namespace game::persistence {
namespace {

constexpr int kLevel = 6;
// Adding 16 to the window bits makes zlib write, and on reading require, a gzip header and trailer
// instead of its own format.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemLevel = 8;

}  // namespace

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> input) {
  std::vector<std::uint8_t> out;
  if (input.empty()) return out;
  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  out.resize(deflateBound(&z, static_cast<uLong>(input.size())));
  // deflateBound holds for a single call, so one pass finishes the stream.
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  out.resize(rc == Z_STREAM_END ? z.total_out : 0);
  deflateEnd(&z);
  return out;
}

Result<std::vector<std::uint8_t>> GzipDecompress(std::span<const std::uint8_t> input, std::size_t maxOutput) {
  using R = Result<std::vector<std::uint8_t>>;
  if (input.empty()) return R::Fail("gzip: no bytes");
  // avail_in is an unsigned int, so the cast below would cut a larger size short.
  if (input.size() > UINT_MAX) return R::Fail("gzip: input too large");
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) return R::Fail("gzip: zlib would not start");
  std::vector<std::uint8_t> out;
  // Grow as the data comes instead of trusting the size the trailer claims.
  out.resize(std::min<std::size_t>(maxOutput, std::max<std::size_t>(input.size() * 4, 1 << 16)));
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  std::string error;
  for (;;) {
    if (z.total_out == out.size()) {
      if (out.size() >= maxOutput) {
        error = "gzip: inflates past " + std::to_string(maxOutput) + " bytes";
        break;
      }
      // An input of 10,000 bytes starts with 65,536 bytes of room, since four times its size is
      // less, then grows to 131,072 and so on, never past maxOutput.
      out.resize(std::min(maxOutput, out.size() * 2));
    }
    // Worked out anew each round, because resize may have moved the buffer.
    z.next_out = out.data() + z.total_out;
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - z.total_out, UINT_MAX));
    int rc = inflate(&z, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) break;  // the first member only
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && z.avail_out == 0) continue;  // output full: grown above
    if (rc == Z_BUF_ERROR) {
      error = "gzip: truncated stream";
      break;
    }
    // zlib leaves msg null for some errors, hence the fallback wording.
    error = std::string("gzip: ") + (z.msg ? z.msg : "damaged stream");
    break;
  }
  std::size_t produced = z.total_out;
  inflateEnd(&z);
  if (!error.empty()) return R::Fail(error);
  out.resize(produced);
  return out;
}

}  // namespace game::persistence
