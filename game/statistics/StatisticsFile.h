#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "game/statistics/ProductionStatistics.h"

namespace game {

class Session;

// The statistics' own file beside the save, so the save's format stays as
// it is:
//   "QSST", version (u32), body length (u32), CRC-32 of the body (u32),
//   then the body, a zlib stream of: the clock (f64), the number of sources
//   (u32) and for each its id (i32), its number of items (u32) and for each
//   the item id (i32) and its buckets (f32), made then used, window by
//   window, in ring order. All little-endian.
inline constexpr const char* kStatisticsFileName = "statistics.Quillspark";
inline constexpr std::uint32_t kStatisticsFileVersion = 1;

std::vector<std::uint8_t> EncodeStatistics(const ProductionStatistics& statistics);

// What a file held, or none when it is not a whole, well-made file of
// this version or older: the game then starts the statistics empty.
struct DecodedStatistics {
  double now = 0;
  std::vector<StatisticsSource> sources;
};
std::optional<DecodedStatistics> DecodeStatistics(std::span<const std::uint8_t> bytes);

std::filesystem::path StatisticsFilePath(const std::filesystem::path& dataDir);
// Written the crash-safe way the save is; false (and the file before left
// in place) when it cannot be.
bool WriteStatisticsFile(Session& session);
// Takes over the data folder's file; a missing or unusable one leaves the
// statistics empty, and the player is not told: nothing of the game is lost.
void LoadStatisticsFile(Session& session);

}  // namespace game
