#pragma once
#include "engine/Node.h"

namespace game {

class Session;
class UpdateData;

// Whether the stars pay for the next power upgrade: the Buy button is
// enabled only then.
bool CanBuyPower(Session& session);

// The shared power budget of the active factories: the starting power plus
// what was bought with stars, the power the active factories use, the HUD
// and power-screen texts, and the one question production asks: is there
// enough power? The budget is not saved; it is rebuilt at every start.
class PowerMenuHandler {
 public:
  struct Budget {
    double totalPower = 0;
    double totalPowerConsumed = 0;
  };

  // Binds to the power screen (may be null) and the HUD's budget text.
  PowerMenuHandler(engine::Node* powerMenu, engine::Node* mainPowerDisplay);

  static PowerMenuHandler* powerMenuHandler();
  static Budget& GetBudget();

  void LoadPowerOnStart();
  static void HandlePowerDisplay(double change, int id);
  static bool HasEnoughPower();
  static double GetPowerInFactory(const UpdateData& graph);
  // The power one purchase adds when `bought` upgrades are owned; the
  // button shows the same figure.
  static double GetUpgradeIncrement(int bought);
  // Starting power plus the increments of `bought` purchases.
  static double GetBudgetFor(int bought);

  void Open();
  void Close();
  void BuyMoreButton();
  void UpdateInPowerMenuText();

  engine::Node* powerMenu = nullptr;
  engine::Node* mainPowerDisplay = nullptr;
  engine::Node* powerMenuPowerDisplay = nullptr;
  engine::Node* buyMoreButtonText = nullptr;
  engine::Node* powerAmountText = nullptr;

 private:
  void LoadPowerData();
  void LoadTotalPower();
  void LoadActiveFactoryPower();
  static std::string GetMainPowerDisplay();
};

}  // namespace game
