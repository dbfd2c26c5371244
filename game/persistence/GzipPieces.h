#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace game::persistence {

// One gzip member like GzipCompress's, deflated in pieces on several
// threads: each piece a raw deflate stream at the same level, its window
// primed with the 32 KB before it so matches still reach across the cut,
// ended by a sync flush so the next piece's blocks follow on; the CRC is
// combined from the pieces'. Any gzip reader (zlib, GZipStream) reads it
// as one stream. The pieces are cut at fixed offsets and joined in order,
// so the bytes depend only on the input and the piece size, never on the
// thread count or timing; input no longer than one piece gives exactly
// GzipCompress's bytes. The web build, without threads, deflates the
// pieces one after another into the same bytes.
inline constexpr std::size_t kGzipPieceBytes = std::size_t{1} << 20;

// As many threads as the machine has cores, at most eight: past that the
// pieces of a ten-factory save are too few to share out.
unsigned GzipPieceThreads();

std::vector<std::uint8_t> GzipCompressInPieces(std::span<const std::uint8_t> input, unsigned threads,
                                               std::size_t pieceBytes = kGzipPieceBytes);

}  // namespace game::persistence
