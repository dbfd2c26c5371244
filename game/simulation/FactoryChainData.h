#pragma once
#include <vector>

#include "game/simulation/Flow.h"
#include "game/simulation/Inventory.h"

namespace game {

class UpdateData;

// A factory's rate model: the streams that reach its warehouses, merged,
// with the raw inputs they draw per second, and the pooled total of those
// inputs. Applying it for a span moves items from the factory's own stock
// into the main warehouse; when the stock runs short, the streams that
// need the scarce inputs run at reduced fractions, scarcest first. It is
// saved with its graph: a change marks the graph unsaved.
class FactoryChainData {
 public:
  explicit FactoryChainData(UpdateData* owner = nullptr) : data(owner) {}

  void ClearOfflineVariables();
  // Rebuilds the model from the warehouses' streams, in warehouse order.
  void CalculateOfflineVariables(const std::vector<const FlowList*>& warehouses);
  void AddInputsToOutputs(const FlowList& flows);
  // The first model stream like this one, or -1.
  int SearchForSimilar(int itemId, const Inventory& inputs) const;
  // Applies the model for `seconds`. Where `delivered` is given, every
  // amount added to `output` is added to it too, so a caller can tell what
  // this application brought without measuring `output` again; `used`
  // likewise gathers what was taken out of `input`.
  void HandleFactoryAmountsPerSeconds(double seconds, Inventory& input, Inventory& output,
                                      Inventory* delivered = nullptr, Inventory* used = nullptr) const;

  FlowList inputsToOutputs;
  Inventory pooledInputs;
  UpdateData* data;
};

}  // namespace game
