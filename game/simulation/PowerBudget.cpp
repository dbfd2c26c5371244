/*
 * Rebuilds the session's power budget from the upgrade count and the factory graphs at start, then
 * keeps consumption current by adding differences. LoadPowerOnStart replaces both totals outright,
 * so running it again does not double them; it needs the active list and the graphs to be in place
 * first.
 */
#include "game/simulation/PowerBudget.h"

#include "game/core/Session.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerUse.h"

namespace game {

PowerBudget& PowerBudget::Of(Session& session) { return session.Get<PowerBudget>(); }

double PowerBudget::GetUpgradeIncrement(int bought) { return BalanceVariables::GetPowerPerUpgrade(bought); }

double PowerBudget::GetBudgetFor(int bought) {
  double total = BalanceVariables::GetStartingBasePower();
  // For 3 purchases this adds the increments for 0, 1 and 2 owned, the same ones BuyPower adds one
  // at a time.
  for (int i = 0; i < bought; ++i) total += GetUpgradeIncrement(i);
  return total;
}

double PowerBudget::GetPowerInFactory(const UpdateData& graph) { return PowerUseOfGraph(graph); }

void LoadPowerOnStart(Session& session) {
  DataHandler& data = *DataHandler::Instance();
  // Factory ids run from 0 without gaps; the stored figures are replaced.
  const int count = static_cast<int>(data.factories.size());
  for (int id = 0; id < count; ++id) {
    auto it = data.factories.find(id);
    if (it != data.factories.end()) it->second.power = PowerBudget::GetPowerInFactory(*it->second.updateData);
  }
  PowerBudget& budget = PowerBudget::Of(session);
  budget.totalPower = PowerBudget::GetBudgetFor(data.powerUpgradesBought);
  double consumed = 0;
  for (int id : FactoryManager::GetAllActiveFactories()) {
    if (auto it = data.factories.find(id); it != data.factories.end()) consumed += it->second.power;
  }
  budget.totalPowerConsumed = consumed;
}

void ApplyFactoryPowerChange(Session& session, double change, int id) {
  if (id == -1) return;
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  auto it = data->factories.find(id);
  // An inactive factory is left out of the total, as it is in the sum made at start; the factory's
  // own power figure is not touched here.
  if (it != data->factories.end() && it->second.isActiveFactory) PowerBudget::Of(session).totalPowerConsumed += change;
}

}  // namespace game
