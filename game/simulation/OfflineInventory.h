#pragma once
#include <vector>

#include "game/content/BuildingInfo.h"
#include "game/content/RecipeSO.h"
#include "game/simulation/Flow.h"

namespace game {

// The streams leaving one building during a rate-model computation.
class OfflineInventory {
 public:
  // One incoming list per link that feeds the building. A list that is
  // read here for the last time in the walk may be taken instead of copied.
  struct Last {
    FlowList* flows;
    bool lastRead = false;
  };
  using Lasts = std::vector<Last>;

  explicit OfflineInventory(const BuildingSO* definition) : building(definition) {}

  void AddToInventory(Lasts& lasts, int saveId);
  void AddToSpawner(int itemId, bool miner);
  void AddToNormal(Lasts& lasts);
  void AddToCrafter(Lasts& lasts, int recipeId);
  void AddOutputsForCrafter(const Inventory& inputs, const RecipeSO& recipe, double lowestFulfillment);
  static double GetAmountInInventories(const Lasts& lasts, int id);
  static void TakeFromInventory(double fraction, Inventory& takeFrom, Inventory& addTo);
  static bool ContainsId(const std::vector<int>& ids, int id);
  const FlowList& GetInputsToOutputs() const { return inputsToOutputs; }
  FlowList& GetInputsToOutputs() { return inputsToOutputs; }

  static FlowList CopyInputsToOutputs(const FlowList& list) { return list; }
  static Inventory CopyInventory(const Inventory& inventory) { return inventory; }
  // Scales every stream and the inputs it carries; a factor of 0 empties
  // the inputs.
  static void ModifyIToO(FlowList& list, double factor);
  static void ModifyIToO(FlowList::iterator first, FlowList::iterator last, double factor);

  FlowList inputsToOutputs;
  const BuildingSO* building;  // owned by the building catalogue
};

}  // namespace game
