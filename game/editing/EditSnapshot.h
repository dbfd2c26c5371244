#pragma once
#include <vector>

#include "game/core/GridSize.h"

namespace game {

class Session;

// How one edit's neighbourhood of the open factory stood: the chain-graph
// links of every node on or next to the edited tiles and of every node
// wired to them, each building's wiring record there (its setting, inputs
// and output with their lengths), and the factory's power figure. Undoing
// an edit first reverses it with the grid's own operations and then puts
// back from this what those operations cannot know: the hand-made wires
// and their lengths, the order links were made in, the exact power figure.
class EditSnapshot {
 public:
  // The neighbourhood of `tiles` in the open factory as it stands now.
  static EditSnapshot Take(const std::vector<TileKey>& tiles);
  // Puts the wires, settings, link order and power figure back.
  void Restore(Session& session) const;

 private:
  struct Node {
    TileKey pos;
    std::vector<TileKey> dependors, dependencies;
    bool hasRecord = false;
    int buildingId = -1;
    int saveId = -1;
    std::vector<TileKey> inputs;
    std::vector<int> inputLengths;
    TileKey output = kNoTile;
    int outputLength = -1;
  };
  std::vector<Node> nodes_;
  int factoryId_ = -1;
  double power_ = 0;
};

}  // namespace game
