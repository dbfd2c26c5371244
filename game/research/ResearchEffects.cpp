#include <vector>

#include "game/content/TechNodeInfo.h"
#include "game/research/TechTreeEffects.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

// What each research node makes available, in order.
struct Unlock {
  bool building;  // otherwise a recipe category
  int id;
};

std::vector<Unlock> EffectsOf(int node) {
  auto b = [](int id) { return Unlock{true, id}; };
  auto c = [](int id) { return Unlock{false, id}; };
  // Pairs of nodes bring tiers 2 and 3 of a building family.
  static const int kBuildingNodes[][2] = {
      {1, 5},   {2, 6},   {3, 21},  {4, 22},  {5, 23},  {6, 24},  {7, 25},  {8, 26},  {9, 27},  {10, 28},
      {11, 52}, {12, 53}, {13, 29}, {14, 30}, {15, 55}, {16, 56}, {17, 61}, {18, 62}, {19, 64}, {20, 65},
      {21, 49}, {22, 50}, {23, 37}, {24, 38}, {25, 39}, {26, 40}, {27, 41}, {28, 42}, {29, 31}, {30, 32},
      {35, 43}, {36, 44}, {37, 45}, {38, 46}};
  for (const auto& row : kBuildingNodes) {
    if (row[0] == node) return {b(row[1])};
  }
  switch (node) {
    case 31: return {c(22), c(23), c(24), c(40), c(41), c(42)};
    case 32: return {b(16), c(16), c(17), c(18), b(17), c(31), c(32), c(33), b(15), c(37), c(38), c(39)};
    case 33: return {c(25), c(26), c(27)};
    case 34: return {c(28), c(29), c(30), c(34), c(35), c(36)};
    default: return {};  // the root and any other node unlock nothing
  }
}

}  // namespace

void TechTreeEffects::HandleResearchEffects(int id) {
  for (const Unlock& u : EffectsOf(id)) {
    if (u.building) UnlockBuilding(u.id);
    else UnlockRecipeCategory(u.id);
  }
}

void TechTreeEffects::LoadEffects() {
  DataHandler& data = *DataHandler::Instance();
  for (const auto& node : TechNodeInfo::GetAllNodes()) {
    if (node->IsDefaultUnlocked()) data.unlockedTechNodes.Add(node->GetId());
  }
  const std::vector<int> researched = data.unlockedTechNodes.Values();
  for (int id : researched) HandleResearchEffects(id);
}

}  // namespace game
