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
//   then the body: the clock (f64), the number of sources (u32) and for
//   each its id (i32), its number of items (u32) and for each the item id
//   (i32) and its rings, made then used, window by window: a mask (u32,
//   bit b for bucket b holding something) and those buckets (f32), in
//   ring order. All little-endian. Most buckets of a game are empty, and
//   the mask leaves them out without the cost of deflate on every save.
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
// Hands the file to the session's writer, which writes it the crash-safe
// way the save is (a file that cannot be written leaves the one before in
// place); false when the data folder cannot be made.
bool WriteStatisticsFile(Session& session);
// Waits until the files handed over are written.
void WaitForStatisticsFile(Session& session);
// Files written so far (the web build syncs its storage when this grows).
std::uint64_t StatisticsFilesWritten(Session& session);
// Takes over the data folder's file; a missing or unusable one leaves the
// statistics empty, and the player is not told: nothing of the game is lost.
void LoadStatisticsFile(Session& session);

}  // namespace game
