#include "game/simulation/OfflineInventory.h"

#include <algorithm>
#include <cmath>

#include "game/content/RecipeInfo.h"

namespace game {

bool OfflineInventory::ContainsId(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void OfflineInventory::ModifyIToO(FlowList& list, double factor) { ModifyIToO(list.begin(), list.end(), factor); }

void OfflineInventory::ModifyIToO(FlowList::iterator first, FlowList::iterator last, double factor) {
  if (factor == 1) return;
  for (; first != last; ++first) {
    first->inputs.ModifyInventory(factor);
    first->amount *= factor;
  }
}

void OfflineInventory::AddToInventory(Lasts& lasts, int saveId) {
  if (!building) return;
  switch (building->GetBuildingType()) {
    case BuildingKind::Crafter: AddToCrafter(lasts, saveId); break;
    case BuildingKind::Spawner: {
      const auto& spawner = static_cast<const SpawnerSO&>(*building);
      AddToSpawner(saveId, spawner.IsMiner());
      break;
    }
    default: AddToNormal(lasts); break;
  }
}

void OfflineInventory::AddToSpawner(int itemId, bool miner) {
  const auto& spawner = static_cast<const SpawnerSO&>(*building);
  if (!ContainsId(spawner.GetItemIds(), itemId)) return;  // nothing chosen, or an item it cannot make
  auto [produced, seconds] = spawner.GetAmountAndSecondsToProduce(itemId);
  double amount = produced / seconds;
  if (!std::isfinite(amount)) return;  // a cycle of no length makes nothing sensible
  Inventory inputs;
  // A spawner that is not a miner puts out what it takes from the
  // factory's own stock.
  if (!miner) inputs.AddToInventory(itemId, amount);
  inputsToOutputs.push_back({itemId, std::move(inputs), amount});
}

void OfflineInventory::AddToNormal(Lasts& lasts) {
  double sum = 0;
  for (const Last& last : lasts) {
    for (const Flow& f : *last.flows) sum += f.amount;
  }
  double factor = 1;
  if (building && building->GetBuildingType() == BuildingKind::Conveyor) {
    double capacity = static_cast<const ConveyorSO&>(*building).GetItemsPerSecond();
    // A conveyor passes at most its capacity; one of no capacity stops
    // everything, even a stream of nothing (never 0 / 0).
    // (Within capacity the quotient is at least 1: the division is spared.)
    if (sum > 0) factor = capacity >= sum ? 1.0 : std::min(1.0, capacity / sum);
    else factor = capacity > 0 ? 1.0 : 0.0;
  }
  for (const Last& last : lasts) {
    // The streams of the buildings upstream are never changed here: they
    // are copied, unless nothing reads them after this building.
    FlowList& from = *last.flows;
    const std::size_t first = inputsToOutputs.size();
    if (&from == &inputsToOutputs) {
      // A building that feeds itself passes on what it has gathered so far.
      FlowList copy = from;
      inputsToOutputs.insert(inputsToOutputs.end(), std::make_move_iterator(copy.begin()),
                             std::make_move_iterator(copy.end()));
    } else if (last.lastRead && inputsToOutputs.empty()) {
      inputsToOutputs = std::move(from);
    } else if (last.lastRead) {
      inputsToOutputs.insert(inputsToOutputs.end(), std::make_move_iterator(from.begin()),
                             std::make_move_iterator(from.end()));
    } else {
      inputsToOutputs.insert(inputsToOutputs.end(), from.begin(), from.end());
    }
    ModifyIToO(inputsToOutputs.begin() + static_cast<std::ptrdiff_t>(first), inputsToOutputs.end(), factor);
  }
}

double OfflineInventory::GetAmountInInventories(const Lasts& lasts, int id) {
  double total = 0;
  for (const Last& last : lasts) {
    for (const Flow& f : *last.flows) {
      if (f.itemId == id) total += f.amount;
    }
  }
  return total;
}

void OfflineInventory::TakeFromInventory(double fraction, Inventory& takeFrom, Inventory& addTo) {
  for (const Inventory::Entry& e : takeFrom.GetItems()) {
    addTo.AddToInventory(e.id, e.amount * fraction);
    takeFrom.RemoveFromInventory(e.id, e.amount * fraction);
  }
}

void OfflineInventory::AddToCrafter(Lasts& lasts, int recipeId) {
  auto recipe = RecipeInfo::GetRecipeInfo(recipeId);
  if (!recipe) return;
  const std::vector<int>& inputIds = recipe->GetInputItemIds();
  const std::vector<double> need = recipe->GetInputItemAmountsPerSecond();
  std::vector<double> available(inputIds.size());
  double lowest = 1;
  for (std::size_t i = 0; i < inputIds.size(); ++i) {
    available[i] = GetAmountInInventories(lasts, inputIds[i]);
    double ratio = available[i] / need[i];
    if (ratio < lowest) lowest = ratio;  // a ratio that is not a number lowers nothing
  }
  if (!(lowest > 0)) return;

  Inventory taken;
  for (std::size_t i = 0; i < inputIds.size(); ++i) {
    // An input of no amount takes nothing (and never divides 0 by 0).
    if (!(need[i] > 0) || !(available[i] > 0)) continue;
    double fraction = std::min(1.0, lowest * need[i] / available[i]);
    for (const Last& last : lasts) {
      for (Flow& f : *last.flows) {
        if (f.itemId != inputIds[i]) continue;
        TakeFromInventory(fraction, f.inputs, taken);
        f.amount -= fraction * f.amount;
      }
    }
  }
  AddOutputsForCrafter(taken, *recipe, lowest);
}

void OfflineInventory::AddOutputsForCrafter(const Inventory& inputs, const RecipeSO& recipe, double lowest) {
  const std::vector<int>& ids = recipe.GetOutputItemIds();
  const std::vector<double> out = recipe.GetOutputItemAmountsPerSecond();
  if (ids.empty()) return;
  if (ids.size() == 1) {
    inputsToOutputs.push_back({ids[0], inputs, out[0] * lowest});
    return;
  }
  double total = 0;
  for (double o : out) total += o * lowest;
  for (std::size_t j = 0; j < ids.size(); ++j) {
    // The raw inputs are shared among the outputs by their rates.
    Inventory share = inputs;
    share.ModifyInventory(total > 0 ? out[j] * lowest / total : 0.0);
    inputsToOutputs.push_back({ids[j], std::move(share), out[j] * lowest});
  }
}

}  // namespace game
