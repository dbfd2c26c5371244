#pragma once
#include <random>
#include <string>

#include "MonkeyGame.h"
#include "game/core/GridSize.h"

namespace monkey {
using game::TileKey;
}

namespace monkey {

// Makes up the monkey's next step from what the screen shows now: a tap on
// a shown control, a tap anywhere, a tile, a drag, a pinch, typing, a
// player's command with fields near and far from sense, or time passing.
class StepMaker {
 public:
  explicit StepMaker(std::uint64_t seed) : rng_(seed) {}
  Step Next(MonkeyGame& game);

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool Chance(double p) { return Real(0, 1) < p; }

  Step TapControl(MonkeyGame& game);
  Step TapPoint(MonkeyGame& game);
  Step Drag(MonkeyGame& game);
  Step Pinch(MonkeyGame& game);
  Step Type();
  Step Command(MonkeyGame& game);
  nlohmann::json Fields(MonkeyGame& game);
  TileKey Tile(MonkeyGame& game);

  std::mt19937_64 rng_;
  std::string lastBlueprint_;  // the last text a copy answered, to paste again
};

}  // namespace monkey
