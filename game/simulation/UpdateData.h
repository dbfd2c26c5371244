#pragma once

namespace game {

// A factory's production chain graph: one node per tile, the links between
// them and the rate model computed from them.
class UpdateData {
 public:
  explicit UpdateData(int factoryId = 0) : factoryId(factoryId) {}
  int GetFactoryId() const { return factoryId; }

  int factoryId;
};

}  // namespace game
