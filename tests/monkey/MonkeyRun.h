#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MonkeyGame.h"

namespace monkey {

struct MonkeyRun {
  std::vector<Step> steps;  // every step played, up to the one that broke
  std::optional<Broken> broken;
};

// Plays `count` steps made up from `seed` on a new game seeded the same.
// Each step is written to `replayFile` (if given) before it is played, so
// that a crash leaves the lines that led to it.
MonkeyRun PlayMonkey(std::uint64_t seed, std::size_t count, const std::string& replayFile = {},
                     const MonkeyGame::Check& extra = {});

// Whether the steps, played on a new game of the seed, break `invariant`.
bool StillBreaks(std::uint64_t seed, const std::vector<Step>& steps, const std::string& invariant,
                 const MonkeyGame::Check& extra = {});

// The fewest of the steps (in their order) that still break the same
// invariant: chunks are left out while the fault stays, halving the chunk
// each time none can go; after `seconds`, the shortest found by then.
std::vector<Step> Shrink(std::uint64_t seed, std::vector<Step> steps, const std::string& invariant,
                         const MonkeyGame::Check& extra = {}, double seconds = 300);

// The steps as the headless driver's input lines, one per line.
std::string ReplayLines(const std::vector<Step>& steps);

}  // namespace monkey
