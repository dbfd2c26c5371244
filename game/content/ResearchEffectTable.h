#pragma once
#include <vector>

namespace game {

// One unlock of a research node: a building or a recipe category.
struct ResearchUnlock {
  enum class Kind { Building, RecipeCategory };
  Kind kind;
  int id;
};

// What researching each node unlocks, in order. Recipe categories listed
// after a building belong to that building (node 32 brings three crafters
// each with its own categories). Nodes without a row unlock nothing.
const std::vector<ResearchUnlock>& GetResearchUnlocks(int node);

// The highest node id that has a row.
int GetLastResearchNodeWithUnlocks();

}  // namespace game
