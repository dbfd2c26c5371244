#include "game/simulation/FactoryChainData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/simulation/UpdateData.h"

namespace game {

namespace {

// Item id -> ratio of the need the stock covers, in pooled-input order.
using Shortages = std::vector<std::pair<int, double>>;

const double* RatioOf(const Shortages& shortages, int id) {
  for (const auto& [sid, ratio] : shortages) {
    if (sid == id) return &ratio;
  }
  return nullptr;
}

// Ids sorted by ratio, smallest first; equal ratios keep their order and
// a ratio that is not a number comes before every number.
std::vector<int> SortedReductions(const Shortages& shortages) {
  std::vector<std::pair<int, double>> sorted = shortages;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (std::isnan(a.second)) return !std::isnan(b.second);
    if (std::isnan(b.second)) return false;
    return a.second < b.second;
  });
  std::vector<int> order;
  order.reserve(sorted.size());
  for (const auto& entry : sorted) order.push_back(entry.first);
  return order;
}

struct ReducedFlow {
  std::size_t index;
  std::vector<int> shortInputs;
};

}  // namespace

void FactoryChainData::ClearOfflineVariables() {
  inputsToOutputs.clear();
  pooledInputs.ClearInventory();
  if (data) data->MarkUnsaved();
}

void FactoryChainData::CalculateOfflineVariables(const std::vector<const FlowList*>& warehouses) {
  ClearOfflineVariables();
  for (const FlowList* flows : warehouses) AddInputsToOutputs(*flows);
}

void FactoryChainData::AddInputsToOutputs(const FlowList& flows) {
  if (data) data->MarkUnsaved();
  for (const Flow& flow : flows) {
    Inventory copy = flow.inputs;
    int k = SearchForSimilar(flow.itemId, copy);
    pooledInputs.AddToInventory(copy);
    if (k == -1) {
      inputsToOutputs.push_back({flow.itemId, std::move(copy), flow.amount});
    } else {
      inputsToOutputs[k].inputs.AddToInventory(copy);
      inputsToOutputs[k].amount += flow.amount;
    }
  }
}

int FactoryChainData::SearchForSimilar(int itemId, const Inventory& inputs) const {
  // Streams from miners carry no inputs and so are never alike: each stays
  // a stream of its own.
  for (std::size_t k = 0; k < inputsToOutputs.size(); ++k) {
    const Flow& f = inputsToOutputs[k];
    if (f.itemId != itemId || f.inputs.Count() != inputs.Count()) continue;
    bool shares = false;
    inputs.ForEach([&](int id, double) { shares = shares || f.inputs.GetAmount(id) > 0; });
    if (shares) return static_cast<int>(k);
  }
  return -1;
}

void FactoryChainData::HandleFactoryAmountsPerSeconds(double seconds, Inventory& input, Inventory& output,
                                                      Inventory* delivered, Inventory* used) const {
  const auto deliver = [&output, delivered](int id, double amount) {
    output.AddToInventory(id, amount);
    if (delivered) delivered->AddToInventory(id, amount);
  };
  const auto use = [&input, used](int id, double amount) {
    input.RemoveFromInventory(id, amount);
    if (used && amount > 0) used->AddToInventory(id, amount);
  };
  Shortages shortages;
  pooledInputs.ForEach([&](int id, double pooled) {
    double need = pooled * seconds;
    if (!input.HasEnough(id, need)) shortages.emplace_back(id, input.GetAmount(id) / need);
  });

  // Streams that need nothing short run in full.
  std::vector<ReducedFlow> reduced;
  for (std::size_t k = 0; k < inputsToOutputs.size(); ++k) {
    const Flow& f = inputsToOutputs[k];
    std::vector<int> shortInputs;
    f.inputs.ForEach([&](int id, double) {
      if (RatioOf(shortages, id)) shortInputs.push_back(id);
    });
    if (shortInputs.empty()) {
      f.inputs.ForEach([&](int id, double amount) { use(id, amount * seconds); });
      deliver(f.itemId, f.amount * seconds);
    } else {
      reduced.push_back({k, std::move(shortInputs)});
    }
  }
  if (reduced.empty()) return;

  // Reduction rounds, one per short input in order of scarcity. The walk
  // goes on at the next position when the order is rebuilt.
  std::vector<int> order = SortedReductions(shortages);
  for (std::size_t p = 0; p < order.size(); ++p) {
    const int scarce = order[p];
    const double r = *RatioOf(shortages, scarce);
    if (!(r > 0)) continue;  // nothing in stock, or no need measured
    std::vector<int> changed;
    for (const ReducedFlow& rf : reduced) {
      if (std::find(rf.shortInputs.begin(), rf.shortInputs.end(), scarce) == rf.shortInputs.end()) continue;
      const Flow& f = inputsToOutputs[rf.index];
      // A stream never runs past what is left of any of its inputs: a
      // stream with several short inputs is met by several rounds, and
      // without this cap the later rounds would make products out of
      // inputs an earlier round had already used up.
      double fraction = r;
      f.inputs.ForEach([&](int id, double amount) {
        double need = amount * seconds;
        if (need > 0) fraction = std::min(fraction, std::max(0.0, input.GetAmount(id)) / need);
      });
      f.inputs.ForEach([&](int id, double amount) {
        use(id, amount * seconds * fraction);
        if (const double* ratio = RatioOf(shortages, id); ratio && r < *ratio) changed.push_back(id);
      });
      if (fraction > 0) deliver(f.itemId, f.amount * seconds * fraction);
    }
    if (changed.empty()) continue;
    for (int id : changed) {
      for (auto& [sid, ratio] : shortages) {
        if (sid == id) ratio = input.GetAmount(id) / (pooledInputs.GetAmount(id) * seconds);
      }
    }
    order = SortedReductions(shortages);
  }
}

}  // namespace game
