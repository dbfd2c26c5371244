#include "game/simulation/Bottlenecks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/content/ItemInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/simulation/FactoryData.h"
#include "game/simulation/OfflineCalculations.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/UpdateData.h"

namespace game {

namespace {

// A stream during the walk: the amount the rate model's flow carries, and
// the limit it met last on its way. The raw inputs a flow carries never
// change an amount, so they are left out.
struct Stream {
  int itemId;
  double amount;
  int limit;  // into the walk's limits
};
using Streams = std::vector<Stream>;

// The same walk as the rate model's (OfflineCalculations), on lists of
// its own: the order comes from the model's own sort, and each building
// repeats the model's arithmetic in the same order, so that every amount
// here is the model's to the bit.
class LimitWalk {
 public:
  explicit LimitWalk(UpdateData& graph) : walk_(graph), slots_(graph.NodeCount(), -1) {}

  void Run() {
    const std::vector<ChainTracker*> order = OfflineCalculations::TopologicalSort(walk_, walk_.graph->GetTails());
    lists_.reserve(order.size());  // pointers into it stay valid
    for (ChainTracker* node : order) Handle(*node);
  }

  std::vector<StreamLimit> Results() const {
    std::vector<StreamLimit> out;
    for (const auto& [tile, slot] : warehouses_) {
      for (const Stream& s : lists_[static_cast<std::size_t>(slot)]) {
        out.push_back({s.itemId, s.amount, tile, limits_[static_cast<std::size_t>(s.limit)]});
      }
    }
    return out;
  }

 private:
  int AddLimit(Limit limit) {
    limits_.push_back(std::move(limit));
    return static_cast<int>(limits_.size()) - 1;
  }

  void Handle(ChainTracker& node) {
    const OfflineCalculations::Walk::Kind& kind = walk_.nodes[static_cast<std::size_t>(node.index)].building;
    slots_[static_cast<std::size_t>(node.index)] = static_cast<int>(lists_.size());
    Streams& out = lists_.emplace_back();
    ChainTracker* const* feeders = walk_.FeedersOf(&node);
    shares_.clear();
    shares_.reserve(node.GetDependencies().size());
    std::vector<Streams*> lasts;
    for (std::size_t i = 0; i < node.GetDependencies().size(); ++i) {
      const ChainTracker* upstream = feeders[i];
      const int slot = upstream ? slots_[static_cast<std::size_t>(upstream->index)] : -1;
      if (slot < 0) continue;  // not reached yet: the model cuts a cycle here too
      Streams& streams = lists_[static_cast<std::size_t>(slot)];
      const std::size_t outputs = upstream->GetDependors().size();
      if (walk_.nodes[static_cast<std::size_t>(upstream->index)].building.splitter && outputs >= 2) {
        Streams& share = shares_.emplace_back(streams);
        const double factor = 1.0 / static_cast<double>(outputs);
        for (Stream& s : share) s.amount *= factor;
        lasts.push_back(&share);
      } else {
        lasts.push_back(&streams);
      }
    }
    if (kind.definition == nullptr) return;
    const BuildingFunctionSaveData* record = node.GetData();
    const int saveId = record ? record->GetSaveId() : -1;
    switch (kind.definition->GetBuildingType()) {
      case BuildingKind::Crafter: Crafter(node, *kind.definition, lasts, saveId, out); break;
      case BuildingKind::Spawner: Spawner(node, *kind.definition, saveId, out); break;
      default: Normal(node, kind, lasts, out); break;
    }
    if (kind.kind == BuildingKind::Warehouse) warehouses_.emplace_back(node.GetPosition(), slots_[static_cast<std::size_t>(node.index)]);
  }

  void Spawner(const ChainTracker& node, const BuildingSO& building, int itemId, Streams& out) {
    const auto& spawner = static_cast<const SpawnerSO&>(building);
    const std::vector<int>& ids = spawner.GetItemIds();
    if (std::find(ids.begin(), ids.end(), itemId) == ids.end()) return;
    auto [produced, seconds] = spawner.GetAmountAndSecondsToProduce(itemId);
    const double amount = produced / seconds;
    if (!std::isfinite(amount)) return;
    out.push_back({itemId, amount, AddLimit({LimitKind::Source, node.GetPosition(), itemId, amount, amount, building.baseName})});
  }

  void Normal(const ChainTracker& node, const OfflineCalculations::Walk::Kind& kind, const std::vector<Streams*>& lasts,
              Streams& out) {
    double sum = 0;
    for (const Streams* last : lasts) {
      for (const Stream& s : *last) sum += s.amount;
    }
    double factor = 1;
    int limit = -1;
    if (kind.kind == BuildingKind::Conveyor) {
      const double capacity = static_cast<const ConveyorSO&>(*kind.definition).GetItemsPerSecond();
      if (sum > 0) factor = capacity >= sum ? 1.0 : std::min(1.0, capacity / sum);
      else factor = capacity > 0 ? 1.0 : 0.0;
      if (sum > 0 && factor < 1) limit = AddLimit({LimitKind::Belt, node.GetPosition(), -1, capacity, sum, kind.definition->baseName});
    }
    for (Streams* last : lasts) {
      const std::size_t first = out.size();
      if (last == &out) {
        const Streams copy = out;  // a building that feeds itself passes on what it gathered so far
        out.insert(out.end(), copy.begin(), copy.end());
      } else {
        out.insert(out.end(), last->begin(), last->end());
      }
      for (std::size_t i = first; i < out.size(); ++i) {
        if (factor != 1) out[i].amount *= factor;
        if (limit >= 0) out[i].limit = limit;
      }
    }
  }

  void Crafter(const ChainTracker& node, const BuildingSO& building, std::vector<Streams*>& lasts, int recipeId,
               Streams& out) {
    const RecipeSO* recipe = RecipeInfo::GetRecipeInfo(recipeId);
    if (!recipe) return;
    const std::vector<int>& inputIds = recipe->GetInputItemIds();
    const std::vector<double> need = recipe->GetInputItemAmountsPerSecond();
    std::vector<double> available(inputIds.size());
    double lowest = 1;
    double plenty = std::numeric_limits<double>::infinity();  // how many times over the inputs would feed it
    std::size_t shortest = 0, balanced = inputIds.size();
    for (std::size_t i = 0; i < inputIds.size(); ++i) {
      available[i] = AmountOf(lasts, inputIds[i]);
      const double ratio = available[i] / need[i];
      if (ratio < lowest) {
        lowest = ratio;
        shortest = i;
      }
      if (ratio < plenty) plenty = ratio;
      if (ratio == 1 && balanced == inputIds.size()) balanced = i;
    }
    const std::vector<int>& outputIds = recipe->GetOutputItemIds();
    const std::vector<double> made = recipe->GetOutputItemAmountsPerSecond();
    double full = 0;
    for (double m : made) full += m;
    int limit = -1;
    if (lowest < 1) {
      limit = AddLimit({LimitKind::Input, node.GetPosition(), inputIds[shortest], available[shortest], need[shortest],
                        building.baseName});
    } else if (plenty == 1 && balanced < inputIds.size()) {
      // Fed exactly what it needs: what holds that ingredient back holds
      // the crafter back.
      limit = InheritedLimit(lasts, inputIds[balanced]);
    }
    if (limit < 0) {
      const double could = std::isfinite(plenty) ? full * plenty : full;
      limit = AddLimit({LimitKind::Crafter, node.GetPosition(), -1, full, could, building.baseName});
    }
    if (!(lowest > 0)) {
      // It cannot run: the model has no stream here; the view shows one of
      // nothing, which changes no amount anywhere after it.
      for (int id : outputIds) out.push_back({id, 0.0, limit});
      return;
    }
    for (std::size_t i = 0; i < inputIds.size(); ++i) {
      if (!(need[i] > 0) || !(available[i] > 0)) continue;
      const double fraction = std::min(1.0, lowest * need[i] / available[i]);
      for (Streams* last : lasts) {
        for (Stream& s : *last) {
          if (s.itemId == inputIds[i]) s.amount -= fraction * s.amount;
        }
      }
    }
    for (std::size_t j = 0; j < outputIds.size(); ++j) out.push_back({outputIds[j], made[j] * lowest, limit});
  }

  static double AmountOf(const std::vector<Streams*>& lasts, int id) {
    double total = 0;
    for (const Streams* last : lasts) {
      for (const Stream& s : *last) {
        if (s.itemId == id) total += s.amount;
      }
    }
    return total;
  }

  static int InheritedLimit(const std::vector<Streams*>& lasts, int id) {
    for (const Streams* last : lasts) {
      for (const Stream& s : *last) {
        if (s.itemId == id) return s.limit;
      }
    }
    return -1;
  }

  OfflineCalculations::Walk walk_;
  std::vector<int> slots_;  // by node index: place in lists_, -1 not handled yet
  std::vector<Streams> lists_;
  std::vector<Streams> shares_;  // a splitter's shares for the building at hand
  std::vector<Limit> limits_;
  std::vector<std::pair<TileKey, int>> warehouses_;  // tile and place in lists_, in the order handled
};

}  // namespace

std::vector<StreamLimit> FindBottlenecks(Session& session, FactoryData& factory) {
  factory.updateData->Init();  // every node has its place before the walk
  LimitWalk walk(*factory.updateData);
  walk.Run();
  std::vector<StreamLimit> streams = walk.Results();
  const PowerBudget& power = PowerBudget::Of(session);
  if (!power.HasEnoughPower()) {
    // Every building stops: the stream ends at its warehouse.
    for (StreamLimit& s : streams) {
      s.limit = {LimitKind::Power, s.warehouse, -1, power.totalPowerConsumed, power.totalPower, "Warehouse"};
    }
  }
  return streams;
}

const char* LimitKindName(LimitKind kind) {
  switch (kind) {
    case LimitKind::Source: return "source";
    case LimitKind::Belt: return "belt";
    case LimitKind::Input: return "input";
    case LimitKind::Crafter: return "crafter";
    case LimitKind::Power: return "power";
  }
  return "";
}

}  // namespace game
