#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/core/Result.h"

namespace game::persistence {

// The save file's outer layer: one gzip member (RFC 1952) made by zlib with
// the settings that give the same bytes as Mono's GZipStream: level 6,
// window bits 15 + 16, memory level 8. Empty input compresses to no bytes
// at all, as GZipStream writes nothing when nothing is written to it; so
// does a failure of zlib itself (it fails only when out of memory).
std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> input);

// Output larger than this is refused: ten full factories inflate to about
// 7.5 MB, so this leaves room for thirty times as many while a
// decompression bomb cannot take the machine's memory.
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{256} << 20;

// Inflates the first gzip member and ignores whatever follows it, as
// GZipStream does; with libdeflate where the build has it, else zlib.
// Empty input, a bad header, a damaged or truncated stream, a wrong
// checksum or output over `maxOutput` give an error.
Result<std::vector<std::uint8_t>> GzipDecompress(std::span<const std::uint8_t> input,
                                                 std::size_t maxOutput = kMaxInflatedBytes);

}  // namespace game::persistence
