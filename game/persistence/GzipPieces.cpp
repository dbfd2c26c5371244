#include "game/persistence/GzipPieces.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>

#ifndef __EMSCRIPTEN__
#include <system_error>
#include <thread>
#endif

namespace game::persistence {
namespace {

// The same settings as GzipCompress, so a single piece is its very stream.
constexpr int kLevel = 6;
constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 8;
constexpr std::size_t kWindow = 32768;
// What zlib's own gzip header is at level 6 with no name or time: magic,
// deflate, no flags, no time, no extra flags, made on Unix.
constexpr std::uint8_t kHeader[] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};

struct Piece {
  std::vector<std::uint8_t> deflated;
  uLong crc = 0;
  bool ok = false;
};

Piece DeflatePiece(std::span<const std::uint8_t> all, std::size_t begin, std::size_t end) {
  Piece piece;
  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) return piece;
  const std::size_t primed = std::min(begin, kWindow);
  const bool last = end == all.size();
  if (primed == 0 ||
      deflateSetDictionary(&z, all.data() + begin - primed, static_cast<uInt>(primed)) == Z_OK) {
    // The bound holds for one call; a sync flush adds at most an empty
    // stored block (five bytes) and the bits before it.
    const std::size_t room = deflateBound(&z, static_cast<uLong>(end - begin)) + 8;
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[room]);  // left unfilled
    z.next_in = const_cast<Bytef*>(all.data() + begin);
    z.avail_in = static_cast<uInt>(end - begin);
    z.next_out = buffer.get();
    z.avail_out = static_cast<uInt>(room);
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0) {
      piece.deflated.assign(buffer.get(), buffer.get() + z.total_out);
      piece.crc = crc32(0, all.data() + begin, static_cast<uInt>(end - begin));
      piece.ok = true;
    }
  }
  deflateEnd(&z);
  return piece;
}

void PutLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

}  // namespace

unsigned GzipPieceThreads() {
#ifdef __EMSCRIPTEN__
  return 1;
#else
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#endif
}

std::vector<std::uint8_t> GzipCompressInPieces(std::span<const std::uint8_t> input, unsigned threads,
                                               std::size_t pieceBytes) {
  std::vector<std::uint8_t> out;
  if (input.empty() || pieceBytes == 0) return out;
  pieceBytes = std::min<std::size_t>(pieceBytes, UINT_MAX / 2);  // each piece goes to zlib in one call
  const std::size_t count = (input.size() + pieceBytes - 1) / pieceBytes;
  std::vector<Piece> pieces(count);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;)
      pieces[i] = DeflatePiece(input, i * pieceBytes, std::min(input.size(), (i + 1) * pieceBytes));
  };
#ifdef __EMSCRIPTEN__
  (void)threads;
  work();
#else
  std::vector<std::thread> helpers;
  const std::size_t helperCount = std::min<std::size_t>(std::max(threads, 1u), count) - 1;
  try {
    for (std::size_t t = 0; t < helperCount; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to be had: this one deflates what the others would have.
  }
  work();
  for (auto& helper : helpers) helper.join();
#endif
  std::size_t total = sizeof kHeader + 8;
  for (const Piece& piece : pieces) {
    if (!piece.ok) return out;  // zlib fails only when out of memory
    total += piece.deflated.size();
  }
  out.reserve(total);
  out.assign(std::begin(kHeader), std::end(kHeader));
  uLong crc = crc32(0, nullptr, 0);
  for (std::size_t i = 0; i < count; ++i) {
    out.insert(out.end(), pieces[i].deflated.begin(), pieces[i].deflated.end());
    const std::size_t length = std::min(input.size(), (i + 1) * pieceBytes) - i * pieceBytes;
    crc = crc32_combine(crc, pieces[i].crc, static_cast<z_off_t>(length));
  }
  PutLittleEndian32(out, static_cast<std::uint32_t>(crc));
  PutLittleEndian32(out, static_cast<std::uint32_t>(input.size()));  // the length modulo 2^32, as gzip has it
  return out;
}

}  // namespace game::persistence
