#pragma once

namespace game {

class Session;
class UpdateData;

// The one power budget of the active factories: the starting power plus
// what was bought with stars, and what the active factories use. It is not
// saved: every start rebuilds it from the upgrades bought and the
// factories' graphs. Screens read it; only the model changes it.
struct PowerBudget {
  double totalPower = 0;
  double totalPowerConsumed = 0;

  static PowerBudget& Of(Session& session);

  double Remaining() const { return totalPower - totalPowerConsumed; }
  // Production everywhere stops while the active factories use more than
  // the budget.
  bool HasEnoughPower() const { return Remaining() >= 0; }

  // The power one purchase adds when `bought` upgrades are owned; the
  // power screen's button shows the same figure.
  static double GetUpgradeIncrement(int bought);
  // Starting power plus the increments of `bought` purchases, so a restart
  // never changes the budget.
  static double GetBudgetFor(int bought);
  static double GetPowerInFactory(const UpdateData& graph);
};

// At start, after the factories are restored: every factory's power figure
// from its graph, the budget from the upgrades bought, the consumption of
// the active factories.
void LoadPowerOnStart(Session& session);

// A factory's power figure changed by `change`: it counts against the
// budget while the factory is active. An id of -1 changes nothing.
void ApplyFactoryPowerChange(Session& session, double change, int id);

}  // namespace game
