#pragma once

namespace game {

class Session;

// How many contracts make a set: the contract screen's slots. The screen
// sets the count from its layout when it is made; the model's commands
// generate that many.
struct ContractSlots {
  static constexpr int kDefaultCount = 4;
  int count = kDefaultCount;

  static ContractSlots& Of(Session& session);
};

// At start, after research has been applied: a game without contracts (a
// new one) gets its first set.
void GenerateContractsOnStart(Session& session);

}  // namespace game
