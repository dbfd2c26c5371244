#include "game/persistence/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#if QS_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace game::persistence {
namespace {

constexpr int kLevel = 6;
// Adding 16 to the window bits makes zlib write, and on reading require, a gzip header and trailer
// instead of its own format.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemLevel = 8;

// No deflate stream inflates to more than 1032 times its size (a 258-byte
// match coded in two bits), so neither a guess nor the buffer ever needs
// to pass that, whatever the trailer says.
constexpr std::size_t kMaxDeflateRatio = 1032;
constexpr std::size_t kMinBuffer = std::size_t{1} << 16;

// Where the output may grow to: the caller's cap or the most the input can
// hold, whichever is less.
std::size_t OutputCeiling(std::span<const std::uint8_t> input, std::size_t maxOutput) {
  return std::min(maxOutput, input.size() * kMaxDeflateRatio);
}

// The first buffer: the size the trailer's ISIZE claims, only a hint (it
// is untrusted, wraps past 4 GiB and is not even the first member's when
// something follows it), kept under the ceiling; a wrong guess costs a
// retry or some unused room, never more memory than the ceiling.
std::size_t FirstGuess(std::span<const std::uint8_t> input, std::size_t ceiling) {
  std::size_t claimed = 0;
  if (input.size() >= 18) {
    const std::uint8_t* t = input.data() + input.size() - 4;
    claimed = std::size_t{t[0]} | std::size_t{t[1]} << 8 | std::size_t{t[2]} << 16 | std::size_t{t[3]} << 24;
  }
  if (claimed == 0) claimed = std::max(input.size() * 4, kMinBuffer);
  return std::min(claimed, ceiling);
}

constexpr const char* kNotAMember = "gzip: not a gzip member";

std::string PastCapError(std::size_t maxOutput) { return "gzip: inflates past " + std::to_string(maxOutput) + " bytes"; }

}  // namespace

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> input) {
  std::vector<std::uint8_t> out;
  if (input.empty()) return out;
  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  // deflateBound holds for a single call, so one pass finishes the stream.
  // The room is left unfilled: saves shrink about ninefold, and pages never
  // written are never touched.
  const std::size_t room = deflateBound(&z, static_cast<uLong>(input.size()));
  std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[room]);  // left unfilled
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  z.next_out = buffer.get();
  z.avail_out = static_cast<uInt>(room);
  if (deflate(&z, Z_FINISH) == Z_STREAM_END) out.assign(buffer.get(), buffer.get() + z.total_out);
  deflateEnd(&z);
  return out;
}

#if QS_HAVE_LIBDEFLATE

// libdeflate inflates a whole member at once into a buffer it is given, so
// the buffer starts at the guess and doubles up to the ceiling when the
// member does not fit.
Result<std::vector<std::uint8_t>> GzipDecompress(std::span<const std::uint8_t> input, std::size_t maxOutput) {
  using R = Result<std::vector<std::uint8_t>>;
  if (input.empty()) return R::Fail("gzip: no bytes");
  if (input.size() > UINT_MAX) return R::Fail("gzip: input too large");
  // Anything else is refused before a buffer the size its trailer claims
  // is set aside for it.
  if (input.size() < 2 || input[0] != 0x1f || input[1] != 0x8b) return R::Fail(kNotAMember);
  std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!inflater) return R::Fail("gzip: out of memory");
  const std::size_t ceiling = OutputCeiling(input, maxOutput);
  std::vector<std::uint8_t> out(FirstGuess(input, ceiling));
  for (;;) {
    std::size_t used = 0, produced = 0;
    switch (libdeflate_gzip_decompress_ex(inflater.get(), input.data(), input.size(), out.data(), out.size(), &used,
                                          &produced)) {
      case LIBDEFLATE_SUCCESS:
        out.resize(produced);
        return out;
      case LIBDEFLATE_INSUFFICIENT_SPACE:
        if (out.size() >= ceiling) return R::Fail(ceiling == maxOutput ? PastCapError(maxOutput) : "gzip: damaged stream");
        out.resize(std::min(ceiling, std::max(out.size() * 2, kMinBuffer)));
        break;
      default:
        return R::Fail("gzip: damaged or truncated stream, or a wrong checksum");
    }
  }
}

#else

Result<std::vector<std::uint8_t>> GzipDecompress(std::span<const std::uint8_t> input, std::size_t maxOutput) {
  using R = Result<std::vector<std::uint8_t>>;
  if (input.empty()) return R::Fail("gzip: no bytes");
  if (input.size() > UINT_MAX) return R::Fail("gzip: input too large");
  // Anything else is refused before a buffer the size its trailer claims
  // is set aside for it.
  if (input.size() < 2 || input[0] != 0x1f || input[1] != 0x8b) return R::Fail(kNotAMember);
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) return R::Fail("gzip: zlib would not start");
  const std::size_t ceiling = OutputCeiling(input, maxOutput);
  std::vector<std::uint8_t> out(FirstGuess(input, ceiling));
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  std::string error;
  for (;;) {
    if (z.total_out == out.size()) {
      if (out.size() >= ceiling) {
        error = ceiling == maxOutput ? PastCapError(maxOutput) : "gzip: damaged stream";
        break;
      }
      out.resize(std::min(ceiling, std::max(out.size() * 2, kMinBuffer)));
    }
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
    error = std::string("gzip: ") + (z.msg ? z.msg : "damaged stream");
    break;
  }
  std::size_t produced = z.total_out;
  inflateEnd(&z);
  if (!error.empty()) return R::Fail(error);
  out.resize(produced);
  return out;
}

#endif

}  // namespace game::persistence
