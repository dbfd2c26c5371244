#pragma once
#include <string>

#include "engine/Node.h"
#include "game/simulation/PowerBudget.h"

namespace game {

class Session;
class UpdateData;

// The power screen: the budget's texts and the Buy button, which posts the
// buyPower command and shows its answer. The budget itself is the model's
// (PowerBudget); the static faces below reach it for older callers.
class PowerMenuHandler {
 public:
  using Budget = PowerBudget;

  // Binds to the power screen (may be null) and the HUD's budget text.
  PowerMenuHandler(Session& session, engine::Node* powerMenu, engine::Node* mainPowerDisplay);

  static PowerMenuHandler* powerMenuHandler();
  static Budget& GetBudget();

  void LoadPowerOnStart();
  static void HandlePowerDisplay(double change, int id);
  static bool HasEnoughPower();
  static double GetPowerInFactory(const UpdateData& graph);
  static double GetUpgradeIncrement(int bought) { return PowerBudget::GetUpgradeIncrement(bought); }
  static double GetBudgetFor(int bought) { return PowerBudget::GetBudgetFor(bought); }

  void Open();
  void Close();
  void BuyMoreButton();
  void UpdateInPowerMenuText();
  // Whether the Buy button's command would be done now.
  bool CanBuyMore() const;

  engine::Node* powerMenu = nullptr;
  engine::Node* mainPowerDisplay = nullptr;
  engine::Node* powerMenuPowerDisplay = nullptr;
  engine::Node* buyMoreButtonText = nullptr;
  engine::Node* powerAmountText = nullptr;

 private:
  Session& session_;
};

}  // namespace game
