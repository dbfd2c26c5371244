#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/persistence/SaveFiles.h"

namespace game::persistence {

// What the player is told at start about the save that was loaded: which
// file the game goes on from and how old it is, or that a new game began
// and under which name the unusable save was kept beside it. Empty when the save itself was
// loaded, and at a first start (no save, no backup).
// `savedAt` is the loaded save's logOutTime, `now` the clock, both in ticks.
std::string DescribeLoad(const LoadedSave& found, std::optional<std::int64_t> savedAt, std::int64_t now);

// The loaded save came from a newer build: what this one does not know of
// it is left out, and the file was kept as `keptAs` (empty: it could not be).
std::string DescribeNewerSave(const std::filesystem::path& keptAs);

// "less than a minute ago", "1 minute ago", "12 minutes ago", "3 hours ago", "2 days ago".
std::string DescribeAge(std::int64_t ticks);

}  // namespace game::persistence
